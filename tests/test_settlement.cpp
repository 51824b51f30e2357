// The settlement-mode settings window, 1021.ini and the self-restart.

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringEncoder>

#include "ledger_helpers.h"
#include "maintenance/默认显示方式.h"
#include "maintenance/重启程序.h"
#include "app/全局状态.h"
#include "主窗口控件.h"

using namespace 账本测试;

namespace {

class 设置测试 : public 程序目录夹具 {
 protected:
  QString 配置() const { return 目录() + "\\1021.ini"; }
  void 写原样(const QString& 内容) {
    QStringEncoder gbk("GBK");
    ASSERT_TRUE(写到文件(配置(), gbk.encode(内容)));
  }
};

TEST_F(设置测试, 窗口的样子) {
  窗口_设置默认显示方式 d;
  d.show();
  EXPECT_EQ(d.windowTitle(), "设置默认显示方式");
  EXPECT_EQ(d.minimumSize(), d.maximumSize());
  EXPECT_EQ(d.标签1->text(), "\n注意：您在这里做的更改，将在本系统重启后，成为\n\n      数据的默认显示模式。");
  EXPECT_EQ(d.单选框_25号结算->text(), "25号结算");
  EXPECT_EQ(d.单选框_月末结算->text(), "月末结算");
  EXPECT_EQ(d.按钮_设置为系统默认->text(), "设置为系统默认");
  for (QRadioButton* r : {d.单选框_25号结算, d.单选框_月末结算}) {
    EXPECT_TRUE(r->font().bold());
    EXPECT_TRUE(r->isEnabled());
    EXPECT_FALSE(r->isChecked());  // no 1021.ini
  }
  auto* 组 = qobject_cast<QGroupBox*>(d.单选框_25号结算->parentWidget());
  ASSERT_NE(组, nullptr);
  EXPECT_EQ(d.单选框_月末结算->parentWidget(), 组);
  EXPECT_EQ(组->title(), "");
  EXPECT_LT(d.单选框_25号结算->x(), d.单选框_月末结算->x());
  EXPECT_LE(d.标签1->geometry().bottom(), 组->y());
  EXPECT_GE(d.按钮_设置为系统默认->y(), 组->geometry().bottom());
  EXPECT_GT(d.按钮_设置为系统默认->x(), d.width() / 2);

  // A click selects one mode, and only one.
  点击(d.单选框_25号结算);
  点击(d.单选框_月末结算);
  EXPECT_FALSE(d.单选框_25号结算->isChecked());
  EXPECT_TRUE(d.单选框_月末结算->isChecked());

  // Esc closes it and writes nothing.
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
  EXPECT_FALSE(文件是否存在(配置()));
  EXPECT_TRUE(消息.记录.isEmpty());
}

TEST_F(设置测试, 读取时只认恰好为1的键) {
  struct 情形 { const char* 名; const char* 内容; bool 二十五号, 月末; };
  const 情形 表[] = {
      {"missing file", nullptr, false, false},
      {"1 and 0", "[系统配置]\r\n默认显示方式1=1\r\n默认显示方式2=0\r\n", true, false},
      {"0 and 1", "[系统配置]\r\n默认显示方式1=0\r\n默认显示方式2=1\r\n", false, true},
      {"only key 2", "[系统配置]\r\n默认显示方式2=1\r\n", false, true},
      {"1 and 1: the mode in force", "[系统配置]\r\n默认显示方式1=1\r\n默认显示方式2=1\r\n", true, false},
      {"01 and 1.0", "[系统配置]\r\n默认显示方式1=01\r\n默认显示方式2=1.0\r\n", false, false},
      {"blanks around 1", "[系统配置]\r\n默认显示方式1 =  1  \r\n默认显示方式2=0\r\n", true, false},
      {"0 and 0", "[系统配置]\r\n默认显示方式1=0\r\n默认显示方式2=0\r\n", false, false},
      {"other section", "[其它]\r\n默认显示方式1=1\r\n", false, false},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    QFile::remove(本地路径(配置()));
    if (c.内容) {
      写原样(QString::fromUtf8(c.内容));
      ASSERT_TRUE(置文件属性(配置(), 33));
    }
    窗口_设置默认显示方式 d;
    EXPECT_EQ(d.单选框_25号结算->isChecked(), c.二十五号);
    EXPECT_EQ(d.单选框_月末结算->isChecked(), c.月末);
    EXPECT_TRUE(d.单选框_25号结算->isEnabled());
    EXPECT_TRUE(d.单选框_月末结算->isEnabled());
    if (c.内容) { EXPECT_EQ(取文件属性(配置()), 33); }  // reading leaves the attributes
  }
  EXPECT_TRUE(消息.记录.isEmpty());
}

TEST_F(设置测试, 写不进时提示设置失败且不重启) {
  写配置("1", "0");
  ASSERT_TRUE(置文件属性(配置(), 33));
  窗口_设置默认显示方式 d;
  d.show();
  点击(d.单选框_月末结算);
  // Enter on a radio button presses nothing: the window has no default button.
  QTest::keyClick(d.单选框_月末结算, Qt::Key_Return);
  EXPECT_TRUE(消息.记录.isEmpty());
  点击(d.按钮_设置为系统默认);
  EXPECT_EQ(消息.记录, (QList<消息记录>{{"设置失败！", 48, "失败"}}));
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(进程.启动过.isEmpty());
  EXPECT_EQ(读配置项(配置(), "系统配置", "默认显示方式1"), "1");
  EXPECT_EQ(读配置项(配置(), "系统配置", "默认显示方式2"), "0");
  EXPECT_EQ(取文件属性(配置()), 33);

  // Enter on the focused button saves as a click does (and fails the same way here).
  for (auto k : {Qt::Key_Return, Qt::Key_Enter}) {
    消息.记录.clear();
    d.按钮_设置为系统默认->setFocus();
    QTest::keyClick(d.按钮_设置为系统默认, k, k == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_EQ(消息.文本们(), QStringList{"设置失败！"});
  }
}

TEST_F(设置测试, 磁盘写不满时提示设置失败且不重启) {
  写配置("1", "0");
  ASSERT_TRUE(置文件属性(配置(), 38));
  const QByteArray 之前 = 读文件(本地路径(配置()));
  ASSERT_FALSE(之前.isEmpty());
  // In a child whose files may not grow past a few bytes, as on a full disk:
  // the save must end in "设置失败！" with the window open and no restart.
  const pid_t 子 = fork();
  ASSERT_GE(子, 0);
  if (子 == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit 限 = {8, 8};
    if (setrlimit(RLIMIT_FSIZE, &限) != 0) std::_Exit(20);
    窗口_设置默认显示方式 d;
    d.show();
    点击(d.单选框_月末结算);
    点击(d.按钮_设置为系统默认);
    const bool 对 = 消息.文本们() == QStringList{"设置失败！"} && 消息.记录[0].风格 == 48 && d.isVisible() &&
                    进程.启动过.isEmpty();
    std::_Exit(对 ? 10 : 11);
  }
  int 状态 = 0;
  ASSERT_EQ(waitpid(子, &状态, 0), 子);
  ASSERT_TRUE(WIFEXITED(状态));
  EXPECT_EQ(WEXITSTATUS(状态), 10);  // 0 would be the restart
  // The file is as it was, attributes too, and no half-written file is left.
  EXPECT_EQ(读文件(本地路径(配置())), 之前);
  EXPECT_EQ(取文件属性(配置()), 38);
  EXPECT_EQ(QDir(目录()).entryList({"1021.ini*"}, QDir::Files | QDir::Hidden), QStringList{"1021.ini"});
}

TEST_F(设置测试, 菜单打开模态的设置窗口) {
  写配置("0", "1");
  打开数据库();
  窗口_主 w;
  w.show();
  bool 模态 = false, 月末选中 = false;
  处理下一个模态窗口([&](QWidget* m) {
    auto* d = dynamic_cast<窗口_设置默认显示方式*>(m);
    ASSERT_NE(d, nullptr);
    模态 = d->isModal();
    月末选中 = d->单选框_月末结算->isChecked() && !d->单选框_25号结算->isChecked();
    点击(d->单选框_25号结算);
    QTest::keyClick(d, Qt::Key_Escape);  // closed without a save
  });
  控件<QAction>(w, "菜单_设置系统默认显示方式")->trigger();
  EXPECT_TRUE(模态);
  EXPECT_TRUE(月末选中);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(读配置项(配置(), "系统配置", "默认显示方式1"), "0");
  EXPECT_EQ(读配置项(配置(), "系统配置", "默认显示方式2"), "1");
  EXPECT_TRUE(消息.记录.isEmpty());
}

// ---- saving, which restarts the program ----

// In the dying child, stderr is what the parent can read: each step leaves a line.
void 留言(const QString& 行) {
  std::fprintf(stderr, "%s\n", 行.toUtf8().constData());
  std::fflush(stderr);
}

void 留下配置(const 消息记录& m) {
  const QString 路径 = 程序目录() + "\\1021.ini";
  QFile f(本地路径(路径));
  const QByteArray 字节 = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  auto 含 = [&字节](const QString& t) {
    QStringEncoder gbk("GBK");
    return 字节.contains(QByteArray(gbk.encode(t)));
  };
  const bool 是GBK = 含("[系统配置]") && 含("默认显示方式1") && 含("默认显示方式2");
  留言(QString("MSG %1 %2 %3").arg(m.风格).arg(m.标题, m.文本));
  if (m.风格 != 64) return;
  留言(QString("INI %1 %2 attr=%3 %4")
           .arg(读配置项(路径, "系统配置", "默认显示方式1"), 读配置项(路径, "系统配置", "默认显示方式2"))
           .arg(取文件属性(路径))
           .arg(是GBK ? "gbk" : "not-gbk"));
}

// Stands for the new process: reports what it was asked to start, then shows
// what a fresh main window's default view lists from the file just written.
class 重启观察 : public 进程端口 {
 public:
  bool 启动(const QString& 路径) override {
    留言(QString("START %1 %2")
             .arg(路径 == 程序目录() + "\\Tollvane.exe" ? "Tollvane.exe" : 路径)
             .arg(可执行文件路径(路径) == 程序目录() + "/Tollvane" ? "native" : 可执行文件路径(路径)));
    窗口_主 新;
    新.设置数据列表表头();
    新.刷新默认显示();
    留言("GRID " + 网格日期(新).join(' '));
    return true;
  }
  bool 打开地址(const QString&) override { return true; }
};

class 设置死亡测试 : public 设置测试 {
 protected:
  void SetUp() override {
    设置测试::SetUp();
    打开数据库();
    for (const char* d : {"2024-02-26", "2024-03-01", "2024-03-31"})
      ASSERT_TRUE(存入一天(库, d, QStringList(17, "1")));
  }
  void 观察保存() {
    消息.显示时 = 留下配置;
    设置进程端口(&观察);
  }
  // The settings window with 月末结算 chosen and saved; the save restarts.
  static void 存为月末结算() {
    窗口_设置默认显示方式 d;
    d.show();
    点击(d.单选框_月末结算);
    点击(d.按钮_设置为系统默认);
    留言("AFTER");
  }
  重启观察 观察;
};

const char* const 成功 = "MSG 64 成功 设置成功，设置将在重新启动本系统后生效！\n";
// What 存为月末结算 leaves behind over a file that held 25号结算.
const std::string 存为月末结算后 =
    std::string(成功) + "INI 0 1 attr=38 gbk\nSTART Tollvane.exe native\nGRID 2024-03-01 2024-03-31\n$";

TEST_F(设置死亡测试, 保存写两个键后重启) {
  写配置("1", "0");
  ASSERT_TRUE(置文件属性(配置(), 38));
  EXPECT_EXIT(
      {
        观察保存();
        存为月末结算();
        std::_Exit(9);
      },
      ::testing::ExitedWithCode(0), 存为月末结算后);

  // Nothing changed: written again as it was, and restarted all the same.
  EXPECT_EXIT(
      {
        观察保存();
        窗口_设置默认显示方式 d;
        点击(d.按钮_设置为系统默认);
        std::_Exit(9);
      },
      ::testing::ExitedWithCode(0),
      std::string(成功) + "INI 1 0 attr=38 gbk\nSTART Tollvane.exe native\nGRID 2024-02-26 2024-03-01\n$");
}

// The disk fills up at any byte of the save: either the file is as it was
// and "设置失败！" says so, or both keys are written and the program restarts.
TEST_F(设置死亡测试, 满盘时文件一字不变或两个键都已写好) {
  写配置("1", "0");
  ASSERT_TRUE(置文件属性(配置(), 38));
  const QByteArray 之前 = 读文件(本地路径(配置()));
  ASSERT_FALSE(之前.isEmpty());
  const qint64 全长 = 之前.size();  // the saved file is as long: one digit per key
  struct 情形 { qint64 限额; bool 写得下; };
  const 情形 表[] = {{0, false}, {1, false}, {全长 / 2, false}, {全长 - 1, false}, {全长, true}, {全长 + 1, true}};
  for (const auto& c : 表) {
    SCOPED_TRACE(c.限额);
    if (c.写得下) {
      EXPECT_EXIT(
          {
            观察保存();
            设置整体写入限额(c.限额);
            存为月末结算();
            std::_Exit(9);
          },
          ::testing::ExitedWithCode(0), 存为月末结算后);
      continue;
    }
    消息.记录.clear();
    设置整体写入限额(c.限额);
    窗口_设置默认显示方式 d;
    d.show();
    点击(d.单选框_月末结算);
    点击(d.按钮_设置为系统默认);
    设置整体写入限额(-1);
    EXPECT_EQ(消息.记录, (QList<消息记录>{{"设置失败！", 48, "失败"}}));
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(进程.启动过.isEmpty());
    EXPECT_EQ(读文件(本地路径(配置())), 之前);
    EXPECT_EQ(取文件属性(配置()), 38);
    EXPECT_EQ(QDir(目录()).entryList({"1021.ini*"}, QDir::Files | QDir::Hidden), QStringList{"1021.ini"});
  }
}

TEST_F(设置死亡测试, 没有文件时保存创建它) {
  // Neither radio selected: both keys "0", and the next start complains again.
  EXPECT_EXIT(
      {
        观察保存();
        // The new copy's settings window: closed without a save.
        处理下一个模态窗口([](QWidget* m) { QTest::keyClick(m, Qt::Key_Escape); });
        窗口_设置默认显示方式 d;
        点击(d.按钮_设置为系统默认);
        std::_Exit(9);
      },
      ::testing::ExitedWithCode(0),
      std::string(成功) +
          "INI 0 0 attr=32 gbk\nSTART Tollvane.exe native\n"
          "MSG 16 警告 系统文件配置错误，请重新设置系统的默认显示方式,\nGRID \n$");
}

TEST_F(设置死亡测试, 默认显示因文件丢失打开设置窗口并在保存后重启) {
  窗口_主 w;
  w.show();
  w.设置数据列表表头();
  EXPECT_EXIT(
      {
        观察保存();
        消息.显示时 = [](const 消息记录& m) {
          if (m.风格 == 16) 留言("WARN " + m.文本);
          else 留下配置(m);
        };
        处理下一个模态窗口([](QWidget* m) {
          auto* d = dynamic_cast<窗口_设置默认显示方式*>(m);
          if (!d) std::_Exit(7);
          点击(d->单选框_25号结算);
          点击(d->按钮_设置为系统默认);
        });
        w.刷新默认显示();
        std::_Exit(9);
      },
      ::testing::ExitedWithCode(0),
      "WARN 系统文件丢失，请重新设置系统的默认显示方式！\n" + std::string(成功) +
          "INI 1 0 attr=32 gbk\nSTART Tollvane.exe native\nGRID 2024-02-26 2024-03-01\n$");
}

TEST_F(设置死亡测试, 重启真的启动程序而不等它) {
  // The child writes into the parent's folder, named through the environment.
  if (qEnvironmentVariableIsEmpty("TOLLVANE_TEST_RESTART_DIR")) qputenv("TOLLVANE_TEST_RESTART_DIR", 目录().toUtf8());
  const QString 夹 = qEnvironmentVariable("TOLLVANE_TEST_RESTART_DIR");
  // The started program watches, for up to three seconds, whether the one that
  // started it ends; one that waited for it would still be running then.
  QFile f(夹 + "/Tollvane");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("#!/bin/sh\nr=running\n"
          "for i in $(seq 60); do\n"
          "  state=$(cut -d' ' -f3 /proc/$TOLLVANE_TEST_STARTER/stat 2>/dev/null)\n"
          "  case \"$state\" in \"\"|Z) r=ended; break;; esac\n"
          "  sleep 0.05\n"
          "done\n"
          "echo $r > \"$(dirname \"$0\")/started\"\n");
  f.close();
  ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  EXPECT_EXIT(
      {
        qputenv("TOLLVANE_TEST_STARTER", QByteArray::number(QCoreApplication::applicationPid()));
        设置程序目录(夹);
        设置进程端口(nullptr);
        重启程序();
      },
      ::testing::ExitedWithCode(0), "");
  qunsetenv("TOLLVANE_TEST_RESTART_DIR");
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(夹 + "/started"), 5000);
  QFile 结果(夹 + "/started");
  ASSERT_TRUE(结果.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(结果.readAll().trimmed()), "ended");
}

}  // namespace
