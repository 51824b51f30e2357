// Backup, restore and clearing of ml.mdb.

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTreeWidget>
#include <unistd.h>
#include <sqlite3.h>

#include "maintenance/数据库维护.h"
#include "app/全局状态.h"
#include "shell/窗口_主.h"
#include "tools/新建数据库.h"
#include "测试支持.h"
#include "故障文件系统.h"
#include "platform/system/设置.h"
#include "主窗口控件.h"

namespace {

// The three dialogue texts are compared whole against recorded messages.
const QString 问恢复 = "恢复数据之前，请先备份当前数据，请问你备份了吗？";
const QString 问清空 = "请注意：数据清空后将无法再恢复，您确定真要清空当前数据库的数据吗？";
const QString 清空成功 = "目前，系统已经将您数据库中的所有数据，全部清空！您现在可以向里面输入新的数据了！";

// The day rows as "date:挂号" texts, in date order.
QStringList 读日子(数据库连接& 库) {
  QStringList r;
  // The date bounds admit every stored day; each entry has the form "date:挂号", e.g.
  // "2024-03-01:11".
  记录集 集 = 库.执行查询("select * from [项目数据] where [日期]>=#1900-1-1# and [日期]<=#2999-12-31#order by [日期]");
  集.移到首记录();
  while (!集.已到末尾()) {
    r << 字段转文本(集.读取字段("日期")) + ":" + 读取文本字段(集, "挂号");
    集.移到下一条();
  }
  集.关闭记录集();
  return r;
}

int 行数(数据库连接& 库, const QString& 表) {
  记录集 集 = 库.执行查询("select * from [" + 表 + "]");
  // The count comes from the record set, which is closed before returning.
  const int n = 集.行数();
  集.关闭记录集();
  return n;
}

// What the engine's full check says of a file (read-only, with the key).
QString 完整性(const QString& 路径) {
  // A file that does not open with the program's key yields "cannot open"; otherwise the
  // integrity_check rows are joined with "; ", so a sound file gives exactly "ok".
  数据库连接 库;
  if (!库.只读打开(路径, 数据库密码())) return "cannot open";
  记录集 集 = 库.执行查询("pragma integrity_check");
  QStringList r;
  集.移到首记录();
  while (!集.已到末尾()) {
    r << 字段转文本(集.读取字段("integrity_check"));
    集.移到下一条();
  }
  // A refused query adds "refused" after any rows read.
  if (集.被拒绝()) r << "refused";
  return r.join("; ");
}

// Flips one bit in the middle of the root page of 表 (a data page).
void 翻转一页(const QString& 文件, const QString& 表) {
  int 根页 = 0, 页大小 = 0;
  {
    数据库连接 读;
    ASSERT_TRUE(读.只读打开(文件, 数据库密码()));
    记录集 集 = 读.执行查询("select rootpage from sqlite_master where name='" + 表 + "'");
    根页 = int(集.读取字段("rootpage").值.toLongLong());
    记录集 页 = 读.执行查询("pragma page_size");
    页大小 = int(页.读取字段("page_size").值.toLongLong());
  }
  // Page 1 holds the schema, so a table's root page is at least 2.
  ASSERT_GT(根页, 1);
  ASSERT_GT(页大小, 0);
  QByteArray 字节 = 读文件(文件);
  // Pages are numbered from 1: with root page 3 and 4096-byte pages the byte is 2*4096+2048 =
  // 10240.
  const qint64 位置 = qint64(根页 - 1) * 页大小 + 页大小 / 2;
  ASSERT_LT(位置, 字节.size());
  // XOR with 0x01 flips the lowest bit of that byte.
  字节[位置] = char(字节[位置] ^ 0x01);
  QFile f(文件);
  // WriteOnly truncates and rewrites the same file rather than creating a new one.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));  // in place
  ASSERT_EQ(f.write(字节), 字节.size());
}

// A second connection on the book, as a second copy of the program holds it.
// Its cache is tiny, so a large change spills into the file before commit.
class 另一写者 {
 public:
  explicit 另一写者(const QString& 路径) {
    const QByteArray p = 路径.toUtf8(), 键 = 数据库密码().toUtf8();
    // The file is opened read-write without create, the key applied and the cache cut to two
    // pages; any failure closes the handle and leaves it null.
    if (sqlite3_open_v2(p.constData(), &库, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_key(库, 键.constData(), 键.size()) != SQLITE_OK || !执行("pragma cache_size=2")) {
      sqlite3_close(库);
      库 = nullptr;
    }
  }
  // sqlite3_close accepts a null handle as a no-op, so a failed open needs no special case.
  ~另一写者() { sqlite3_close(库); }
  // With no handle every statement reports failure.
  bool 执行(const char* sql) { return 库 && sqlite3_exec(库, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  sqlite3* 库 = nullptr;
};

class 数据库维护测试 : public 程序目录夹具 {
 protected:
  void SetUp() override {
    程序目录夹具::SetUp();
    写配置("1", "0");
    // The fixed date also sets the name a backup gets.
    置今天(2024, 3, 10);
    打开数据库();
    // Three days with 挂号 11, 12 and 13, plus one 单位名称 row, are what a restored book must hold.
    ASSERT_TRUE(存入一天(库, "2024-03-01", {"11"}));
    ASSERT_TRUE(存入一天(库, "2024-03-02", {"12"}));
    ASSERT_TRUE(存入一天(库, "2024-03-03", {"13"}));
    ASSERT_TRUE(库.执行语句("insert into [单位名称] ([单位名称]) values ('城关卫生院')"));
  }
  QString 路径(const QString& 相对) const { return 目录() + "/" + 相对; }
  // Names of the files in back, sorted by name.
  QStringList 备份文件们() const { return QDir(路径("back")).entryList(QDir::Files, QDir::Name); }
  // Restores 备份 from the menu, with the main window up, as a user picks it.
  void 从备份恢复(const QString& 备份) {
    消息.记录.clear();
    文件对话框.下一个文件 = 备份;
    // A main window exists during the restore, as when the menu is used.
    窗口_主 主;
    恢复数据库();
  }
  void 检查消息(int i, const QString& 文本, int 风格, const QString& 标题) {
    // The index is asserted first so a short record list fails cleanly instead of reading past its
    // end.
    ASSERT_LT(i, 消息.记录.size());
    EXPECT_EQ(消息.记录[i].文本, 文本);
    EXPECT_EQ(消息.记录[i].风格, 风格);
    EXPECT_EQ(消息.记录[i].标题, 标题);
  }
  // Ten years of days before the fixture's three: 3653 rows in all.
  void 加满十年() {
    // The recursive query yields x from 0 to 3649, 3650 days from 2014-03-01, each with 挂号 "5".
    ASSERT_TRUE(库.执行语句(
        "insert into [项目数据] ([日期],[挂号]) select date('2014-03-01', '+' || x || ' days'), '5' from "
        "(with recursive c(x) as (select 0 union all select x + 1 from c where x < 3649) select x from c)"));
    ASSERT_EQ(行数(库, "项目数据"), 3653);
  }
  // What a copy of the program killed in the middle of a clear leaves: the
  // file with uncommitted pages in it and the hot journal beside it.
  void 留下被杀的清空() {
    // The hash before the clear shows later that the uncommitted delete really reached the file.
    const QByteArray 之前 = 文件摘要(库文件());
    QByteArray 库字节, 日志字节;
    {
      另一写者 写者(库文件());
      // With a two-page cache, deleting thousands of rows spills pages into the file before
      // commit.
      ASSERT_TRUE(写者.执行("begin"));
      ASSERT_TRUE(写者.执行("delete from [项目数据]"));
      库字节 = 读文件(库文件());
      日志字节 = 读文件(库文件() + "-journal");
      // The rollback restores the file; the mid-transaction bytes copied above are then written
      // back by hand.
      ASSERT_TRUE(写者.执行("rollback"));
    }
    ASSERT_NE(文件摘要(库文件()), QByteArray());
    ASSERT_FALSE(日志字节.isEmpty());
    ASSERT_NE(QCryptographicHash::hash(库字节, QCryptographicHash::Sha256), 之前);  // the clear reached the file
    QFile 库f(库文件());
    ASSERT_TRUE(库f.open(QIODevice::WriteOnly));  // in place: the open connection keeps its file
    ASSERT_EQ(库f.write(库字节), 库字节.size());
    库f.close();
    // The journal is recreated beside the file, making it a hot journal.
    ASSERT_TRUE(写到文件(库文件() + "-journal", 日志字节));
  }
  // A book of ours at 路径 holding the fixture's days and one more.
  void 另一本书(const QString& 路径, const QString& 日子, const QString& 挂号) {
    QFile::remove(路径);
    // The copy starts from a fresh book of the program, then one day is added.
    ASSERT_TRUE(复制新数据库(路径));
    数据库连接 书;
    ASSERT_TRUE(书.打开数据库(路径, 数据库密码()));
    ASSERT_TRUE(存入一天(书, 日子, {挂号}));
  }
  // What a copy of the program killed while it wrote a new book at 路径
  // leaves: part of the pages and the hot journal beside them.
  void 留下写了一半的新库(const QString& 路径) {
    QByteArray 库字节, 日志字节;
    // Creating the table first makes the file exist with its opening pages.
    ASSERT_TRUE(建别的库(路径, "create table [试] ([x] TEXT)"));  // the file exists, with its first pages
    {
      另一写者 写者(路径);
      ASSERT_NE(写者.库, nullptr);
      ASSERT_TRUE(写者.执行("begin"));
      // Four hundred rows of 600 hex characters each overflow the two-page cache, so pages spill
      // into the file mid-transaction.
      ASSERT_TRUE(写者.执行("insert into [试] select hex(randomblob(300)) from "
                            "(with recursive c(n) as (select 1 union all select n + 1 from c where n < 400) select n from c)"));
      库字节 = 读文件(路径);
      日志字节 = 读文件(路径 + "-journal");
      ASSERT_TRUE(写者.执行("rollback"));
    }
    ASSERT_FALSE(日志字节.isEmpty());
    // The journal is written before the file, the order a crashed writer leaves.
    ASSERT_TRUE(写到文件(路径 + "-journal", 日志字节));
    QFile f(路径);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(库字节), 库字节.size());
  }
  // A main window whose grid shows the current period (it runs on 库).
  void 准备主窗口(窗口_主& 主) {
    主.设置数据列表表头();
    主.刷新默认显示();
    ASSERT_EQ(控件<列表框>(主, "超级列表框_数据显示")->topLevelItemCount(), 3);
  }
};

TEST_F(数据库维护测试, 备份是整份可用同一密码打开的文件) {
  // A rollback journal: with no write in progress the file alone holds every row.
  记录集 模式 = 库.执行查询("pragma journal_mode");
  // The journal mode must be "delete", so with no write in progress the file alone holds every
  // row.
  EXPECT_EQ(读取文本字段(模式, "journal_mode").toLower(), "delete");
  模式.关闭记录集();

  窗口_主 主;
  // One backup comes from the menu, a second from a direct call one second later, so the two get
  // different names.
  控件<QAction>(主, "菜单_数据备份")->trigger();
  设置固定时间(取现行时间().addSecs(1));
  备份数据库();
  ASSERT_EQ(消息.记录.size(), 2);
  检查消息(0, "备份成功！", 64, "Ok!");
  检查消息(1, "备份成功！", 64, "Ok!");

  const QStringList 文件们 = 备份文件们();
  ASSERT_EQ(文件们.size(), 2);  // a second apart, two names
  for (const QString& 名 : 文件们) {
    EXPECT_TRUE(名.endsWith(".ml")) << 名.toStdString();
    // A name must contain none of these characters, space included.
    for (QChar c : QStringLiteral("\\/:*?\"<>| ")) EXPECT_FALSE(名.contains(c)) << 名.toStdString();
    EXPECT_EQ(完整性(路径("back/" + 名)), "ok");
    数据库连接 备份;
    ASSERT_TRUE(备份.打开数据库(路径("back/" + 名), 数据库密码()));
    EXPECT_EQ(读日子(备份), (QStringList{"2024-03-01:11", "2024-03-02:12", "2024-03-03:13"}));
    EXPECT_EQ(行数(备份, "用户信息"), 1);
    EXPECT_EQ(行数(备份, "单位名称"), 1);
  }
  // No -wal file appears beside the book.
  EXPECT_FALSE(QFile::exists(库文件() + "-wal"));
  EXPECT_TRUE(库.已打开());
}

TEST_F(数据库维护测试, 建不了back时报备份失败) {
  // A plain file named back leaves no room for the folder.
  ASSERT_TRUE(写到文件(路径("back"), "a plain file"));
  备份数据库();
  ASSERT_EQ(消息.记录.size(), 1);
  检查消息(0, "备份失败！", 64, "Sorry!");
  EXPECT_TRUE(QFileInfo(路径("back")).isFile());
  EXPECT_EQ(行数(库, "项目数据"), 3);
}

TEST_F(数据库维护测试, 备份后恢复往返保留每一行) {
  备份数据库();
  ASSERT_EQ(备份文件们().size(), 1);
  const QString 备份 = 路径("back/" + 备份文件们()[0]);
  // Changes after the backup: the restore takes them back.
  ASSERT_TRUE(库.执行语句("DELETE * FROM [项目数据]"));
  ASSERT_TRUE(存入一天(库, "2024-03-09", {"99"}));
  ASSERT_TRUE(库.执行语句("delete * from [单位名称]"));

  消息.记录.clear();
  文件对话框.下一个文件 = 备份;
  窗口_主 主;
  主.设置数据列表表头();
  主.刷新默认显示();
  // Before the restore the grid lists only 9 March.
  ASSERT_EQ(控件<列表框>(主, "超级列表框_数据显示")->topLevelItemCount(), 1);
  int 提示时表格行数 = -1;
  // The hook records the grid size while the success message is up.
  消息.显示时 = [&](const 消息记录& m) {
    if (m.文本 == "已完成恢复！") 提示时表格行数 = 控件<列表框>(主, "超级列表框_数据显示")->topLevelItemCount();
  };
  控件<QAction>(主, "菜单_数据恢复")->trigger();

  EXPECT_EQ(文件对话框.次数, 1);
  EXPECT_EQ(文件对话框.上次标题, "选择已有的备份文件");
  // The filter string is passed as given and compared whole.
  EXPECT_EQ(文件对话框.上次过滤器, "备份文件|*.ml");
  EXPECT_EQ(QDir(文件对话框.上次初始目录), QDir(路径("back")));
  ASSERT_EQ(消息.记录.size(), 2);
  检查消息(0, 问恢复, 36, "？");
  检查消息(1, "已完成恢复！", 64, "成功！");

  ASSERT_TRUE(库.已打开());
  EXPECT_EQ(读日子(库), (QStringList{"2024-03-01:11", "2024-03-02:12", "2024-03-03:13"}));
  // Once the message is closed the grid shows the restored file's days.
  EXPECT_EQ(提示时表格行数, 1);
  ASSERT_EQ(控件<列表框>(主, "超级列表框_数据显示")->topLevelItemCount(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(控件<列表框>(主, "超级列表框_数据显示")->topLevelItem(i)->text(0), QString("2024-03-0%1").arg(i + 1));
  EXPECT_EQ(行数(库, "单位名称"), 1);
  EXPECT_EQ(行数(库, "用户信息"), 1);
  EXPECT_EQ(完整性(库文件()), "ok");
  EXPECT_FALSE(QFile::exists(库文件() + "-journal"));
  // The connection serves writes too.
  EXPECT_TRUE(存入一天(库, "2024-03-04", {"14"}));
  // After a restore temp exists and is empty.
  EXPECT_TRUE(QDir(路径("temp")).exists());
  EXPECT_TRUE(QDir(路径("temp")).isEmpty());
  EXPECT_TRUE(QFile::exists(备份));
}

TEST_F(数据库维护测试, 在提问或对话框处取消什么都不变) {
  备份数据库();
  const QString 备份 = 路径("back/" + 备份文件们()[0]);
  ASSERT_TRUE(存入一天(库, "2024-03-09", {"99"}));
  const QByteArray 之前 = 文件摘要(库文件());
  窗口_主 主;
  struct 情形 { const char* 名; int 回答; QString 选中; int 对话框次数; };
  // Answering No never opens the file dialog; Yes with an empty choice opens it once.
  const 情形 表[] = {{"answer No", 按钮_否, 备份, 0}, {"dialog cancelled", 按钮_是, "", 1}};
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    消息.记录.clear();
    文件对话框.次数 = 0;
    消息.回答.enqueue(c.回答);
    文件对话框.下一个文件 = c.选中;
    恢复数据库();
    EXPECT_EQ(消息.文本们(), QStringList{问恢复});
    EXPECT_EQ(文件对话框.次数, c.对话框次数);
    EXPECT_TRUE(库.已打开());
    // The book still holds its four days: the fixture's three and 9 March.
    EXPECT_EQ(读日子(库).size(), 4);
    EXPECT_EQ(文件摘要(库文件()), 之前);
    // A cancelled restore never creates temp.
    EXPECT_FALSE(QDir(路径("temp")).exists());
  }
}

TEST_F(数据库维护测试, 恢复失败时放回原库再报错) {
  const QString 坏文件 = 路径("back/坏.ml");
  const QString 别的密码 = 路径("back/别的密码.ml");
  ASSERT_TRUE(QDir().mkpath(路径("back")));
  // 8192 'z' bytes, which no database engine reads as a database.
  ASSERT_TRUE(写到文件(坏文件, QByteArray(8192, 'z')));
  ASSERT_TRUE(写到文件(路径("back/空.ml"), {}));
  ASSERT_TRUE(建别的库(路径("back/别的程序.ml"), "create table [项目] ([名称] TEXT)"));
  // The environment variable gives the new file a different password; it is cleared again straight
  // after.
  qputenv("TOLLVANE_DB_PASSWORD", "another password");
  QString 错误;
  const bool 建成 = 新建数据库文件(别的密码, &错误);
  qunsetenv("TOLLVANE_DB_PASSWORD");
  ASSERT_TRUE(建成) << 错误.toStdString();

  窗口_主 主;
  准备主窗口(主);
  const QByteArray 之前 = 文件摘要(库文件());
  const QStringList 之前的日子 = 读日子(库);
  struct 情形 { const char* 名; QString 选中; QString 消息; };
  const 情形 表[] = {
      {"no database", 坏文件, "date"},
      {"empty file", 路径("back/空.ml"), "date"},
      {"our password, none of our tables", 路径("back/别的程序.ml"), "date"},
      {"another password", 别的密码, "date"},
      {"copy cannot be made", 路径("back/已不在.ml"), "back"},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    消息.记录.clear();
    文件对话框.下一个文件 = c.选中;
    const QByteArray 选中的摘要 = 文件摘要(c.选中);
    // By the time the error shows, the clinic's file is back and open.
    bool 显示时已放回 = false;
    // The hook checks, when the error shows, that the book is open, unchanged and no staged copy
    // remains.
    消息.显示时 = [&](const 消息记录& m) {
      if (m.文本 == c.消息)
        显示时已放回 = 库.已打开() && 文件摘要(库文件()) == 之前 && !QFile::exists(路径("temp/ml.mdb"));
    };
    恢复数据库();
    消息.显示时 = nullptr;
    ASSERT_EQ(消息.记录.size(), 2);
    检查消息(0, 问恢复, 36, "？");
    检查消息(1, c.消息, 16, "错误");
    EXPECT_TRUE(显示时已放回);
    ASSERT_TRUE(库.已打开());
    EXPECT_EQ(读日子(库), 之前的日子);
    EXPECT_EQ(行数(库, "单位名称"), 1);
    EXPECT_EQ(文件摘要(库文件()), 之前);
    EXPECT_FALSE(QFile::exists(路径("temp/ml.mdb")));
    EXPECT_EQ(控件<列表框>(主, "超级列表框_数据显示")->topLevelItemCount(), 3);
    if (QFile::exists(c.选中)) { EXPECT_EQ(文件摘要(c.选中), 选中的摘要); }  // the chosen file is left as it was
  }
  EXPECT_TRUE(QFile::exists(坏文件));
  EXPECT_TRUE(QFile::exists(别的密码));
}

TEST_F(数据库维护测试, 暂存处留有旧文件时另存它再恢复) {
  备份数据库();
  const QString 备份 = 路径("back/" + 备份文件们()[0]);
  ASSERT_TRUE(存入一天(库, "2024-03-09", {"99"}));
  ASSERT_TRUE(QDir().mkpath(路径("temp")));
  for (int 次 = 0; 次 < 2; ++次) {
    SCOPED_TRACE(次);
    // Each round leaves a book with a different day, so the two kept copies can be told apart.
    另一本书(路径("temp/ml.mdb"), QString("2024-01-0%1").arg(次 + 1), "left from an earlier attempt");
    从备份恢复(备份);
    ASSERT_EQ(消息.记录.size(), 2);
    检查消息(1, "已完成恢复！", 64, "成功！");
    EXPECT_EQ(读日子(库), (QStringList{"2024-03-01:11", "2024-03-02:12", "2024-03-03:13"}));
    ASSERT_TRUE(存入一天(库, "2024-03-09", {"99"}));
  }
  // Both staged books are still there, each under a name of its own.
  EXPECT_FALSE(QFile::exists(路径("temp/ml.mdb")));
  QStringList 留下的;
  for (const QString& 名 : QDir(路径("temp")).entryList(QDir::Files, QDir::Name)) {
    EXPECT_TRUE(名.startsWith("ml-") && 名.endsWith(".mdb")) << 名.toStdString();
    数据库连接 读;
    ASSERT_TRUE(读.只读打开(路径("temp/" + 名), 数据库密码()));
    留下的 << 读日子(读);
  }
  // Sorting makes the check independent of the order the kept names sort in.
  留下的.sort();
  EXPECT_EQ(留下的, (QStringList{"2024-01-01:left from an earlier attempt", "2024-01-02:left from an earlier attempt"}));
}

TEST_F(数据库维护测试, 备份在另一进程留下的热日志之后只含已提交的行) {
  加满十年();
  留下被杀的清空();
  备份数据库();
  ASSERT_EQ(消息.文本们(), QStringList{"备份成功！"});
  ASSERT_EQ(备份文件们().size(), 1);
  const QString 备份 = 路径("back/" + 备份文件们()[0]);
  EXPECT_EQ(完整性(备份), "ok");
  数据库连接 读;
  ASSERT_TRUE(读.只读打开(备份, 数据库密码()));
  // The backup holds all 3653 rows: the interrupted clear is not in it.
  EXPECT_EQ(行数(读, "项目数据"), 3653);
  EXPECT_EQ(行数(库, "项目数据"), 3653);
  EXPECT_EQ(完整性(库文件()), "ok");
}

TEST_F(数据库维护测试, 另一进程写着时备份失败且不留文件) {
  加满十年();
  {
    另一写者 写者(库文件());
    ASSERT_TRUE(写者.执行("begin"));
    // The delete spills into the file, so the file holds uncommitted pages while the writer lives.
    ASSERT_TRUE(写者.执行("delete from [项目数据]"));  // spilled: the writer holds the file
    ASSERT_TRUE(QFile::exists(库文件() + "-journal"));
    备份数据库();
    检查消息(0, "备份失败！\n\n数据库文件 " + QDir::toNativeSeparators(库文件()) + " 正被其他程序使用。", 64, "Sorry!");
    EXPECT_EQ(消息.记录.size(), 1);
    // Hidden files are listed too, so no partly written copy may remain.
    EXPECT_TRUE(QDir(路径("back")).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_TRUE(写者.执行("rollback"));
  }
  // Once the writer is gone the backup is whole.
  消息.记录.clear();
  设置固定时间(取现行时间().addSecs(1));
  备份数据库();
  EXPECT_EQ(消息.文本们(), QStringList{"备份成功！"});
  ASSERT_EQ(备份文件们().size(), 1);
  数据库连接 读;
  ASSERT_TRUE(读.只读打开(路径("back/" + 备份文件们()[0]), 数据库密码()));
  EXPECT_EQ(行数(读, "项目数据"), 3653);
  EXPECT_EQ(完整性(路径("back/" + 备份文件们()[0])), "ok");
}

TEST_F(数据库维护测试, 恢复拒绝有坏页的备份且什么都不变) {
  备份数据库();
  const QString 备份 = 路径("back/" + 备份文件们()[0]);
  翻转一页(备份, "项目数据");
  // The flipped bit must make the check fail, or the test proves nothing.
  ASSERT_NE(完整性(备份), "ok");

  ASSERT_TRUE(存入一天(库, "2024-03-09", {"99"}));
  const QByteArray 之前 = 文件摘要(库文件());
  从备份恢复(备份);
  ASSERT_EQ(消息.记录.size(), 2);
  检查消息(1, "date", 16, "错误");
  EXPECT_EQ(文件摘要(库文件()), 之前);
  EXPECT_FALSE(QFile::exists(路径("temp/ml.mdb")));
  ASSERT_TRUE(库.已打开());
  // Four days: the fixture's three and 9 March.
  EXPECT_EQ(读日子(库).size(), 4);
}

TEST_F(数据库维护测试, 坏了的库可以用备份恢复) {
  备份数据库();
  const QString 备份 = 路径("back/" + 备份文件们()[0]);
  加满十年();
  // The file is closed before the bit is flipped and opened again after.
  库.关闭数据库();
  翻转一页(库文件(), "项目数据");
  ASSERT_NE(完整性(库文件()), "ok");
  // The page went bad after the program had opened the file.
  ASSERT_TRUE(库.打开数据库(库文件(), 数据库密码()));
  // The global connection is pointed at the reopened 库.
  全局().数据库连接 = &库;
  从备份恢复(备份);
  ASSERT_EQ(消息.记录.size(), 2);
  检查消息(1, "已完成恢复！", 64, "成功！");
  EXPECT_EQ(读日子(库), (QStringList{"2024-03-01:11", "2024-03-02:12", "2024-03-03:13"}));
  EXPECT_EQ(完整性(库文件()), "ok");
  EXPECT_TRUE(QDir(路径("temp")).isEmpty());
  EXPECT_TRUE(存入一天(库, "2024-03-04", {"14"}));
}

TEST_F(数据库维护测试, 坏了的库备份失败时说出库坏了和怎么恢复) {
  加满十年();
  库.关闭数据库();
  翻转一页(库文件(), "项目数据");
  ASSERT_TRUE(库.打开数据库(库文件(), 数据库密码()));
  // The message joins this first line, a guidance text that depends on 损坏指引, and the re-entry
  // note.
  const QString 首行 = "备份失败！\n\n数据库文件 " + QDir::toNativeSeparators(库文件()) + " 已损坏，其中的数据无法读出。\n";
  const QString 重录 = "\n恢复后，这个备份之后录入的数据需要重新录入。";
  struct 情形 { 数据库连接::损坏指引 指引; QString 说明; };
  const 情形 表[] = {
      {数据库连接::损坏指引::程序内恢复, "请用最近一次的备份恢复数据（系统维护 → 数据恢复）。" + 重录},
      {数据库连接::损坏指引::请有权者恢复,
       "请让有“数据恢复”权限的用户登陆本程序，用最近一次的备份恢复数据（系统维护 → 数据恢复）。" + 重录},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(int(c.指引));
    库.置损坏指引(c.指引);
    消息.记录.clear();
    备份数据库();
    EXPECT_EQ(消息.记录, (QList<消息记录>{{首行 + c.说明, 64, "Sorry!"}}));
    EXPECT_TRUE(QDir(路径("back")).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(库.已打开());
  }
}

TEST_F(数据库维护测试, 恢复时留有日志也得到所选的备份) {
  备份数据库();
  const QString 备份 = 路径("back/" + 备份文件们()[0]);
  加满十年();
  留下被杀的清空();
  bool 一直有库 = true;
  // The book file must exist whenever any message is up during the restore.
  消息.显示时 = [&](const 消息记录&) { 一直有库 = 一直有库 && QFile::exists(库文件()); };
  从备份恢复(备份);
  EXPECT_TRUE(一直有库);
  ASSERT_EQ(消息.记录.size(), 2);
  检查消息(1, "已完成恢复！", 64, "成功！");
  EXPECT_EQ(读日子(库), (QStringList{"2024-03-01:11", "2024-03-02:12", "2024-03-03:13"}));
  EXPECT_FALSE(QFile::exists(库文件() + "-journal"));
  EXPECT_EQ(完整性(库文件()), "ok");
  // A fresh connection, as the next start opens, reads the same book.
  数据库连接 下次;
  ASSERT_TRUE(下次.打开数据库(库文件(), 数据库密码()));
  EXPECT_EQ(读日子(下次), 读日子(库));
  EXPECT_TRUE(QDir(路径("temp")).isEmpty());
}

TEST_F(数据库维护测试, 经链接的库恢复后仍是链接) {
  库.关闭数据库();
  ASSERT_TRUE(QDir().mkpath(路径("elsewhere")));
  const QString 真文件 = 路径("elsewhere/real.mdb");
  ASSERT_TRUE(QFile::rename(库文件(), 真文件));
  // The book's path becomes a symbolic link to the real file elsewhere.
  ASSERT_TRUE(QFile::link(真文件, 库文件()));
  打开数据库();
  备份数据库();
  const QString 备份 = 路径("back/" + 备份文件们()[0]);
  ASSERT_TRUE(存入一天(库, "2024-03-09", {"99"}));
  从备份恢复(备份);
  检查消息(1, "已完成恢复！", 64, "成功！");
  EXPECT_TRUE(QFileInfo(库文件()).isSymLink());
  // The link stays, and the restored days land in the real file it points to.
  EXPECT_EQ(QFileInfo(库文件()).symLinkTarget(), 真文件);
  数据库连接 读;
  ASSERT_TRUE(读.只读打开(真文件, 数据库密码()));
  EXPECT_EQ(读日子(读), (QStringList{"2024-03-01:11", "2024-03-02:12", "2024-03-03:13"}));
  EXPECT_EQ(完整性(真文件), "ok");
}

TEST_F(数据库维护测试, 选暂存处留下的书时恢复的就是它) {
  // An interrupted restore left the clinic's earlier book in temp.
  ASSERT_TRUE(QDir().mkpath(路径("temp")));
  另一本书(路径("temp/ml.mdb"), "2024-03-05", "55");
  ASSERT_TRUE(存入一天(库, "2024-03-09", {"99"}));
  const QStringList 留下的日子{"2024-03-05:55"};
  从备份恢复(路径("temp/ml.mdb"));
  ASSERT_EQ(消息.记录.size(), 2);
  检查消息(1, "已完成恢复！", 64, "成功！");
  ASSERT_TRUE(库.已打开());
  EXPECT_EQ(读日子(库), 留下的日子);
  EXPECT_EQ(完整性(库文件()), "ok");
  // The kept book is still kept, under a name of its own.
  EXPECT_FALSE(QFile::exists(路径("temp/ml.mdb")));
  // Hidden files count too, so the staged copy's journal would show here.
  const QStringList 留下 = QDir(路径("temp")).entryList(QDir::Files | QDir::Hidden);
  ASSERT_EQ(留下.size(), 1) << 留下.join(' ').toStdString();
  EXPECT_TRUE(留下[0].startsWith("ml-") && 留下[0].endsWith(".mdb")) << 留下[0].toStdString();
  数据库连接 读;
  ASSERT_TRUE(读.只读打开(路径("temp/" + 留下[0]), 数据库密码()));
  EXPECT_EQ(读日子(读), 留下的日子);
}

TEST_F(数据库维护测试, 选正在用的库本身时拒绝且什么都不变) {
  ASSERT_TRUE(QDir().mkpath(路径("back")));
  ASSERT_TRUE(QFile::link(库文件(), 路径("back/链接.ml")));
  // A hard link shares the book's file under another name.
  ASSERT_EQ(::link(库文件().toLocal8Bit().constData(), 路径("back/硬链接.ml").toLocal8Bit().constData()), 0);
  窗口_主 主;
  准备主窗口(主);
  ASSERT_TRUE(存入一天(库, "2024-03-09", {"99"}));
  const QStringList 之前的日子 = 读日子(库);
  const QByteArray 之前 = 文件摘要(库文件());
  // The book by its own path, by a path with "./", through a symbolic link and through a hard
  // link.
  for (const QString& 选中 : {库文件(), 目录() + "/./ml.mdb", 路径("back/链接.ml"), 路径("back/硬链接.ml")}) {
    SCOPED_TRACE(选中.toStdString());
    消息.记录.clear();
    文件对话框.下一个文件 = 选中;
    QElapsedTimer 计时;
    计时.start();
    恢复数据库();
    // The refusal must come in under two seconds.
    EXPECT_LT(计时.elapsed(), 2000);
    ASSERT_EQ(消息.记录.size(), 2);
    // The message shows the path as chosen, with native separators.
    检查消息(1, QDir::toNativeSeparators(选中) + " 是本程序正在使用的文件，不能用它来恢复。\n请选择 back 文件夹中的备份文件。", 48,
             "提示");
    ASSERT_TRUE(库.已打开());
    EXPECT_EQ(读日子(库), 之前的日子);
    EXPECT_EQ(文件摘要(库文件()), 之前);
    EXPECT_FALSE(QFile::exists(路径("temp/ml.mdb")));
    EXPECT_EQ(控件<列表框>(主, "超级列表框_数据显示")->topLevelItemCount(), 3);
  }
  EXPECT_TRUE(存入一天(库, "2024-03-04", {"14"}));
}

TEST_F(数据库维护测试, 备份先清掉被打断的备份留下的暂存文件) {
  ASSERT_TRUE(QDir().mkpath(路径("back")));
  // Unfinished backup copies and one journal, all ending in .tmp or .tmp-journal.
  for (const char* 名 : {"2024-01-01_08-00-00.ml.tmp", "2024-01-01_08-00-00.ml.tmp-journal",
                         "2024-02-01_08-00-00.ml.tmp"})
    ASSERT_TRUE(写到文件(路径(QString("back/") + 名), "cut off"));
  ASSERT_TRUE(写到文件(路径("back/2024-01-01_08-00-00.ml"), "a finished backup"));
  备份数据库();
  EXPECT_EQ(消息.文本们(), QStringList{"备份成功！"});
  // The finished backup stays, and the new one takes its name from the fixed current time.
  EXPECT_EQ(备份文件们(), (QStringList{"2024-01-01_08-00-00.ml", "2024-03-10_10-00-00.ml"}));
  EXPECT_EQ(读文件(路径("back/2024-01-01_08-00-00.ml")), "a finished backup");
  EXPECT_EQ(完整性(路径("back/2024-03-10_10-00-00.ml")), "ok");
}

TEST_F(数据库维护测试, 恢复只留下打得开且完好的暂存书) {
  备份数据库();
  const QString 备份 = 路径("back/" + 备份文件们()[0]);
  // The replacement path is built from the book's canonical path, so a leftover beside the real
  // file is found.
  const QString 替换文件 = QFileInfo(库文件()).canonicalFilePath() + ".restore";
  struct 情形 { const char* 名; std::function<void()> 留下; bool 留作旧书; };
  const 情形 表[] = {
      {"a whole book", [&] { 另一本书(路径("temp/ml.mdb"), "2024-03-05", "55"); }, true},
      {"a book half written, with its journal", [&] { 留下写了一半的新库(路径("temp/ml.mdb")); }, false},
      {"no database", [&] { ASSERT_TRUE(写到文件(路径("temp/ml.mdb"), "left from an earlier attempt")); }, false},
      {"an empty file", [&] { ASSERT_TRUE(写到文件(路径("temp/ml.mdb"), {})); }, false},
      {"a journal alone", [&] { ASSERT_TRUE(写到文件(路径("temp/ml.mdb-journal"), "journal")); }, false},
      {"a replacement cut off beside the book", [&] {
         留下写了一半的新库(替换文件);
       }, false},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    // temp is recreated empty for each case.
    ASSERT_TRUE(QDir(路径("temp")).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(路径("temp")));
    c.留下();
    // An ASSERT inside the lambda returns only from the lambda, so its fatal failure is checked
    // here.
    if (::testing::Test::HasFatalFailure()) return;
    从备份恢复(备份);
    ASSERT_EQ(消息.记录.size(), 2);
    检查消息(1, "已完成恢复！", 64, "成功！");
    EXPECT_EQ(读日子(库), (QStringList{"2024-03-01:11", "2024-03-02:12", "2024-03-03:13"}));
    const QStringList 留下 = QDir(路径("temp")).entryList(QDir::Files | QDir::Hidden);
    EXPECT_FALSE(QFile::exists(替换文件));
    EXPECT_FALSE(QFile::exists(替换文件 + "-journal"));
    // Only a whole, readable book is kept; every other leftover is removed.
    if (!c.留作旧书) {
      EXPECT_TRUE(留下.isEmpty()) << 留下.join(' ').toStdString();
      continue;
    }
    ASSERT_EQ(留下.size(), 1) << 留下.join(' ').toStdString();
    EXPECT_TRUE(留下[0].startsWith("ml-") && 留下[0].endsWith(".mdb")) << 留下[0].toStdString();
    EXPECT_EQ(完整性(路径("temp/" + 留下[0])), "ok");
    数据库连接 读;
    ASSERT_TRUE(读.只读打开(路径("temp/" + 留下[0]), 数据库密码()));
    EXPECT_EQ(读日子(读), QStringList{"2024-03-05:55"});
  }
}

TEST_F(数据库维护测试, 暂存书读不出时不删它而报temp) {
  备份数据库();
  const QString 备份 = 路径("back/" + 备份文件们()[0]);
  ASSERT_TRUE(QDir().mkpath(路径("temp")));
  另一本书(路径("temp/ml.mdb"), "2024-03-05", "55");
  const QByteArray 暂存之前 = 文件摘要(路径("temp/ml.mdb"));
  ASSERT_TRUE(存入一天(库, "2024-03-09", {"99"}));
  const QByteArray 之前 = 文件摘要(库文件());
  const QString 暂存 = 路径("temp/ml.mdb");
  {
    // Every read of the staged book fails with a read error.
    注入故障 读坏([&](文件操作 操作, const QString& 文件, long long) {
      return 操作 == 文件操作::读 && 文件 == 暂存 ? SQLITE_IOERR_READ : SQLITE_OK;
    });
    从备份恢复(备份);
    EXPECT_GT(读坏.失败次数(), 0);
  }
  ASSERT_EQ(消息.记录.size(), 2);
  检查消息(1, "temp", 16, "错误");
  EXPECT_EQ(文件摘要(暂存), 暂存之前);
  // The staged book stays, under its own name, and nothing else is left in temp.
  EXPECT_EQ(QDir(路径("temp")).entryList(QDir::Files | QDir::Hidden), QStringList{"ml.mdb"});
  ASSERT_TRUE(库.已打开());
  EXPECT_EQ(文件摘要(库文件()), 之前);
  EXPECT_EQ(读日子(库).size(), 4);
}

// The chosen backup passed its check; then the book fails while it takes the
// new content in, or fails the check after. The old book is put back.
TEST_F(数据库维护测试, 载入或载入后的检查失败时放回原库) {
  备份数据库();
  const QString 备份 = 路径("back/" + 备份文件们()[0]);
  ASSERT_TRUE(存入一天(库, "2024-03-09", {"99"}));
  ASSERT_TRUE(库.执行语句("delete * from [单位名称]"));
  const QStringList 之前的日子 = 读日子(库);
  ASSERT_EQ(之前的日子.size(), 4);
  const QString 书 = 库文件();
  struct 情形 { const char* 名; 故障规则 规则; QString 消息; };
  // Fails the first read of the book once the new content is in it (synced).
  auto 写后读坏 = [&] {
    // The flags are shared pointers so the copies of the rule, captured by value, share their
    // state across calls.
    auto 已写 = std::make_shared<bool>(false), 已坏 = std::make_shared<bool>(false);
    return 故障规则([=](文件操作 操作, const QString& 文件, long long) {
      if (文件 != 书) return SQLITE_OK;
      // A sync of the book marks the new content as written; the first read after it fails, once.
      if (操作 == 文件操作::同步) *已写 = true;
      if (操作 == 文件操作::读 && *已写 && !*已坏) {
        *已坏 = true;
        return SQLITE_IOERR_READ;
      }
      return SQLITE_OK;
    });
  };
  // Fails the first write to the book itself (its journal is written).
  auto 首写失败 = [&] {
    auto 已坏 = std::make_shared<bool>(false);
    return 故障规则([=](文件操作 操作, const QString& 文件, long long) {
      // Writes to other files, the journal included, pass; only the first write to the book fails,
      // with SQLITE_FULL.
      if (文件 != 书 || 操作 != 文件操作::写 || *已坏) return SQLITE_OK;
      *已坏 = true;
      return SQLITE_FULL;
    });
  };
  const 情形 表[] = {{"the check after the load fails", 写后读坏(), "date"},
                     {"the load fails", 首写失败(), "back"}};
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    {
      注入故障 故障(c.规则);
      从备份恢复(备份);
      // Each rule fires exactly once.
      EXPECT_EQ(故障.失败次数(), 1);
    }
    ASSERT_EQ(消息.记录.size(), 2);
    检查消息(1, c.消息, 16, "错误");
    ASSERT_TRUE(库.已打开());
    EXPECT_EQ(读日子(库), 之前的日子);
    // No 单位名称 row: the old book, in which it was deleted, is back.
    EXPECT_EQ(行数(库, "单位名称"), 0);
    EXPECT_EQ(完整性(库文件()), "ok");
    EXPECT_FALSE(QFile::exists(路径("temp/ml.mdb")));
    EXPECT_TRUE(存入一天(库, "2024-03-04", {"14"}));
    // The added day is removed so the next case starts from the same four days.
    ASSERT_TRUE(库.执行语句("delete * from [项目数据] where [日期]=#2024-3-4#"));
  }
}

// A disk that fills up under a backup or a restore, without a small disk of
// its own: the engine's writes to one file fail part-way.
TEST_F(数据库维护测试, 满盘时备份失败且不留文件) {
  加满十年();
  // The book exceeds 100000 bytes, so even the largest allowance runs out before the copy is
  // complete.
  ASSERT_GT(QFileInfo(库文件()).size(), 100000);
  struct 情形 { const char* 文件尾; long long 可写; };
  // Writable bytes per file ending: none, one page's worth and 100000 for the copy, none for its
  // journal.
  const 情形 表[] = {{".ml.tmp", 0}, {".ml.tmp", 4096}, {".ml.tmp", 100000}, {".ml.tmp-journal", 0}};
  for (const auto& c : 表) {
    SCOPED_TRACE(std::to_string(c.可写) + c.文件尾);
    消息.记录.clear();
    {
      注入故障 满(写满(c.文件尾, c.可写));
      备份数据库();
      EXPECT_GT(满.失败次数(), 0);
    }
    EXPECT_EQ(消息.记录, (QList<消息记录>{{"备份失败！", 64, "Sorry!"}}));
    EXPECT_TRUE(QDir(路径("back")).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(库.已打开());
    EXPECT_EQ(行数(库, "项目数据"), 3653);
  }
  // With room again the backup is whole.
  消息.记录.clear();
  备份数据库();
  EXPECT_EQ(消息.文本们(), QStringList{"备份成功！"});
  ASSERT_EQ(备份文件们().size(), 1);
  EXPECT_EQ(完整性(路径("back/" + 备份文件们()[0])), "ok");
}

TEST_F(数据库维护测试, 满盘时恢复不动原库) {
  备份数据库();
  const QString 备份 = 路径("back/" + 备份文件们()[0]);
  ASSERT_TRUE(存入一天(库, "2024-03-09", {"99"}));
  const QStringList 之前的日子 = 读日子(库);
  const QByteArray 之前 = 文件摘要(库文件());
  // The book is larger than 3000 bytes, so the part-way limits stop writes before the end.
  ASSERT_GT(QFileInfo(库文件()).size(), 3000);
  struct 情形 { const char* 名; QString 文件尾; long long 可写; QString 消息; bool 原样; };
  const 情形 表[] = {
      {"the copy of the chosen file", "/temp/chosen.tmp", 0, "back", true},
      {"the copy of the chosen file, part-way", "/temp/chosen.tmp", 3000, "back", true},
      {"the staged book", "/temp/ml.mdb", 0, "temp", true},
      {"the staged book, part-way", "/temp/ml.mdb", 3000, "temp", true},
      {"the book's journal", 库文件() + "-journal", 0, "back", false},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    {
      注入故障 满(写满(c.文件尾, c.可写));
      从备份恢复(备份);
      EXPECT_GT(满.失败次数(), 0);
    }
    ASSERT_EQ(消息.记录.size(), 2);
    检查消息(1, c.消息, 16, "错误");
    ASSERT_TRUE(库.已打开());
    EXPECT_EQ(读日子(库), 之前的日子);
    if (c.原样) {
      EXPECT_EQ(文件摘要(库文件()), 之前);
      EXPECT_FALSE(QFile::exists(路径("temp/ml.mdb")));
    }
    // No copy or staged journal is left after any failure.
    EXPECT_FALSE(QFile::exists(路径("temp/chosen.tmp")));
    EXPECT_FALSE(QFile::exists(路径("temp/ml.mdb-journal")));
    EXPECT_EQ(完整性(库文件()), "ok");
  }
  // With room again the same restore goes through.
  从备份恢复(备份);
  检查消息(1, "已完成恢复！", 64, "成功！");
  EXPECT_EQ(读日子(库).size(), 3);
}

TEST_F(数据库维护测试, 清空只删日子行且刷新表格) {
  struct 情形 { const char* 名; int 回答; bool 先清空; bool 清空; };
  const 情形 表[] = {
      {"cancel", 按钮_取消, false, false},
      {"ok", 按钮_确认, false, true},
      {"ok on an empty table", 按钮_确认, true, true},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    if (c.先清空) {
      ASSERT_TRUE(库.执行语句("delete * from [项目数据]"));
    } else if (行数(库, "项目数据") == 0) {
      // When the previous case emptied the table, three days are stored again.
      for (const char* d : {"2024-03-01", "2024-03-02", "2024-03-03"}) ASSERT_TRUE(存入一天(库, d, {"1"}));
    }
    窗口_主 主;
    主.设置数据列表表头();
    主.刷新默认显示();
    全局().刷新默认显示回调 = [&主] { 主.刷新默认显示(); };  // as the start-up leaves it
    // The grid size before the action is kept for the cancel case.
    const int 表格行 = 控件<列表框>(主, "超级列表框_数据显示")->topLevelItemCount();
    消息.记录.clear();
    消息.回答.enqueue(c.回答);
    控件<QAction>(主, "菜单_清空数据库")->trigger();
    检查消息(0, 问清空, 33, "询问！");
    if (c.清空) {
      ASSERT_EQ(消息.记录.size(), 2);
      检查消息(1, 清空成功, 64, "提示！");
      EXPECT_EQ(行数(库, "项目数据"), 0);
      EXPECT_EQ(控件<列表框>(主, "超级列表框_数据显示")->topLevelItemCount(), 0);
    } else {
      EXPECT_EQ(消息.记录.size(), 1);
      EXPECT_EQ(行数(库, "项目数据"), 3);
      EXPECT_EQ(控件<列表框>(主, "超级列表框_数据显示")->topLevelItemCount(), 表格行);
    }
    // Users and unit names survive the clear.
    EXPECT_EQ(行数(库, "用户信息"), 1);
    EXPECT_EQ(行数(库, "单位名称"), 1);
  }
}

TEST_F(数据库维护测试, 清空失败时报失败) {
  // A closed connection makes the clear fail.
  库.关闭数据库();
  窗口_主 主;
  清空项目数据();
  ASSERT_EQ(消息.记录.size(), 2);
  检查消息(1, "清空数据库失败！请自查原因……", 64, "失败！");
  ASSERT_TRUE(库.打开数据库(库文件(), 数据库密码()));
  // Once reopened, the book still holds its three days.
  EXPECT_EQ(行数(库, "项目数据"), 3);
}

}  // namespace
