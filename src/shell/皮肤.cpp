#include "shell/皮肤.h"

#include <QFile>
#include <QLibrary>

#include "platform/skinengine/skinh.h"
#include "platform/system/系统.h"

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#include <cstring>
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

// A shared object whose headers promise bytes past its end would fault while
// the loader maps it (SIGBUS), so a cut-short module is refused before it is
// loaded. Anything that is not ELF is left to the loader, which refuses it.
bool 模块完整(const QString& 路径) {
#if defined(__linux__)
  QFile f(本地路径(路径));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray 数据 = f.readAll();
  const auto 长 = quint64(数据.size());
  if (长 < SELFMAG || std::memcmp(数据.constData(), ELFMAG, SELFMAG) != 0) return true;
  if (长 < sizeof(ElfW(Ehdr))) return false;
  ElfW(Ehdr) 头;
  std::memcpy(&头, 数据.constData(), sizeof 头);
  auto 在内 = [长](quint64 起, quint64 大小) { return 起 <= 长 && 大小 <= 长 - 起; };
  if (头.e_phentsize != sizeof(ElfW(Phdr)) || !在内(头.e_phoff, quint64(头.e_phnum) * sizeof(ElfW(Phdr))))
    return 头.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32);  // another class: the loader says no
  for (int i = 0; i < 头.e_phnum; ++i) {
    ElfW(Phdr) 段;
    std::memcpy(&段, 数据.constData() + 头.e_phoff + i * sizeof 段, sizeof 段);
    if (!在内(段.p_offset, 段.p_filesz)) return false;
  }
  if (头.e_shnum && !在内(头.e_shoff, quint64(头.e_shnum) * 头.e_shentsize)) return false;
#else
  Q_UNUSED(路径);
#endif
  return true;
}

}  // namespace

QByteArray 皮肤数据(int 皮肤号) {
  if (皮肤号 < 1 || 皮肤号 > 皮肤个数) return QByteArray();
  return 读资源(QStringLiteral("skins/%1.SHE").arg(皮肤号, 2, 10, QLatin1Char('0')));
}

QByteArray 皮肤库数据() { return 读资源(QStringLiteral("skinh/SkinH_EL.dll")); }

void 写出皮肤库() {
  const QString 路径 = 皮肤库路径();
  if (QFile::exists(本地路径(路径))) return;  // whatever it holds, it stays
  写到文件(路径, 皮肤库数据());
  置文件属性(路径, 属性_隐藏);
}

void 加载皮肤(int 皮肤号) {
  写出皮肤库();
  const QByteArray 副本 = 皮肤数据(皮肤号);
  const QString 路径 = 本地路径(皮肤库路径());
  if (模块完整(路径)) {
    QLibrary 库(路径);  // stays loaded: the module's style sheet is in force for the whole run
    if (auto 附加 = reinterpret_cast<SkinH_AttachRes_t>(库.resolve("SkinH_AttachRes")))
      附加(副本.isEmpty() ? nullptr : reinterpret_cast<const unsigned char*>(副本.constData()), int(副本.size()),
           "", 0, 0, 0);
  }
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
