// The skin (the module written beside the program, the skin handed to it, the
// .SHE reader), the menu and program icons, the about window and the contact item.

#include <dlfcn.h>
#include <gtest/gtest-spi.h>
#include <link.h>
#include <sodium.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <cmath>

#include "ledger_helpers.h"
#include "platform/skinengine/skinformat.h"
#include "platform/skinengine/skinh.h"
#include "app/全局状态.h"
#include "shell/皮肤.h"
#include "shell/窗口_主.h"
#include "shell/窗口_关于.h"
#include "widgets/窗口外形.h"
#include "report/窗口_当前结算方式.h"
#include "users/窗口_登陆.h"
#include "主窗口控件.h"

using 账本测试::点击;

namespace {

skinengine::Skin 读皮肤(int n) {
  const QByteArray d = 皮肤数据(n);
  skinengine::Skin s;
  EXPECT_TRUE(skinengine::readSkin(d.constData(), d.size(), &s)) << n;
  return s;
}
QColor 皮肤颜色(int n, const char* 键) { return 读皮肤(n).colours.value(QString::fromLatin1(键)); }

// The colour that covers most of 区 in 图.
QColor 最多的颜色(const QImage& 图, QRect 区 = QRect()) {
  if (区.isNull()) 区 = 图.rect();
  QHash<QRgb, int> 数;
  for (int y = 区.top(); y <= 区.bottom(); ++y)
    for (int x = 区.left(); x <= 区.right(); ++x) ++数[图.pixel(x, y) | 0xFF000000u];
  QRgb 最 = 0;
  int 最多 = -1;
  for (auto it = 数.cbegin(); it != 数.cend(); ++it)
    if (it.value() > 最多) 最多 = it.value(), 最 = it.key();
  return QColor(最);
}


// What the module saw at its last SkinH_AttachRes.
struct 模块所见 {
  int 有地址 = -1, 长度 = -1, 结果 = -9, 次数 = -1;
};

// A program folder; the application's look is put back after each test.
class 皮肤测试 : public 程序目录夹具 {
 protected:
  void SetUp() override {
    程序目录夹具::SetUp();
    写配置("1", "0");
    原调色板 = QApplication::palette();
    原字体 = QApplication::font();
    原样式表 = qApp->styleSheet();
  }
  void TearDown() override {
    qApp->setStyleSheet(原样式表);
    QApplication::setPalette(原调色板);
    QApplication::setFont(原字体);
    设置皮肤库查看后钩子(nullptr);
    程序目录夹具::TearDown();
  }
  QString 库文件() const { return 目录() + "/SkinH_EL.dll"; }
  // What the module the program runs saw.
  模块所见 问模块() const {
    模块所见 r;
    auto 查 = reinterpret_cast<SkinH_LastAttach_t>(皮肤模块入口("SkinH_LastAttach"));
    EXPECT_TRUE(查);
    if (查) 查(&r.有地址, &r.长度, &r.结果, &r.次数);
    return r;
  }
  bool 未换皮肤() const {
    return qApp->styleSheet() == 原样式表 && QApplication::palette() == 原调色板 && QApplication::font() == 原字体;
  }
  QPalette 原调色板;
  QFont 原字体;
  QString 原样式表;
};

// ---- the .SHE format ----

TEST(皮肤格式, 三十三个皮肤都能读出且各不相同) {
  QSet<QString> 调色板们;
  int 深色 = 0, 浅色 = 0;
  for (int n = 1; n <= 皮肤个数; ++n) {
    SCOPED_TRACE(n);
    const QByteArray d = 皮肤数据(n);
    ASSERT_TRUE(d.startsWith(".SHE"));
    skinengine::Skin s;
    QString 错误;
    ASSERT_TRUE(skinengine::readSkin(d.constData(), d.size(), &s, &错误)) << 错误.toStdString();
    EXPECT_EQ(skinengine::writeSkin(s), d);  // written and read by one definition
    skinengine::Look 外观;
    ASSERT_TRUE(skinengine::makeLook(s, QApplication::font(), &外观, &错误)) << 错误.toStdString();
    QStringList 键;
    for (auto r : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Button, QPalette::Highlight})
      键 << 外观.palette.color(r).name();
    调色板们 << 键.join(',');
    (外观.palette.color(QPalette::Window).lightnessF() < 0.5 ? 深色 : 浅色)++;
    EXPECT_FALSE(s.name.isEmpty());
    EXPECT_TRUE(外观.styleSheet.contains(s.colours.value("menu.background").name())) << "menus in the skin's colours";
    EXPECT_FALSE(外观.styleSheet.contains('%')) << "every colour filled in";
  }
  EXPECT_EQ(调色板们.size(), 皮肤个数);
  EXPECT_GE(深色, 5);
  EXPECT_GE(浅色, 5);
  for (int n : {0, 34, -1}) EXPECT_TRUE(皮肤数据(n).isEmpty()) << n;
}

