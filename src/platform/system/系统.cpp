#include "platform/system/系统.h"

#define SI_NO_CONVERSION  // bytes in, bytes out: the file is GBK
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <sys/xattr.h>
#endif

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSaveFile>
#include <QScreen>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

namespace {

QString 已设程序目录;
QDateTime 固定时间;

class 真进程 : public 进程端口 {
 public:
  bool 启动(const QString& 路径) override {
    const QString 程序 = 可执行文件路径(路径);
    return QProcess::startDetached(程序, {}, QFileInfo(程序).absolutePath());
  }
  bool 打开地址(const QString& 地址) override { return QDesktopServices::openUrl(QUrl(地址)); }
};
真进程 默认进程;
进程端口* 当前进程 = &默认进程;

QByteArray 到GBK(const QString& s) {
  QStringEncoder e("GBK");
  return e.encode(s);
}
QString 从GBK(const char* s) {
  QStringDecoder d("GBK");
  return d.decode(QByteArray(s ? s : ""));
}

const char* 属性键 = "user.DOSATTRIB";

}  // namespace

QString 程序目录() {
  if (!已设程序目录.isEmpty()) return 已设程序目录;
  QString d = QCoreApplication::applicationDirPath();
  while (d.size() > 1 && (d.endsWith('/') || d.endsWith('\\'))) d.chop(1);
  return d;
}

void 设置程序目录(const QString& 目录) {
  已设程序目录 = 目录;
  while (已设程序目录.size() > 1 && (已设程序目录.endsWith('/') || 已设程序目录.endsWith('\\'))) 已设程序目录.chop(1);
}

QString 本地路径(const QString& 程序路径) {
#ifdef _WIN32
  return 程序路径;
#else
  QString p = 程序路径;
  p.replace('\\', '/');
  // "D:\ledger\\ml.mdb": a doubled separator names the same file
  while (p.contains(QLatin1String("//"))) p.replace(QLatin1String("//"), QLatin1String("/"));
  return p;
#endif
}

bool 文件是否存在(const QString& 路径) { return QFileInfo(本地路径(路径)).isFile(); }
bool 目录是否存在(const QString& 路径) { return QFileInfo(本地路径(路径)).isDir(); }
bool 创建目录(const QString& 路径) { return QDir().mkpath(本地路径(路径)); }

bool 复制文件(const QString& 源, const QString& 目标) {
  const QString s = 本地路径(源), t = 本地路径(目标);
  if (QFileInfo::exists(t)) return false;
  return QFile::copy(s, t);
}

bool 移动文件(const QString& 源, const QString& 目标) {
  const QString s = 本地路径(源), t = 本地路径(目标);
  if (QFileInfo::exists(t) || !QFileInfo::exists(s)) return false;
  return QFile::rename(s, t);
}

bool 删除文件(const QString& 路径) { return QFile::remove(本地路径(路径)); }

bool 写到文件(const QString& 路径, const QByteArray& 数据) {
  QFile f(本地路径(路径));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(数据) == 数据.size() && f.flush();
}

int 取文件属性(const QString& 路径) {
  const QString p = 本地路径(路径);
  const QFileInfo fi(p);
  if (!fi.exists()) return -1;
#ifndef _WIN32
  char 值[64] = {0};
  const QByteArray n = QFile::encodeName(p);
  const ssize_t len = getxattr(n.constData(), 属性键, 值, sizeof(值) - 1);
  if (len > 0) {
    bool ok = false;
    const QByteArray t = QByteArray(值, int(len)).trimmed();
    const int v = t.startsWith("0x") ? t.mid(2).toInt(&ok, 16) : t.toInt(&ok);
    if (ok) return v;
  }
#endif
  // Ordinary attributes: a file carries archive; read-only when it cannot be written.
  int a = fi.isDir() ? 16 : 属性_存档;
  if (!fi.isWritable()) a |= 属性_只读;
  return a;
}

bool 置文件属性(const QString& 路径, int 属性) {
  const QString p = 本地路径(路径);
  if (!QFileInfo::exists(p)) return false;
#ifndef _WIN32
  const QByteArray n = QFile::encodeName(p);
  const QByteArray v = "0x" + QByteArray::number(属性, 16);
  return setxattr(n.constData(), 属性键, v.constData(), size_t(v.size()), 0) == 0;
#else
  return false;
#endif
}

QString 读配置项(const QString& 文件, const QString& 节, const QString& 键) {
  CSimpleIniA ini(false, false, false);
  const QByteArray p = QFile::encodeName(本地路径(文件));
  if (ini.LoadFile(p.constData()) < 0) return QString();
  const char* v = ini.GetValue(到GBK(节).constData(), 到GBK(键).constData(), nullptr);
  return v ? 从GBK(v) : QString();
}

bool 写配置项(const QString& 文件, const QString& 节, const QString& 键, const QString& 值) {
  const QString p = 本地路径(文件);
  const QByteArray n = QFile::encodeName(p);
  CSimpleIniA ini(false, false, false);
  const bool 已有 = QFileInfo(p).isFile();
  if (已有 && ini.LoadFile(n.constData()) < 0) return false;
  if (ini.SetValue(到GBK(节).constData(), 到GBK(键).constData(), 到GBK(值).constData()) < 0) return false;
  // A read-only file is refused.
  if (已有 && (取文件属性(p) & 属性_只读)) return false;
  std::string 内容;
  if (ini.Save(内容, false) < 0) return false;
  // Written beside the file and renamed over it only when all of it reached
  // the disk: a full disk leaves the old file whole, never a stub.
#ifndef _WIN32
  QByteArray 旧属性(256, '\0');
  ssize_t 属性长 = 已有 ? getxattr(n.constData(), 属性键, 旧属性.data(), size_t(旧属性.size())) : -1;
#endif
  QSaveFile f(p);
  // Unbuffered, and synced here: commit() alone lets a short write or a
  // failed sync through.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  if (f.write(内容.data(), qint64(内容.size())) != qint64(内容.size())) return false;
#ifndef _WIN32
  if (::fsync(f.handle()) != 0) return false;
#endif
  if (!f.commit()) return false;
#ifndef _WIN32
  // The new file is another inode: give it the attributes the old one had.
  if (属性长 >= 0) {
    const QByteArray 新名 = QFile::encodeName(QFileInfo(p).canonicalFilePath());
    if (setxattr(新名.constData(), 属性键, 旧属性.constData(), size_t(属性长), 0) != 0) return false;
  }
#endif
  return true;
}

QDateTime 取现行时间() { return 固定时间.isValid() ? 固定时间 : QDateTime::currentDateTime(); }
void 设置固定时间(const QDateTime& 时间) { 固定时间 = 时间; }

namespace {
QRect 假屏幕区域;
}

QRect 屏幕可用区域() {
  if (!假屏幕区域.isEmpty()) return 假屏幕区域;
  const QScreen* 屏 = QGuiApplication::primaryScreen();
  return 屏 ? 屏->availableGeometry() : QRect();
}

void 设置屏幕可用区域(const QRect& 区域) { 假屏幕区域 = 区域; }

void 设置进程端口(进程端口* 端口) { 当前进程 = 端口 ? 端口 : &默认进程; }
bool 运行程序(const QString& 路径) { return 当前进程->启动(路径); }
bool 打开网址(const QString& 地址) { return 当前进程->打开地址(地址); }

QString 可执行文件路径(const QString& 路径) {
  QString p = 本地路径(路径);
#ifndef _WIN32
  if (p.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) p.chop(4);
#endif
  return p;
}
