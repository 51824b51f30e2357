// The system stand-ins: paths, files and attributes, INI files in GBK.

#include <QFile>
#include <QStringDecoder>

#include "测试支持.h"

namespace {

class 系统测试 : public 程序目录夹具 {};

// Backslashes become '/', a doubled backslash becomes a single '/', and 可执行文件路径 also drops the
// .exe ending.
TEST_F(系统测试, 反斜杠路径成为本地路径) {
  EXPECT_EQ(本地路径(目录() + "\\ml.mdb"), 目录() + "/ml.mdb");
  EXPECT_EQ(本地路径("/opt/ledger\\\\ml.mdb"), "/opt/ledger/ml.mdb");
  EXPECT_EQ(本地路径(目录() + "\\back\\2024.ml"), 目录() + "/back/2024.ml");
  EXPECT_EQ(可执行文件路径("/opt/ledger\\Tollvane.exe"), "/opt/ledger/Tollvane");
  EXPECT_EQ(程序目录(), 目录());
}

// Copying and moving never replace an existing target. The second copy fails, and the move after a
// is rewritten fails too, leaving b with "one". Once b is deleted, the move goes through and a is
// gone.
TEST_F(系统测试, 文件操作不覆盖已有文件) {
  const QString a = 目录() + "\\a.txt", b = 目录() + "\\sub\\b.txt";
  ASSERT_TRUE(写到文件(a, "one"));
  EXPECT_TRUE(创建目录(目录() + "\\sub"));
  EXPECT_TRUE(目录是否存在(目录() + "\\sub"));
  EXPECT_TRUE(复制文件(a, b));
  EXPECT_FALSE(复制文件(a, b));
  ASSERT_TRUE(写到文件(a, "two"));
  EXPECT_FALSE(移动文件(a, b));
  QFile f(本地路径(b));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "one");
  EXPECT_TRUE(删除文件(b));
  EXPECT_TRUE(移动文件(a, b));
  EXPECT_FALSE(文件是否存在(a));
  EXPECT_TRUE(文件是否存在(b));
}

// Attributes are bit sums that read back exactly as set, such as 2+4+32 = 38 and 1+32 = 33.
// Setting 0 clears them all. A missing file reads as -1 and cannot be set.
TEST_F(系统测试, 文件属性及其和) {
  const QString p = 目录() + "\\f";
  ASSERT_TRUE(写到文件(p, "x"));
  EXPECT_EQ(取文件属性(p), 32);  // an ordinary file carries archive
  for (int a : {1, 2, 4, 32, 2 + 4 + 32, 1 + 32, 0}) {
    EXPECT_TRUE(置文件属性(p, a));
    EXPECT_EQ(取文件属性(p), a);
  }
  EXPECT_EQ(取文件属性(目录() + "\\none"), -1);
  EXPECT_FALSE(置文件属性(目录() + "\\none", 2));
}

// Reading from a file that does not exist gives empty text. Writing into a file whose attributes
// are 38 keeps them, and a missing key or section reads as empty.
TEST_F(系统测试, 配置文件是GBK且写入保留属性) {
  const QString p = 目录() + "\\1021.ini";
  EXPECT_EQ(读配置项(p, "系统配置", "默认显示方式1"), "");  // no file
  ASSERT_TRUE(写配置项(p, "系统配置", "默认显示方式1", "1"));
  ASSERT_TRUE(置文件属性(p, 38));
  ASSERT_TRUE(写配置项(p, "系统配置", "默认显示方式2", "0"));
  EXPECT_EQ(取文件属性(p), 38);
  EXPECT_EQ(读配置项(p, "系统配置", "默认显示方式1"), "1");
  EXPECT_EQ(读配置项(p, "系统配置", "默认显示方式2"), "0");
  EXPECT_EQ(读配置项(p, "系统配置", "无此键"), "");
  EXPECT_EQ(读配置项(p, "无此节", "默认显示方式1"), "");

  QFile f(本地路径(p));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray 字节 = f.readAll();
  EXPECT_TRUE(字节.contains(QByteArray("\xcf\xb5\xcd\xb3\xc5\xe4\xd6\xc3")));  // 系统配置 in GBK
  // Decoding the whole file as GBK gives back the key text.
  QStringDecoder gbk("GBK");
  EXPECT_TRUE(QString(gbk.decode(字节)).contains("默认显示方式2"));

  // A read-only file is not written.
  ASSERT_TRUE(置文件属性(p, 33));
  EXPECT_FALSE(写配置项(p, "系统配置", "默认显示方式1", "0"));
  EXPECT_EQ(读配置项(p, "系统配置", "默认显示方式1"), "1");
}

TEST_F(系统测试, 时钟可以固定) {
  置今天(2024, 2, 29, 8, 30);
  EXPECT_EQ(取现行时间(), QDateTime(QDate(2024, 2, 29), QTime(8, 30)));
  // An invalid QDateTime releases the fixed clock, after which 取现行时间 follows the system clock to
  // within two seconds.
  设置固定时间(QDateTime());
  EXPECT_LE(qAbs(取现行时间().secsTo(QDateTime::currentDateTime())), 2);
}

}  // namespace

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

