#include "shell/皮肤.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "platform/skinengine/skinh.h"
#include "platform/system/系统.h"

#if !defined(_WIN32)
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <dlfcn.h>
#include <sys/mman.h>
#endif

static void 载入资源() { Q_INIT_RESOURCE(tollvane_assets); }

namespace {

void 确保资源() {
  static const bool 已载 = (载入资源(), true);
  Q_UNUSED(已载);
}

QByteArray 读资源(const QString& 名) {
  确保资源();
  QFile f(QStringLiteral(":/") + 名);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString 皮肤库路径() { return 程序目录() + QStringLiteral("\\SkinH_EL.dll"); }

// What stands under the module's name. Only a regular file counts: a link
// (dangling or not), a pipe or a device of that name is neither followed, read,
// replaced nor loaded.
enum class 库文件 { 没有, 本程序的, 别的 };

库文件 查看皮肤库(const QString& 路径, const QByteArray& 本来) {
#if !defined(_WIN32)
  const QByteArray n = QFile::encodeName(路径);
  struct stat 名下{};
  if (::lstat(n.constData(), &名下) != 0) return errno == ENOENT ? 库文件::没有 : 库文件::别的;
  if (!S_ISREG(名下.st_mode) || 名下.st_size != 本来.size()) return 库文件::别的;
  // Opened without following a link and without waiting on a pipe, in case
  // the name changed hands since the look above; then read no more than ours.
  const int fd = ::open(n.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 库文件::别的;
  struct stat 打开的{};
  bool 相同 = ::fstat(fd, &打开的) == 0 && S_ISREG(打开的.st_mode) && 打开的.st_size == 本来.size();
  QByteArray 读到(本来.size(), Qt::Uninitialized);
  qsizetype 已读 = 0;
  while (相同 && 已读 < 读到.size()) {
    const ssize_t r = ::read(fd, 读到.data() + 已读, size_t(读到.size() - 已读));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) 相同 = false;
    else 已读 += r;
  }
  ::close(fd);
  return 相同 && 读到 == 本来 ? 库文件::本程序的 : 库文件::别的;
#else
  const QFileInfo 信息(路径);
  if (!信息.exists() && !信息.isSymLink()) return 库文件::没有;
  if (信息.isSymLink() || !信息.isFile() || 信息.size() != 本来.size()) return 库文件::别的;
  QFile f(路径);
  if (!f.open(QIODevice::ReadOnly)) return 库文件::别的;
  return f.read(本来.size()) == 本来 ? 库文件::本程序的 : 库文件::别的;
#endif
}

// Gives 临时 the name 路径 only when nothing at all stands under that name,
// without following a link there.
bool 不覆盖地改名(const QString& 临时, const QString& 路径) {
#if !defined(_WIN32)
  const QByteArray 从 = QFile::encodeName(临时), 到 = QFile::encodeName(路径);
#if defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, 从.constData(), AT_FDCWD, 到.constData(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A second name for the written file; the temporary name goes when its owner does.
  return ::link(从.constData(), 到.constData()) == 0;
#else
  return QFile::rename(临时, 路径);
#endif
}

std::function<void()> 查看后钩子;

#if defined(__linux__)
// Loads the module from our own bytes, never from the folder: a sealed
// in-memory file that no one, ourselves included, can change once written.
void* 载入所带模块(const QByteArray& 本来) {
  const int fd = ::memfd_create("SkinH_EL.dll", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return nullptr;
  qsizetype 已写 = 0;
  while (已写 < 本来.size()) {
    const ssize_t w = ::write(fd, 本来.constData() + 已写, size_t(本来.size() - 已写));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    已写 += w;
  }
  void* 句柄 = nullptr;
  if (已写 == 本来.size() &&
      ::fcntl(fd, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) == 0)
    句柄 = ::dlopen(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), RTLD_NOW | RTLD_LOCAL);
  ::close(fd);  // the loader keeps its own mapping
  return 句柄;
}
#endif

// The module as this run loaded it; loaded once, kept for the whole run.
void* 所带模块() {
#if defined(__linux__)
  static void* const 句柄 = 载入所带模块(皮肤库数据());
  return 句柄;
#else
  // No way here to load bytes that cannot change after they were compared:
  // the program goes without a skin rather than load a file by its name.
  return nullptr;
#endif
}

}  // namespace

QFunctionPointer 皮肤模块入口(const char* 名) {
#if defined(__linux__)
  void* 句柄 = 所带模块();
  return 句柄 ? reinterpret_cast<QFunctionPointer>(::dlsym(句柄, 名)) : nullptr;
#else
  Q_UNUSED(名);
  return nullptr;
#endif
}

void 设置皮肤库查看后钩子(std::function<void()> 钩子) { 查看后钩子 = std::move(钩子); }

QByteArray 皮肤数据(int 皮肤号) {
  if (皮肤号 < 1 || 皮肤号 > 皮肤个数) return QByteArray();
  return 读资源(QStringLiteral("skins/%1.SHE").arg(皮肤号, 2, 10, QLatin1Char('0')));
}

QByteArray 皮肤库数据() { return 读资源(QStringLiteral("skinh/SkinH_EL.dll")); }

void 写出皮肤库() {
  const QString 路径 = 本地路径(皮肤库路径());
  const QByteArray 本来 = 皮肤库数据();
  if (查看皮肤库(路径, 本来) != 库文件::没有) return;  // whatever stands there, it stays
  // Written in full under a temporary name beside it, hidden, then given its
  // name: a write that fails leaves nothing, and the next start writes it again.
  QTemporaryFile 临时(QFileInfo(路径).absolutePath() + QStringLiteral("/.SkinH_EL.dll.XXXXXX"));
  if (!临时.open() || 临时.write(本来) != 本来.size() || !临时.flush()) return;
  // Readable by every user of the folder, as a file made the usual way would be.
  临时.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                      QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  置文件属性(临时.fileName(), 属性_隐藏);
  不覆盖地改名(临时.fileName(), 路径);
}

void 加载皮肤(int 皮肤号) {
  写出皮肤库();
  const QByteArray 副本 = 皮肤数据(皮肤号);
  const QString 路径 = 本地路径(皮肤库路径());
  // Only the module this program carries is loaded: any other file of that
  // name is left where it is, and the program goes on without a skin.
  if (查看皮肤库(路径, 皮肤库数据()) != 库文件::本程序的) return;
  if (查看后钩子) 查看后钩子();
  // The file just compared equals our bytes, so our bytes are what is loaded:
  // whatever stands under its name by now is never opened.
  if (auto 附加 = reinterpret_cast<SkinH_AttachRes_t>(皮肤模块入口("SkinH_AttachRes")))
    附加(副本.isEmpty() ? nullptr : reinterpret_cast<const unsigned char*>(副本.constData()), int(副本.size()), "",
         0, 0, 0);
}

QIcon 菜单图标(const char* 名) {
  确保资源();
  return QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(名)));
}

QIcon 程序图标() {
  确保资源();
  QIcon 图标;
  for (int 边 : {16, 32, 48, 64}) 图标.addFile(QStringLiteral(":/icons/tollvane-%1.png").arg(边), QSize(边, 边));
  return 图标;
}