// One record of the binary form, for hand-made skins.
QByteArray 记录(quint8 类, const QByteArray& 名, const QByteArray& 值) {
  return QByteArray(1, char(类)) + char(名.size()) + 名 + 值;
}
QByteArray 块(quint16 版本, quint16 个数, const QByteArray& 记录们) {
  return QByteArray(".SHE") + char(版本 & 0xFF) + char(版本 >> 8) + char(个数 & 0xFF) + char(个数 >> 8) + 记录们;
}
QByteArray 文本值(const QByteArray& t) { return QByteArray(1, char(t.size() & 0xFF)) + char(t.size() >> 8) + t; }

TEST(皮肤格式, 坏的皮肤块都被拒绝) {
  const QByteArray 名 = 记录(3, "name", 文本值("x"));
  const QByteArray 色 = 记录(1, "window", QByteArray("\x10\x20\x30\xFF", 4));
  struct 情形 { const char* 名; QByteArray 数据; bool 可读; };
  const 情形 表[] = {
      {"最小的好皮肤", 块(1, 2, 名 + 色), true},
      {"空", QByteArray(), false},
      {"只有标记", ".SHE", false},
      {"别的标记", QByteArray("SHE.") + 块(1, 2, 名 + 色).mid(4), false},
      {"版本2", 块(2, 2, 名 + 色), false},
      {"零个记录", 块(1, 0, QByteArray()), false},
      {"个数多于记录", 块(1, 3, 名 + 色), false},
      {"末尾多出字节", 块(1, 2, 名 + 色) + 'x', false},
      {"没有名字", 块(1, 1, 色), false},
      {"名字是空文本", 块(1, 1, 记录(3, "name", 文本值(""))), false},
      {"键有大写", 块(1, 2, 名 + 记录(1, "Window", "\0\0\0\xFF")), false},
      {"键以点开头", 块(1, 2, 名 + 记录(1, ".window", "\0\0\0\xFF")), false},
      {"键为空", 块(1, 2, 名 + 记录(1, "", "\0\0\0\xFF")), false},
      {"同一键两次", 块(1, 3, 名 + 色 + 色), false},
      {"未知种类", 块(1, 2, 名 + 记录(9, "window", "\0\0\0\xFF")), false},
      {"文本不是UTF-8", 块(1, 1, 记录(3, "name", 文本值("\xFF\xFE"))), false},
      {"文本含零字节", 块(1, 1, 记录(3, "name", 文本值(QByteArray("a\0b", 3)))), false},
      {"文本长度越界", 块(1, 1, 记录(3, "name", QByteArray("\xFF\xFF", 2) + "abc")), false},
      {"颜色被截断", 块(1, 2, 名 + 记录(1, "window", "\1\2")), false},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    skinengine::Skin s;
    QString 错误;
    EXPECT_EQ(skinengine::readSkin(c.数据.constData(), c.数据.size(), &s, &错误), c.可读);
    EXPECT_EQ(错误.isEmpty(), c.可读);
  }
  skinengine::Skin s;
  EXPECT_FALSE(skinengine::readSkin(nullptr, 100, &s));
  // A skin that reads but lacks colours, or has numbers out of range, gives no look.
  const QByteArray 好 = 皮肤数据(6);
  ASSERT_TRUE(skinengine::readSkin(好.constData(), 好.size(), &s));
  skinengine::Look 外观;
  for (const auto& 改 : std::initializer_list<std::function<void(skinengine::Skin&)>>{
           [](skinengine::Skin& k) { k.colours.remove("highlight"); },
           [](skinengine::Skin& k) { k.numbers["font.size"] = 300; },
           [](skinengine::Skin& k) { k.numbers["button.radius"] = -1; }}) {
    skinengine::Skin k = s;
    改(k);
    EXPECT_FALSE(skinengine::makeLook(k, QApplication::font(), &外观));
  }
}

TEST(皮肤格式, 读取器经得起截断和随机输入) {
  const QByteArray 原文 = 皮肤数据(6), 别的 = 皮肤数据(27);
  skinengine::Skin s;
  skinengine::Look 外观;
  // Every cut-short copy is refused.
  for (int 长 = 0; 长 < 原文.size(); ++长) {
    const QByteArray 短 = 原文.left(长);  // its own buffer: a read past the end shows under a checker
    ASSERT_FALSE(skinengine::readSkin(短.constData(), 短.size(), &s)) << 长;
  }
  QRandomGenerator 随机(20240306);
  int 可用 = 0, 不可用 = 0;
  for (int i = 0; i < 4000; ++i) {
    QByteArray 变体;
    switch (i % 5) {
      case 0: {  // flip bytes
        变体 = 原文;
        for (int k = 1 + 随机.bounded(6); k > 0; --k) 变体[随机.bounded(变体.size())] = char(随机.bounded(256));
        break;
      }
      case 1:  // cut short, then a tail from another skin
        变体 = 原文.left(随机.bounded(原文.size())) + 别的.mid(随机.bounded(别的.size()));
        break;
      case 2: {  // noise behind the magic and a plausible header
        变体 = 原文.left(8);
        for (int k = 随机.bounded(600); k > 0; --k) 变体 += char(随机.bounded(256));
        break;
      }
      case 3: {  // a colour record's bytes overwritten in place: reads, with other colours
        变体 = 原文;
        const int at = 原文.indexOf("\x01\x06window") + 8;
        for (int k = 0; k < 3; ++k) 变体[at + k] = char(随机.bounded(256));
        break;
      }
      default: {  // a slice of records removed
        变体 = 原文;
        变体.remove(8 + 随机.bounded(变体.size() - 8), 1 + 随机.bounded(40));
      }
    }
    if (skinengine::readSkin(变体.constData(), 变体.size(), &s) && skinengine::makeLook(s, QApplication::font(), &外观))
      ++可用;
    else
      ++不可用;
  }
  EXPECT_GT(可用, 300);
  EXPECT_GT(不可用, 300);
}