TEST(消息框, Qt实现的图标按钮和回答) {
  // A null port switches 信息框 to the Qt boxes. Each row maps a style to an icon and buttons: 0
  // none, 16 critical, 48 warning, 64 information, 36 a yes/no question, 33 an ok/cancel question.
  设置消息框端口(nullptr);
  struct 情形 { int 风格; QMessageBox::Icon 图标; QMessageBox::StandardButtons 按钮; QMessageBox::StandardButton 点击; int 回答; QStringList 按钮文本; };
  // The buttons read as on a Chinese desktop: Qt's translation is loaded at start.
  const 情形 表[] = {
      {0, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, 按钮_确认, {"确定"}},
      {16, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, 按钮_确认, {"确定"}},
      {48, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, 按钮_确认, {"确定"}},
      {64, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, 按钮_确认, {"确定"}},
      {36, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 按钮_否, {"是(&Y)", "否(&N)"}},
      {36, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 按钮_是, {"是(&Y)", "否(&N)"}},
      {33, QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, 按钮_取消, {"确定", "取消"}},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.风格);
    QMessageBox::Icon 图标 = QMessageBox::NoIcon;
    QMessageBox::StandardButtons 按钮;
    QString 文本, 标题;
    QStringList 按钮文本;
    // 信息框 blocks in the modal box's loop. The 20 ms timer runs inside that loop, records what the
    // box shows, then clicks one button so the call returns its answer.
    QTimer::singleShot(20, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      图标 = box->icon();
      按钮 = box->standardButtons();
      文本 = box->text();
      标题 = box->windowTitle();
      // Buttons are read in a fixed order, so the texts are listed in that order.
      for (QMessageBox::StandardButton b : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        if (box->button(b)) 按钮文本 << box->button(b)->text();
      box->button(c.点击)->click();
    });
    EXPECT_EQ(信息框("已完成恢复！", c.风格, "成功！"), c.回答);
    EXPECT_EQ(图标, c.图标);
    EXPECT_EQ(按钮, c.按钮);
    EXPECT_EQ(文本, "已完成恢复！");
    EXPECT_EQ(标题, "成功！");
    EXPECT_EQ(按钮文本, c.按钮文本);
  }
}

// "备份文件|*.ml" becomes the single Qt filter "备份文件 (*.ml)". The type column, index 2, shows that
// filter's name for the backup, and rejecting the dialog returns empty text.
TEST(文件对话框, 恢复的打开对话框只列备份文件并以中文名称其类型) {
  设置文件对话框端口(nullptr);
  QTemporaryDir 目录;
  ASSERT_TRUE(写到文件(目录.path() + "/2024-03-01_10-00-00.ml", "backup"));
  QString 标题, 类型;
  QStringList 过滤器们;
  QTimer::singleShot(20, [&] {
    auto* 框 = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(框, nullptr);
    标题 = 框->windowTitle();
    过滤器们 = 框->nameFilters();
    auto* 模型 = 框->findChild<QFileSystemModel*>();
    ASSERT_NE(模型, nullptr);
    // The type column, as the dialog lists the backup.
    const QModelIndex 项 = 模型->index(目录.path() + "/2024-03-01_10-00-00.ml", 2);
    类型 = 模型->data(项).toString();
    框->reject();
  });
  const QString 结果 = 打开文件对话框("选择已有的备份文件", "备份文件|*.ml", 目录.path());
  EXPECT_TRUE(结果.isEmpty());
  EXPECT_EQ(标题, "选择已有的备份文件");
  EXPECT_EQ(过滤器们, QStringList{"备份文件 (*.ml)"});
  EXPECT_EQ(类型, "备份文件");
}

// The save dialog starts with the given path selected, in save mode, with DontConfirmOverwrite
// set.
TEST(文件对话框, Qt实现的保存对话框从给的路径开始且不自己问替换) {
  设置文件对话框端口(nullptr);
  QTemporaryDir 目录;
  ASSERT_TRUE(写到文件(目录.path() + "/已有.pdf", "old"));
  QString 标题, 选中;
  QStringList 按钮;
  bool 保存方式 = false, 不问替换 = false;
  QTimer::singleShot(20, [&] {
    auto* 框 = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(框, nullptr);
    标题 = 框->windowTitle();
    选中 = 框->selectedFiles().value(0);
    保存方式 = 框->acceptMode() == QFileDialog::AcceptSave;
    不问替换 = 框->testOption(QFileDialog::DontConfirmOverwrite);
    for (QAbstractButton* b : 框->findChildren<QAbstractButton*>())
      if (b->isVisible() && !b->text().isEmpty()) 按钮 << b->text();
    // Typed into the name box, as a person does: selectFile() leaves the box
    // alone once it has the focus, which it may or may not have by now.
    EXPECT_TRUE(QTest::qWaitForWindowActive(框));
    auto* 名框 = 框->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(名框, nullptr);
    名框->setText("已有");
    static_cast<QDialog*>(框)->accept();  // as the save button does
  });
  const QString 结果 = 保存文件对话框("另存为 PDF", "PDF 文件|*.pdf", 目录.path() + "/五日报表_2024-03-01_2024-03-31.pdf");
  EXPECT_EQ(标题, "另存为 PDF");
  EXPECT_EQ(选中, 目录.path() + "/五日报表_2024-03-01_2024-03-31.pdf");
  EXPECT_TRUE(保存方式);
  EXPECT_TRUE(不问替换);  // the caller asks, after adding the suffix
  // Qt's own buttons in Chinese.
  EXPECT_TRUE(按钮.contains("取消")) << 按钮.join('|').toStdString();
  EXPECT_FALSE(按钮.contains("Cancel"));
  // The typed name comes back as typed, with no .pdf added.
  EXPECT_EQ(结果, 目录.path() + "/已有");
}

}  // namespace
