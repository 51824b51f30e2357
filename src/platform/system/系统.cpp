/*
 * Wraps file, INI, clock, screen and process access for a program that writes its paths with
 * backslashes; each path goes through 本地路径 before it reaches a Qt or POSIX call. Several
 * file-scope overrides (program folder, fixed time, screen area, write budget, process port) take
 * precedence over the real source while they are set. Off Windows, DOS-style attributes are stored
 * as a hex text in the user.DOSATTRIB extended attribute, and a whole-file replacement carries
 * that attribute over to the new file.
 */
#include "platform/system/系统.h"

#define SI_NO_CONVERSION  // bytes in, bytes out: the file is GBK
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <sys/stat.h>
#include <algorithm>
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
    // The program runs with its own folder as the working directory.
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
  // A null text decodes as empty.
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
  // Off Windows, "/opt/app" plus "\ml.mdb" becomes "/opt/app/ml.mdb".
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
  // An existing target fails the copy; it is never overwritten.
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
  // The file is truncated in place and succeeds only when every byte is written and flushed, so a
  // failure can leave a partial file.
  return f.write(数据) == 数据.size() && f.flush();
}

bool 是同一文件(const QString& 路径甲, const QString& 路径乙) {
#ifndef _WIN32
  struct stat 甲{}, 乙{};
  const QByteArray a = QFile::encodeName(本地路径(路径甲)), b = QFile::encodeName(本地路径(路径乙));
  // If either path cannot be stat'ed, the two are not the same file.
  if (::stat(a.constData(), &甲) != 0 || ::stat(b.constData(), &乙) != 0) return false;
  return 甲.st_dev == 乙.st_dev && 甲.st_ino == 乙.st_ino;
#else
  const QString a = QFileInfo(本地路径(路径甲)).canonicalFilePath(), b = QFileInfo(本地路径(路径乙)).canonicalFilePath();
  // A path that cannot be resolved gives an empty canonical path, which never matches.
  return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
#endif
}

namespace {
qint64 整体写入限额 = -1;
}

void 设置整体写入限额(qint64 字节) { 整体写入限额 = 字节; }

bool 整体写入文件(const QString& 本地文件, const QByteArray& 内容) {
#ifndef _WIN32
  const QByteArray n = QFile::encodeName(本地文件);
  QByteArray 旧属性(256, '\0');
  // The old attribute is read before QSaveFile makes the new file. A negative length (no file, no
  // attribute, or one longer than the buffer) means there is nothing to copy.
  const ssize_t 属性长 = getxattr(n.constData(), 属性键, 旧属性.data(), size_t(旧属性.size()));
#endif
  // Uncommitted, QSaveFile removes its temporary file.
  QSaveFile f(本地文件);
  // Unbuffered, and synced here: commit() alone lets a short write or a
  // failed sync through.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  for (qsizetype 已写 = 0; 已写 < 内容.size();) {
    qint64 这次 = 内容.size() - 已写;
    // Under a test budget, each write is cut to what remains. Budget 100 with 250 bytes: 100 bytes
    // are written, then 0 remain and the call fails, as on a full disk.
    if (整体写入限额 >= 0) {
      这次 = std::min(这次, 整体写入限额);
      if (这次 == 0) return false;
    }
    const qint64 写了 = f.write(内容.constData() + 已写, 这次);
    // A write of zero or fewer bytes ends the loop with failure instead of looping forever.
    if (写了 <= 0) return false;
    if (整体写入限额 >= 0) 整体写入限额 -= 写了;
    已写 += 写了;
  }
#ifndef _WIN32
  // The new file is another inode: it takes the old one's attributes before
  // it replaces it, so that nothing can fail after the rename.
  if (属性长 >= 0 && fsetxattr(f.handle(), 属性键, 旧属性.constData(), size_t(属性长), 0) != 0) return false;
  // The data reaches the disk before commit renames the file over the old one.
  if (::fsync(f.handle()) != 0) return false;
#endif
  return f.commit();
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
    // 置文件属性 stores "0x" plus hex, so "0x21" reads as 33; a plain decimal text is accepted too.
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
  // For example, 33 is stored as "0x21".
  return setxattr(n.constData(), 属性键, v.constData(), size_t(v.size()), 0) == 0;
#else
  // On Windows no attribute is set, and the call reports failure.
  return false;
#endif
}

QString 读配置项(const QString& 文件, const QString& 节, const QString& 键) {
  // Not UTF-8, no repeated keys, no multi-line values: GBK bytes pass through as they are.
  CSimpleIniA ini(false, false, false);
  const QByteArray p = QFile::encodeName(本地路径(文件));
  if (ini.LoadFile(p.constData()) < 0) return QString();
  const char* v = ini.GetValue(到GBK(节).constData(), 到GBK(键).constData(), nullptr);
  return v ? 从GBK(v) : QString();
}

bool 写配置项(const QString& 文件, const QString& 节, const QString& 键, const QString& 值) {
  return 写配置项(文件, 节, QList<QPair<QString, QString>>{{键, 值}});
}

bool 写配置项(const QString& 文件, const QString& 节, const QList<QPair<QString, QString>>& 键值) {
  const QString p = 本地路径(文件);
  const QByteArray n = QFile::encodeName(p);
  CSimpleIniA ini(false, false, false);
  const bool 已有 = QFileInfo(p).isFile();
  // A missing file starts as an empty INI; an existing file that cannot be loaded fails the write.
  if (已有 && ini.LoadFile(n.constData()) < 0) return false;
  for (const auto& [键, 值] : 键值)
    if (ini.SetValue(到GBK(节).constData(), 到GBK(键).constData(), 到GBK(值).constData()) < 0) return false;
  // A read-only file is refused.
  if (已有 && (取文件属性(p) & 属性_只读)) return false;
  std::string 内容;
  if (ini.Save(内容, false) < 0) return false;
  // Going through 整体写入文件 makes all the keys land together or not at all.
  return 整体写入文件(p, QByteArray(内容.data(), qsizetype(内容.size())));
}

QDateTime 取现行时间() { return 固定时间.isValid() ? 固定时间 : QDateTime::currentDateTime(); }
void 设置固定时间(const QDateTime& 时间) { 固定时间 = 时间; }

namespace {
QRect 假屏幕区域;
}

QRect 屏幕可用区域() {
  // An empty rectangle means no override.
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
  // Off Windows, "tool.exe" maps to "tool".
  if (p.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) p.chop(4);
#endif
  return p;
}