// ---- the module beside the program ----

TEST_F(皮肤测试, 首次启动写出隐藏的模块并换上第6号皮肤) {
  ASSERT_FALSE(QFileInfo::exists(库文件()));
  窗口_主 w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const QImage 前 = w.grab().toImage();
  QImage 登陆窗口图;
  处理下一个模态窗口([&登陆窗口图](QWidget* m) {
    登陆窗口图 = m->grab().toImage();
    登陆为("admin");
  });
  ASSERT_TRUE(w.初始化主窗口());
  QTest::qWait(0);
  const QImage 后 = w.grab().toImage();
  存截图(前, "main-unskinned.png");
  存截图(后, "main-skin6.png");
  存截图(登陆窗口图, "login-skin6.png");

  QFile f(库文件());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), 皮肤库数据());
  EXPECT_EQ(取文件属性(库文件()), 2);
  const 模块所见 见 = 问模块();
  EXPECT_EQ(见.有地址, 1);
  EXPECT_EQ(见.长度, 皮肤数据(6).size());
  EXPECT_EQ(见.结果, 0);

  const QColor 窗口色 = 皮肤颜色(6, "window"), 菜单栏色 = 皮肤颜色(6, "menubar.background");
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), 窗口色);
  EXPECT_EQ(QApplication::font().family(), 读皮肤(6).texts.value("font.family"));
  // The band of the entry form above the grid: window colour, before and after.
  const QRect 表单带(w.centralWidget()->x(), w.centralWidget()->y(), 1028, 130);
  EXPECT_NE(最多的颜色(前, 表单带), 窗口色);
  EXPECT_EQ(最多的颜色(后, 表单带), 窗口色);
  EXPECT_NE(最多的颜色(前, w.menuBar()->geometry()), 菜单栏色);
  EXPECT_EQ(最多的颜色(后, w.menuBar()->geometry()), 菜单栏色);
  const QRect 按钮区 =
      控件<QPushButton>(w, "按钮_增加")->geometry().translated(w.centralWidget()->pos()).adjusted(4, 4, -4, -4);
  EXPECT_NE(最多的颜色(前, 按钮区), 最多的颜色(后, 按钮区));
  // Windows opened later are drawn with it too, and the frame keeps its client area.
  ASSERT_FALSE(登陆窗口图.isNull());
  EXPECT_EQ(最多的颜色(登陆窗口图), 窗口色);
  EXPECT_EQ(w.centralWidget()->size(), QSize(1028, 658));
}

TEST_F(皮肤测试, 再次启动不写也不动已有的模块) {
  加载皮肤(6);
  ASSERT_EQ(问模块().结果, 0);
  const QDateTime 旧时间(QDate(2020, 1, 2), QTime(3, 4, 5));
  for (int 属性 : {2, 38, 1}) {
    SCOPED_TRACE(属性);
    {
      QFile f(库文件());
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(旧时间, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(置文件属性(库文件(), 属性));
    const int 之前次数 = 问模块().次数;
    加载皮肤(6);
    EXPECT_EQ(QFileInfo(库文件()).lastModified(), 旧时间);
    EXPECT_EQ(取文件属性(库文件()), 属性);
    QFile f(库文件());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), 皮肤库数据());
    EXPECT_EQ(问模块().次数, 之前次数 + 1);  // the file found there is the one used
  }
}

QByteArray 别的共享库() {
  Dl_info 信息{};
  if (!dladdr(reinterpret_cast<void*>(&sodium_init), &信息) || !信息.dli_fname) return QByteArray();
  QFile f(QString::fromLocal8Bit(信息.dli_fname));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(皮肤测试, 同名的别的文件原样留下且不换皮肤) {
  const QByteArray 模块 = 皮肤库数据(), 共享库 = 别的共享库();
  ASSERT_GT(模块.size(), 4096);
  ASSERT_FALSE(共享库.isEmpty());
  struct 情形 { const char* 名; QByteArray 内容; };
  // The real library goes last: once a path is loaded, the loader hands the
  // same object back for it.
  const 情形 表[] = {
      {"文本", "not a skin module\r\n"},
      {"空文件", QByteArray()},
      {"截短到头部", 模块.left(64)},
      {"截短到4096字节", 模块.left(4096)},
      {"截短一半", 模块.left(模块.size() / 2)},
      {"少一个字节", 模块.left(模块.size() - 1)},
      {"没有入口的共享库", 共享库},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    QFile::remove(库文件());
    ASSERT_TRUE(写到文件(库文件(), c.内容));
    ASSERT_TRUE(置文件属性(库文件(), 32));
    加载皮肤(6);
    QFile f(库文件());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), c.内容);
    EXPECT_EQ(取文件属性(库文件()), 32);
    EXPECT_TRUE(未换皮肤());
  }
}

