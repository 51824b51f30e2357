/*
 * Implements the fakes and fixture of 测试支持.h. The fake message box and file dialog record each
 * call and answer from queues. 程序目录夹具 puts a fresh database copy in a temporary folder, plugs the
 * fakes and a fixed clock into the program's global state, and undoes each of them in TearDown.
 * The other helpers work on raw files: reading and hashing them, damaging a table's root page,
 * making an SQLCipher file of another program, capping file sizes through RLIMIT_FSIZE, and
 * dropping root.
 */
#include "测试支持.h"

#include <grp.h>
#include <sys/resource.h>
#include <sqlite3.h>
#include <unistd.h>

#include <csignal>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>

#include "report/窗口_报表打印.h"
#include "app/全局状态.h"
#include "app/程序目录锁.h"
#include "tools/新建数据库.h"
#include "platform/system/设置.h"

// Records first, then runs 显示时, then answers. Scripted answers are used in queue order; with none
// left, a style whose low four bits are 4 gets 按钮_是: 0x24 & 0x0F is 4.
int 假消息框::显示(const QString& 文本, int 风格, const QString& 标题) {
  记录.append({文本, 风格, 标题});
  if (显示时) 显示时(记录.last());
  if (!回答.isEmpty()) return 回答.dequeue();
  return (风格 & 0x0F) == 4 ? 按钮_是 : 按钮_确认;
}

void PrintTo(const 消息记录& m, std::ostream* os) {
  *os << "{\"" << m.文本.toStdString() << "\", " << m.风格 << ", ";
  // A null title prints differently from an empty one, matching operator== of 消息记录.
  if (m.标题.isNull()) *os << "no title";
  else *os << '"' << m.标题.toStdString() << '"';
  *os << '}';
}

QStringList 假消息框::文本们() const {
  QStringList r;
  for (const auto& m : 记录) r << m.文本;
  return r;
}

QString 假文件对话框::打开文件(const QString& 标题, const QString& 过滤器, const QString& 初始目录) {
  ++次数;
  上次标题 = 标题;
  上次过滤器 = 过滤器;
  上次初始目录 = 初始目录;
  return 下一个文件;
}

QString 假文件对话框::保存文件(const QString& 标题, const QString& 过滤器, const QString& 初始路径) {
  保存标题 = 标题;
  保存过滤器 = 过滤器;
  保存初始路径 << 初始路径;
  // Each dialog uses up one queued name; an empty queue gives a null string, as a cancel.
  return 保存名.isEmpty() ? QString() : 保存名.dequeue();
}

// The template is built once per run in a static temporary folder, and each test gets a copy. If
// building fails, 已做 stays false, so the next call tries again. QFile::copy does not overwrite, so
// a 目标 that already exists gives false.
bool 复制新数据库(const QString& 目标) {
  static QTemporaryDir 模板目录;
  static bool 已做 = false;
  const QString 模板 = 模板目录.path() + "/ml.mdb";
  if (!已做) {
    QString 错误;
    if (!新建数据库文件(模板, &错误)) {
      ADD_FAILURE() << 错误.toStdString();
      return false;
    }
    已做 = true;
  }
  return QFile::copy(模板, 目标);
}

// Global state is reset and initialised before the folder and ports are set. The database is
// copied last; a failed ASSERT here ends SetUp early.
void 程序目录夹具::SetUp() {
  ASSERT_TRUE(临时目录.isValid());
  重置全局状态();
  初始化全局状态();
  设置程序目录(临时目录.path());
  设置消息框端口(&消息);
  设置文件对话框端口(&文件对话框);
  设置进程端口(&进程);
  设置提示音钩子([this] { ++提示音次数; });
  设置固定时间(QDateTime(QDate(2024, 3, 10), QTime(10, 0)));
  ASSERT_TRUE(复制新数据库(库文件()));
}

void 程序目录夹具::TearDown() {
  // The connection is closed before the folder lock is released; the rest puts each hook and limit
  // back to its unset value.
  库.关闭数据库();
  释放程序目录锁();
  重置全局状态();
  设置消息框端口(nullptr);
  设置文件对话框端口(nullptr);
  设置进程端口(nullptr);
  设置提示音钩子({});
  设置屏幕可用区域(QRect());
  设置固定时间(QDateTime());
  设置整体写入限额(-1);
  设置程序目录(QString());
}

void 程序目录夹具::写配置(const QString& 键1, const QString& 键2) {
  const QString 路径 = 目录() + "\\1021.ini";
  ASSERT_TRUE(写配置项(路径, "系统配置", "默认显示方式1", 键1));
  ASSERT_TRUE(写配置项(路径, "系统配置", "默认显示方式2", 键2));
}

void 程序目录夹具::打开数据库() {
  ASSERT_TRUE(库.打开数据库(库文件(), 数据库密码(), true));
  // The fixture's 库 becomes the program's global connection; TearDown closes it.
  全局().数据库连接 = &库;
}

void 程序目录夹具::置今天(int 年, int 月, int 日, int 时, int 分) {
  设置固定时间(QDateTime(QDate(年, 月, 日), QTime(时, 分)));
}

QRect 墨迹范围(QWidget* 控件, const std::function<bool(QRgb)>& 是墨) {
  // Converted to RGB32, so each pixel the test sees is a plain 32-bit value.
  const QImage 图 = 控件->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QRect r;
  for (int y = 0; y < 图.height(); ++y)
    for (int x = 0; x < 图.width(); ++x)
      if (是墨(图.pixel(x, y))) r |= QRect(x, y, 1, 1);
  return r;
}

