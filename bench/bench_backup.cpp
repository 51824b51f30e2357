// Backup and restore of the ten-year book, as the 系统维护 menu runs them:
// each goes through the engine's online backup and checks what it wrote.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_helpers.h"
#include "十年数据.h"
#include "maintenance/数据库维护.h"
#include "platform/system/消息框.h"
#include "platform/system/系统.h"
#include "platform/system/设置.h"
#include "app/全局状态.h"
#include "shell/窗口_主.h"
#include "主窗口控件.h"

namespace {
// Answers every question with Yes/OK and remembers the last text.
class 应答 : public 消息框端口 {
 public:
  int 显示(const QString& 文本, int 风格, const QString&) override {
    最后 = 文本;
    return (风格 & 0x0F) == 4 ? 按钮_是 : 按钮_确认;
  }
  QString 最后;
};
class 选定文件 : public 文件对话框端口 {
 public:
  QString 打开文件(const QString&, const QString&, const QString&) override { return 文件; }
  QString 保存文件(const QString&, const QString&, const QString&) override { return QString(); }
  QString 文件;
};

int 行数(数据库连接& 库) {
  记录集 集 = 库.执行查询("select [编号] from [项目数据]");
  const int n = 集.行数();
  集.关闭记录集();
  return n;
}
}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication 应用(argc, argv);
  QTemporaryDir 目录;
  if (!建立程序目录(目录.path())) return 1;
  if (!写月末结算配置(目录.path())) return 1;
  应答 消息;
  选定文件 对话框;
  设置消息框端口(&消息);
  设置文件对话框端口(&对话框);
  QDateTime 时刻(QDate(2024, 12, 10), QTime(9, 0));
  设置固定时间(时刻);
  初始化全局状态();

  窗口_主 w;
  w.数据库().打开数据库(目录.path() + "/ml.mdb", 数据库密码(), true);
  全局().数据库连接 = &w.数据库();
  const int 天数 = 载入十年数据(w.数据库());
  w.设置数据列表表头();
  const qint64 文件字节 = QFileInfo(目录.path() + "/ml.mdb").size();

  bool 都成功 = true;
  const double 备份毫秒 = 中位毫秒(7, [&] {
    时刻 = 时刻.addSecs(1);  // a new name each time
    设置固定时间(时刻);
    备份数据库();
    都成功 = 都成功 && 消息.最后 == QStringLiteral("备份成功！");
  });
  const QStringList 备份们 = QDir(目录.path() + "/back").entryList({"*.ml"}, QDir::Files, QDir::Name);
  if (备份们.isEmpty()) return 1;
  对话框.文件 = 目录.path() + "/back/" + 备份们.first();

  // A change before each restore, so that every restore has something to undo.
  const double 恢复毫秒 = 中位毫秒(7, [&] {
    w.数据库().执行语句("delete * from [项目数据] where [日期]=#2024/12/5#");
    恢复数据库();
    都成功 = 都成功 && 消息.最后 == QStringLiteral("已完成恢复！");
  });
  const int 恢复后行数 = 行数(w.数据库());

  std::printf("days stored: %d, ml.mdb %lld bytes\n", 天数, static_cast<long long>(文件字节));
  std::printf("backup (engine copy, check, rename): %7.2f ms (limit 1000 ms)\n", 备份毫秒);
  std::printf("restore (check, keep the old book, engine copy in, check): %7.2f ms (limit 2000 ms)\n", 恢复毫秒);
  std::printf("rows after the restores: %d\n", 恢复后行数);
  return 都成功 && 恢复后行数 == 天数 && 备份毫秒 < 1000 && 恢复毫秒 < 2000 ? 0 : 1;
}