// Whatever is not a regular file under the module's name is never followed,
// read, replaced or loaded, and start-up goes on without a skin, promptly.
TEST_F(皮肤测试, 不是普通文件的同名项原样留下且不读不载) {
  const QString 外面 = 目录() + "/外面";
  ASSERT_TRUE(QDir().mkpath(外面));
  struct 情形 { const char* 名; std::function<bool(const QByteArray&)> 放; };
  const 情形 表[] = {
      {"管道", [](const QByteArray& n) { return ::mkfifo(n.constData(), 0644) == 0; }},
      {"指向/dev/zero的链接", [](const QByteArray& n) { return ::symlink("/dev/zero", n.constData()) == 0; }},
      {"指向文件夹外的悬空链接",
       [&外面](const QByteArray& n) {
         return ::symlink(QFile::encodeName(外面 + "/SkinH_EL.dll").constData(), n.constData()) == 0;
       }},
      {"文件夹", [](const QByteArray& n) { return ::mkdir(n.constData(), 0755) == 0; }},
  };
  const QByteArray 名 = QFile::encodeName(库文件());
  const auto 各项 = [this] {
    return QDir(目录()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    ASSERT_TRUE(c.放(名));
    // Run and checked in a child that a hang or a runaway read cannot keep alive.
    EXPECT_EXIT(
        {
          ::alarm(20);
          struct stat 之前{};
          struct stat 之后{};
          const QStringList 之前的项 = 各项();
          ::lstat(名.constData(), &之前);
          加载皮肤(6);
          const bool 原样 = ::lstat(名.constData(), &之后) == 0 && 之后.st_mode == 之前.st_mode &&
                            之后.st_ino == 之前.st_ino && 各项() == 之前的项 && QDir(外面).isEmpty();
          std::_Exit(!原样 ? 1 : !未换皮肤() ? 2 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    struct stat 项{};
    ASSERT_EQ(::lstat(名.constData(), &项), 0);
    ASSERT_TRUE(S_ISDIR(项.st_mode) ? ::rmdir(名.constData()) == 0 : ::unlink(名.constData()) == 0);
  }
  // With the name free again, the module is written and loaded.
  加载皮肤(6);
  EXPECT_EQ(问模块().结果, 0);
}

// A module built from our own source but not byte for byte the one carried
// (one byte added: the loader would take it) is not loaded.
TEST_F(皮肤测试, 与所带模块不完全相同的模块不被载入) {
  const QByteArray 外来 = 皮肤库数据() + '\0';
  ASSERT_TRUE(写到文件(库文件(), 外来));
  加载皮肤(6);
  EXPECT_TRUE(未换皮肤());
  EXPECT_EQ(读文件(库文件()), 外来);
}

// A module of the carried size with one byte changed (at the start, in the
// middle, at the end) is not loaded either, and stays as it is.
TEST_F(皮肤测试, 大小相同而差一个字节的模块不被载入) {
  const QByteArray 模块 = 皮肤库数据();
  ASSERT_GT(模块.size(), 4096);
  for (const qsizetype 位置 : {qsizetype(0), 模块.size() / 2, 模块.size() - 1}) {
    SCOPED_TRACE(位置);
    QByteArray 外来 = 模块;
    外来[位置] = char(外来[位置] ^ 0x01);
    QFile::remove(库文件());
    ASSERT_TRUE(写到文件(库文件(), 外来));
    const int 之前次数 = 问模块().次数;
    加载皮肤(6);
    EXPECT_TRUE(未换皮肤());
    EXPECT_EQ(问模块().次数, 之前次数);
    EXPECT_EQ(读文件(库文件()), 外来);
  }
}

// The names of the objects loaded into this process.
QStringList 已载对象() {
  QStringList 名们;
  dl_iterate_phdr(
      [](dl_phdr_info* 信息, size_t, void* 数据) {
        if (信息->dlpi_name && *信息->dlpi_name)
          static_cast<QStringList*>(数据)->append(QFile::decodeName(信息->dlpi_name));
        return 0;
      },
      &名们);
  return 名们;
}

// Runs 检查 and the check that it loaded something, in a death-test child,
// which reports no results of its own: the failures go to its standard error
// (the parent shows it), and its exit code says whether there were any.
int 在子进程里检查(const std::function<void()>& 检查) {
  ::testing::TestPartResultArray 结果们;
  {
    ::testing::ScopedFakeTestPartResultReporter 截获(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS,
                                                     &结果们);
    const qsizetype 之前 = 已载对象().size();
    检查();
    EXPECT_GT(已载对象().size(), 之前) << "nothing was loaded: the module had been loaded before the check";
  }
  int 失败 = 0;
  for (int i = 0; i < 结果们.size(); ++i) {
    const ::testing::TestPartResult& 结果 = 结果们.GetTestPartResult(i);
    if (!结果.failed()) continue;
    ++失败;
    std::fprintf(stderr, "%s:%d: %s\n", 结果.file_name() ? 结果.file_name() : "?", 结果.line_number(), 结果.message());
  }
  std::fflush(stderr);
  return 失败 == 0 ? 0 : 1;
}

// Runs 检查 in a process of its own, started afresh (death tests run in the
// "threadsafe" style), so that the load it looks at is the first of that
// process: in this one an earlier test may have loaded the module already,
// and every later load only hands back that first handle.
void 在首次载入的进程里(const std::function<void()>& 检查) {
  EXPECT_EXIT(std::_Exit(在子进程里检查(检查)), ::testing::ExitedWithCode(0), "");
}

// Once the file in the folder has been found to be ours, it is never opened
// again: the module run is made from the bytes the program carries.
TEST_F(皮肤测试, 查看之后不再打开文件夹里的模块) {
  在首次载入的进程里([&] {
    写出皮肤库();
    const QByteArray 名 = QFile::encodeName(库文件());
    const int 监视 = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(监视, 0);
    bool 查看过 = false;
    设置皮肤库查看后钩子([&] {
      查看过 = true;
      ASSERT_GE(::inotify_add_watch(监视, 名.constData(), IN_OPEN | IN_ACCESS), 0);
    });
    加载皮肤(6);
    EXPECT_TRUE(查看过);
    char 事件[4096];
    const ssize_t 读到 = ::read(监视, 事件, sizeof(事件));
    EXPECT_EQ(读到, -1) << "the module's file was opened or read after its check";
    EXPECT_EQ(errno, EAGAIN);
    ::close(监视);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), 皮肤颜色(6, "window"));
    EXPECT_EQ(问模块().长度, 皮肤数据(6).size());
    EXPECT_FALSE(已载对象().contains(库文件()));
  });
}

// Another library put under the module's name right after the check (a
// rename in the folder) is neither loaded nor run; it stays where it is, and
// the program's own module takes the skin.
TEST_F(皮肤测试, 查看之后换上的别的库不被载入) {
  QByteArray 改过的模块 = 皮肤库数据();
  改过的模块[改过的模块.size() / 2] = char(改过的模块[改过的模块.size() / 2] ^ 0x01);
  struct 情形 { const char* 名; QByteArray 内容; };
  const 情形 表[] = {{"没有入口的共享库", 别的共享库()}, {"差一个字节的模块", 改过的模块}};
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    ASSERT_FALSE(c.内容.isEmpty());
    在首次载入的进程里([&] {
      int 换过 = 0;
      设置皮肤库查看后钩子([&] {
        ++换过;
        const QString 临时 = 目录() + "/换上的库";
        ASSERT_TRUE(写到文件(临时, c.内容));
        ASSERT_EQ(::rename(QFile::encodeName(临时).constData(), QFile::encodeName(库文件()).constData()), 0);
      });
      加载皮肤(6);
      设置皮肤库查看后钩子(nullptr);
      EXPECT_EQ(换过, 1);
      EXPECT_EQ(QApplication::palette().color(QPalette::Window), 皮肤颜色(6, "window"));
      EXPECT_EQ(问模块().次数, 1);
      EXPECT_EQ(读文件(库文件()), c.内容);
      const QStringList 载入的 = 已载对象();
      EXPECT_FALSE(载入的.contains(库文件())) << 载入的.join(' ').toStdString();
      EXPECT_EQ(::dlopen(QFile::encodeName(库文件()).constData(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
    });
  }
}

// A write that fails part-way (under a file-size limit, as on a full disk)
// leaves no file and no temporary one, and the next start writes the module.
TEST_F(皮肤测试, 写到一半失败的模块不留文件且下次启动再写) {
  const QStringList 之前 = QDir(目录()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  {
    文件大小上限 限(4096);
    加载皮肤(6);
  }
  EXPECT_TRUE(未换皮肤());
  EXPECT_EQ(QDir(目录()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), 之前);
  加载皮肤(6);
  EXPECT_EQ(读文件(库文件()), 皮肤库数据());
  EXPECT_EQ(取文件属性(库文件()), 2);
  EXPECT_EQ(QDir(目录()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList(之前) << "SkinH_EL.dll");
  EXPECT_EQ(问模块().结果, 0);
}

TEST_F(皮肤测试, 有别的同名文件时启动照常进行) {
  ASSERT_TRUE(写到文件(库文件(), "MZ\x90\0 not ours"));
  窗口_主 w;
  w.show();
  登陆为("admin");
  ASSERT_TRUE(w.初始化主窗口());
  EXPECT_EQ(全局().已登陆, 1);
  EXPECT_EQ(w.状态条文本(3), "当前用户：admin");
  EXPECT_TRUE(未换皮肤());
  EXPECT_TRUE(消息.记录.isEmpty());
}

TEST_F(皮肤测试, 皮肤号决定交给模块的地址和长度) {
  struct 情形 { int 号; int 有地址; int 长度; int 结果; };
  const 情形 表[] = {
      {0, 0, 0, SkinH_NoSkin}, {34, 0, 0, SkinH_NoSkin}, {-1, 0, 0, SkinH_NoSkin},
      {1, 1, int(皮肤数据(1).size()), SkinH_Ok}, {33, 1, int(皮肤数据(33).size()), SkinH_Ok},
      {-1, 0, 0, SkinH_NoSkin},
  };
  // The module is loaded once a run: count from the calls before this test.
  int 次数 = 问模块().次数;
  ASSERT_GE(次数, 0);
  for (const auto& c : 表) {
    SCOPED_TRACE(c.号);
    加载皮肤(c.号);
    const 模块所见 见 = 问模块();
    EXPECT_EQ(见.有地址, c.有地址);
    EXPECT_EQ(见.长度, c.长度);
    EXPECT_EQ(见.结果, c.结果);
    EXPECT_EQ(见.次数, ++次数);
  }
  // No skin leaves the one in force.
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), 皮肤颜色(33, "window"));
}

TEST_F(皮肤测试, 模块在调用返回后不再用调用者的内存) {
  写出皮肤库();
  QLibrary 库(库文件());
  auto 附加 = reinterpret_cast<SkinH_AttachRes_t>(库.resolve("SkinH_AttachRes"));
  ASSERT_TRUE(附加) << 库.errorString().toStdString();
  const QByteArray 皮肤 = 皮肤数据(23);  // a dark one
  auto* 缓冲 = new unsigned char[皮肤.size()];
  std::memcpy(缓冲, 皮肤.constData(), 皮肤.size());
  EXPECT_EQ(附加(缓冲, int(皮肤.size()), "", 0, 0, 0), SkinH_Ok);
  std::memset(缓冲, 0xAB, 皮肤.size());
  delete[] 缓冲;

  QPushButton 按钮("确认");
  按钮.resize(120, 40);
  const QImage 图 = 按钮.grab().toImage();
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), 皮肤颜色(23, "window"));
  EXPECT_TRUE(qApp->styleSheet().contains(皮肤颜色(23, "button.border").name()));
  EXPECT_LT(最多的颜色(图).lightnessF(), 0.5) << "a dark button";

  // A block that is no skin changes nothing.
  QByteArray 坏 = 皮肤数据(6);
  坏.chop(1);
  const QPalette 之前 = QApplication::palette();
  EXPECT_EQ(附加(reinterpret_cast<const unsigned char*>(坏.constData()), int(坏.size()), "", 0, 0, 0), SkinH_BadSkin);
  EXPECT_EQ(QApplication::palette(), 之前);
}

// ---- colours every skin leaves alone ----

double 相对亮度(const QColor& c) {
  auto 线性 = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * 线性(c.redF()) + 0.7152 * 线性(c.greenF()) + 0.0722 * 线性(c.blueF());
}
// The contrast ratio of two colours (1 to 21), as accessibility guidelines reckon it.
double 对比度(const QColor& a, const QColor& b) {
  const double x = 相对亮度(a), y = 相对亮度(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST(皮肤格式, 每个皮肤的不可用文字都读得清) {
  EXPECT_NEAR(对比度(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(对比度(QColor("#7c94ac"), QColor("#dae6f1")), 2.48, 0.01);
  for (int n = 1; n <= 皮肤个数; ++n) {
    SCOPED_TRACE(n);
    const skinengine::Skin s = 读皮肤(n);
    const QColor 字 = s.colours.value("disabled.text");
    // Disabled radios on the window, disabled buttons, boxes and menu items on theirs.
    for (const char* 底 : {"window", "button", "base", "menu.background"})
      EXPECT_GE(对比度(字, s.colours.value(QString::fromLatin1(底))), 4.5) << 底;
  }
}

// Pixels of 图 inside 区 for which 取 holds.
int 像素数(const QImage& 图, const QRect& 区, const std::function<bool(QColor)>& 取) {
  int n = 0;
  for (int y = 区.top(); y <= 区.bottom(); ++y)
    for (int x = 区.left(); x <= 区.right(); ++x) n += 取(QColor(图.pixel(x, y)));
  return n;
}
bool 近黑(QColor c) { return c.red() < 40 && c.green() < 40 && c.blue() < 40; }
bool 近蓝(QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; }

// The colours the windows fix are the same under every skin: the login
// labels' black captions, the entry boxes' black on white, the pink total
// boxes' blue text, the grid's blue on beige, and disabled text stays legible.
TEST_F(皮肤测试, 固定的颜色在每个皮肤下都不变) {
  打开数据库();
  const QColor 白(255, 255, 255), 粉(255, 168, 255), 米(224, 208, 183);
  for (int n = 1; n <= 皮肤个数; ++n) {
    SCOPED_TRACE(n);
    加载皮肤(n);
    ASSERT_EQ(QApplication::palette().color(QPalette::Window), 皮肤颜色(n, "window"));
    窗口_主 w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.设置数据列表表头();
    auto* 行 = new QTreeWidgetItem(控件<QTreeWidget>(w, "超级列表框_数据显示"), QStringList{"2024-03-01", "100.5"});
    Q_UNUSED(行);
    控件<QLineEdit>(w, "编辑框_挂号")->setText("88");
    控件<QLineEdit>(w, "编辑框_医疗收入合计")->setText("88");
    QApplication::processEvents();

    const QImage 框 = 控件<QLineEdit>(w, "编辑框_挂号")->grab().toImage();
    const QRect 框内 = 框.rect().adjusted(3, 3, -3, -3);
    EXPECT_EQ(最多的颜色(框, 框内), 白);
    EXPECT_GT(像素数(框, 框内, 近黑), 5) << "black digits";
    const QImage 合计 = 控件<QLineEdit>(w, "编辑框_医疗收入合计")->grab().toImage();
    EXPECT_EQ(最多的颜色(合计, 合计.rect().adjusted(3, 3, -3, -3)), 粉);
    EXPECT_GT(像素数(合计, 合计.rect(), 近蓝), 5) << "blue digits";
    QWidget* 表面 = 控件<QTreeWidget>(w, "超级列表框_数据显示")->viewport();
    const QImage 表 = 表面->grab().toImage();
    EXPECT_EQ(最多的颜色(表), 米);
    EXPECT_GT(像素数(表, 表.rect(), 近蓝), 5) << "blue row text";

    窗口_登陆 登陆;
    登陆.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&登陆));
    for (QLabel* l : {static_cast<QLabel*>(登陆.标签_登陆), static_cast<QLabel*>(登陆.标签2)}) {
      const QImage 图 = l->grab().toImage();
      EXPECT_GT(像素数(图, 图.rect(), 近黑), 5) << "a black caption";
    }
    窗口_当前结算方式 提示;
    提示.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&提示));
    const QPalette 单选 = 提示.单选框_25号结算->palette();
    EXPECT_FALSE(提示.单选框_25号结算->isEnabled());
    EXPECT_GE(对比度(单选.color(QPalette::Disabled, QPalette::WindowText), 单选.color(QPalette::Window)), 4.5);
    if (n == 6 || n == 23) {
      const QString 名 = QString("skin%1-").arg(n, 2, 10, QLatin1Char('0'));
      存截图(&w, 名 + "main.png");
      存截图(&登陆, 名 + "login.png");
      存截图(&提示, 名 + "settlement-notice.png");
    }
  }
}

// ---- icons ----

using 图标测试 = 皮肤测试;

TEST_F(图标测试, 七个菜单项带各自的16像素图标且每个窗口带程序图标) {
  打开数据库();  // the login window lists the users
  窗口_主 w;
  const QList<QAction*> 有图标 = {控件<QAction>(w, "菜单_用户管理"),
                                  控件<QAction>(w, "菜单_设置单位名称"),
                                  控件<QAction>(w, "菜单_设置系统默认显示方式"),
                                  控件<QAction>(w, "菜单_数据备份"),
                                  控件<QAction>(w, "菜单_数据恢复"),
                                  控件<QAction>(w, "菜单_退出查询"),
                                  控件<QAction>(w, "菜单_关于")};
  QSet<QByteArray> 图们;
  for (QAction* a : 有图标) {
    SCOPED_TRACE(a->objectName().toStdString());
    ASSERT_FALSE(a->icon().isNull());
    EXPECT_TRUE(a->icon().availableSizes().contains(QSize(16, 16)));
    const QImage 图 = a->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(图.size(), QSize(16, 16));
    int 不透明 = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) 不透明 += qAlpha(图.pixel(x, y)) > 200;
    EXPECT_GT(不透明, 40);
    图们 << QByteArray(reinterpret_cast<const char*>(图.constBits()), int(图.sizeInBytes()));
  }
  EXPECT_EQ(图们.size(), 7);
  for (QAction* a :
       {控件<QAction>(w, "菜单_退出"), 控件<QAction>(w, "菜单_清空数据库"), 控件<QAction>(w, "菜单_QQ对话")})
    EXPECT_TRUE(a->icon().isNull());

  const QIcon 图标 = 程序图标();
  for (int 边 : {16, 32, 48}) EXPECT_TRUE(图标.availableSizes().contains(QSize(边, 边))) << 边;
  const QImage 程序16 = 图标.pixmap(16, 16).toImage();
  窗口_关于 关于(&w);
  窗口_登陆 登陆(&w);
  for (QWidget* 窗口 : std::initializer_list<QWidget*>{&w, &关于, &登陆})
    EXPECT_EQ(窗口->windowIcon().pixmap(16, 16).toImage(), 程序16) << 窗口->objectName().toStdString();
}

// ---- about window and contact item ----

using 关于窗口测试 = 皮肤测试;

TEST_F(关于窗口测试, 各种方式都关闭关于窗口且主窗口此间不受输入) {
  struct 情形 { const char* 名; std::function<void(窗口_关于*)> 关闭; };
  const 情形 表[] = {
      {"确  认", [](窗口_关于* d) { 点击(d->超级按钮1); }},
      {"回车", [](窗口_关于* d) {
         d->超级按钮1->setFocus();
         QTest::keyClick(d->超级按钮1, Qt::Key_Return);
       }},
      {"Esc", [](窗口_关于* d) { QTest::keyClick(d, Qt::Key_Escape); }},
      {"关闭框", [](窗口_关于* d) { d->windowHandle()->close(); }},
  };
  窗口_主 w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // Through the window system, where a modal window blocks the others.
  auto 点删除 = [&w] {
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {},
                      控件<QPushButton>(w, "按钮_删除")->mapTo(&w, 控件<QPushButton>(w, "按钮_删除")->rect().center()));
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    消息.记录.clear();
    bool 看过 = false;
    处理下一个模态窗口([&](QWidget* m) {
      auto* d = dynamic_cast<窗口_关于*>(m);
      ASSERT_NE(d, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
      看过 = true;
      EXPECT_EQ(d->windowTitle(), "关于");
      EXPECT_EQ(外形尺寸(d), QSize(415, 250));  // outer sizes, frame included
      const QRect 屏 = 屏幕可用区域();
      EXPECT_LE((QRect(d->frameGeometry().topLeft(), 外形尺寸(d)).center() - 屏.center()).manhattanLength(), 1);
      EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
      EXPECT_TRUE(d->windowFlags() & Qt::WindowCloseButtonHint);
      EXPECT_EQ(d->透明标签1->text(), "Tollvane");
      EXPECT_TRUE(d->透明标签1->font().bold());
      EXPECT_EQ(d->透明标签1->font().pixelSize(), 29);
      EXPECT_EQ(d->透明标签1->width(), d->width());
      EXPECT_TRUE(d->编辑框1->isReadOnly());
      EXPECT_EQ(d->编辑框1->toPlainText().split("\n\n").size(), 3);
      EXPECT_GE(d->编辑框1->y(), 250 / 4);
      const QImage 框图 = d->编辑框1->grab().toImage();
      EXPECT_EQ(最多的颜色(框图), QColor(Qt::white));
      bool 有红字 = false;
      for (int y = 0; y < 框图.height() && !有红字; ++y)
        for (int x = 0; x < 框图.width() && !有红字; ++x) 有红字 = QColor(框图.pixel(x, y)) == QColor(255, 0, 0);
      EXPECT_TRUE(有红字);
      EXPECT_EQ(d->超级按钮1->text(), "确  认");
      EXPECT_GT(d->超级按钮1->geometry().center().x(), 415 / 2);
      EXPECT_GT(d->超级按钮1->geometry().center().y(), 250 / 2);
      存截图(d, "about.png");
      点删除();  // blocked while the about window is up
      EXPECT_TRUE(消息.记录.isEmpty());
      c.关闭(d);
    });
    控件<QAction>(w, "菜单_关于")->trigger();  // returns once the about window is closed
    EXPECT_TRUE(看过);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    点删除();
    EXPECT_EQ(消息.文本们(), QStringList{"请您选择一条要进行删除的数据！"});
  }
}

class 失败的外壳 : public 假进程 {
 public:
  bool 打开地址(const QString& 地址) override {
    打开过.append(地址);
    return false;
  }
};

TEST_F(关于窗口测试, 对话地址每给一次就交给外壳一次) {
  const QString 地址 = "https://example.org/chat";
  失败的外壳 失败;
  for (假进程* 外壳 : {static_cast<假进程*>(&进程), static_cast<假进程*>(&失败)}) {
    设置进程端口(外壳);
    打开对话地址(地址);
    打开对话地址(地址);
    EXPECT_EQ(外壳->打开过, (QStringList{地址, 地址}));
    EXPECT_TRUE(外壳->启动过.isEmpty());
    EXPECT_TRUE(消息.记录.isEmpty());  // the outcome is not looked at
  }
}

// The chat address is a build setting; without one the item hands the shell nothing.
TEST_F(关于窗口测试, 没有对话地址时QQ对话什么也不交给外壳) {
  打开对话地址(QString());
  EXPECT_TRUE(进程.打开过.isEmpty());
  窗口_主 w;
  控件<QAction>(w, "菜单_QQ对话")->trigger();
  控件<QAction>(w, "菜单_QQ对话")->trigger();
  const QStringList 预期 = QQ对话地址.isEmpty() ? QStringList() : QStringList{QQ对话地址, QQ对话地址};
  EXPECT_EQ(进程.打开过, 预期);
  EXPECT_TRUE(进程.启动过.isEmpty());
  EXPECT_TRUE(消息.记录.isEmpty());
}

}  // namespace