QString 截图目录() { return qEnvironmentVariable("TOLLVANE_SHOTS"); }

void 存截图(const QImage& 图, const QString& 名) {
  if (!截图目录().isEmpty()) 图.save(截图目录() + "/" + 名);
}

void 存截图(QWidget* 控件, const QString& 名, const QRect& 区) {
  if (!截图目录().isEmpty()) 控件->grab(区).save(截图目录() + "/" + 名);
}

QByteArray 读文件(const QString& 路径) {
  QFile f(路径);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray 文件摘要(const QString& 路径) {
  QFile f(路径);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Opens the file read-only with the password key to find the root page of 名称 and the page size,
// then closes it before touching the raw bytes. Page N starts at (N-1)×size; for page 3 at 4096
// bytes the byte changed is at 8192 + 1365 = 9557.
bool 损坏页(const QString& 文件, const QString& 名称) {
  int 页号 = 0, 页大小 = 0;
  {
    sqlite3* 库 = nullptr;
    const QByteArray p = 文件.toUtf8();
    const QByteArray 键 = 数据库密码().toUtf8();
    auto 一个数 = [&](const QByteArray& sql) {
      sqlite3_stmt* 句 = nullptr;
      int v = 0;
      if (sqlite3_prepare_v2(库, sql.constData(), -1, &句, nullptr) == SQLITE_OK && sqlite3_step(句) == SQLITE_ROW)
        v = sqlite3_column_int(句, 0);
      sqlite3_finalize(句);
      return v;
    };
    if (sqlite3_open_v2(p.constData(), &库, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_key(库, 键.constData(), 键.size()) == SQLITE_OK) {
      页号 = 一个数("select rootpage from sqlite_master where name='" + 名称.toUtf8() + "'");
      页大小 = 一个数("pragma page_size");
    }
    sqlite3_close(库);
  }
  // Page 1 holds the file header, and 0 means the name was not found.
  if (页号 < 2 || 页大小 <= 0) return false;
  QFile f(文件);
  if (!f.open(QIODevice::ReadWrite) || !f.seek(qint64(页号 - 1) * 页大小 + 页大小 / 3)) return false;
  char c = 0;
  // getChar moved past the byte, so the position steps back one to overwrite it.
  if (!f.getChar(&c) || !f.seek(f.pos() - 1)) return false;
  // XOR with a nonzero value always changes the byte.
  return f.putChar(char(c ^ 0x5a));
}

QString 模板源文件() { return QStringLiteral(TOLLVANE_SOURCE_DIR "/resources/report.grf"); }

QList<窗口_报表打印*> 报表窗口们() {
  QList<窗口_报表打印*> r;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = dynamic_cast<窗口_报表打印*>(w)) r << c;
  return r;
}

bool 存入一天(数据库连接& 库, const QString& 日期, const QStringList& 十七列) {
  QString 语句 = QStringLiteral(
      "insert into [项目数据] ([日期],[挂号],[B超],[治疗],[多普勒],[手术],[化验],[其它],[心电图],[X光],[医疗收入合计],"
      "[人次],[中药],[西药],[药品收入合计],[医疗加药品总计收入],[防疫收入],[各项收入总合计]) values ('") + 日期;
  // Columns missing from 十七列 are stored as empty texts; extra entries are ignored.
  for (int i = 0; i < 17; ++i) 语句 += "','" + 引号内文本(i < 十七列.size() ? 十七列[i] : QString());
  return 库.执行语句(语句 + "')");
}

bool 建别的库(const QString& 路径, const QString& 语句) {
  sqlite3* 库 = nullptr;
  const QByteArray p = 路径.toUtf8();
  if (sqlite3_open_v2(p.constData(), &库, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // sqlite3_open_v2 can give back a handle even when it fails, so it is closed here too.
    sqlite3_close(库);
    return false;
  }
  const QByteArray 键 = 数据库密码().toUtf8();
  const bool 好 = sqlite3_key(库, 键.constData(), 键.size()) == SQLITE_OK &&
                  sqlite3_exec(库, 语句.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(库);
  return 好;
}

bool 降为普通用户() {
  // Not root: there is nothing to drop.
  if (geteuid() != 0) return true;
  const gid_t 无人 = 65534;
  // Groups, then group, then user: after setuid the process may no longer change the other two.
  // The last check confirms that the drop took effect.
  return setgroups(0, nullptr) == 0 && setgid(无人) == 0 && setuid(无人) == 0 && geteuid() != 0;
}

文件大小上限::文件大小上限(long long 字节) {
  rlimit 限{};
  getrlimit(RLIMIT_FSIZE, &限);
  原上限 = 限.rlim_cur;
  // With SIGXFSZ ignored, a write past the cap fails with EFBIG and does not kill the process.
  原处理 = std::signal(SIGXFSZ, SIG_IGN);
  // The hard limit stays as it was, so the destructor is allowed to raise the soft limit again.
  限.rlim_cur = rlim_t(字节);  // the hard limit stays, so the old one can be put back
  setrlimit(RLIMIT_FSIZE, &限);
}

文件大小上限::~文件大小上限() {
  rlimit 限{};
  getrlimit(RLIMIT_FSIZE, &限);
  // The soft limit is put back before the old signal handler returns.
  限.rlim_cur = rlim_t(原上限);
  setrlimit(RLIMIT_FSIZE, &限);
  std::signal(SIGXFSZ, 原处理);
}
