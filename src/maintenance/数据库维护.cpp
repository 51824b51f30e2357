#include "maintenance/数据库维护.h"

#include <QPushButton>

#include "platform/database/数据库连接.h"
#include "platform/system/消息框.h"
#include "platform/system/系统.h"
#include "shell/全局状态.h"
#include "shell/窗口_主.h"

namespace {

QString 库文件() { return 程序目录() + QStringLiteral("\\ml.mdb"); }

}  // namespace

void 备份数据库() {
  const QString 备份目录 = 程序目录() + QStringLiteral("\\back");
  if (!目录是否存在(备份目录)) 创建目录(备份目录);
  // Seconds in the name: two backups a second apart get two files.
  const QString 目标 = 备份目录 + QStringLiteral("\\") +
                       取现行时间().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QStringLiteral(".ml");
  // The connection stays open: with a rollback journal the file holds every
  // committed row, and nothing writes while this handler runs.
  if (复制文件(库文件(), 目标))
    信息框(QStringLiteral("备份成功！"), 64, QStringLiteral("Ok!"));
  else
    信息框(QStringLiteral("备份失败！"), 64, QStringLiteral("Sorry!"));
}

void 恢复数据库(窗口_主& 主) {
  if (信息框(QStringLiteral("恢复数据之前，请先备份当前数据，请问你备份了吗？"), 36, QStringLiteral("？")) != 按钮_是)
    return;
  const QString 备份 = 打开文件对话框(QStringLiteral("选择已有的备份文件"), QStringLiteral("备份文件|*.ml"),
                                      本地路径(程序目录() + QStringLiteral("\\back")));
  if (备份.isEmpty()) return;

  数据库连接& 库 = *全局().数据库连接;
  const QString 暂存目录 = 程序目录() + QStringLiteral("\\temp");
  const QString 暂存文件 = 暂存目录 + QStringLiteral("\\ml.mdb");
  库.关闭数据库();
  if (!目录是否存在(暂存目录)) 创建目录(暂存目录);
  // A staged file left by an earlier attempt is not replaced: it may be the
  // clinic's only copy.
  if (!移动文件(库文件(), 暂存文件)) {
    库.打开数据库(库文件(), 数据库密码());
    信息框(QStringLiteral("temp"), 16, QStringLiteral("错误"));
    return;
  }
  // On a failure the clinic keeps the database it had before the attempt.
  auto 放回原库 = [&] {
    库.关闭数据库();
    if (文件是否存在(库文件())) 删除文件(库文件());  // what was copied from the chosen file
    if (移动文件(暂存文件, 库文件())) 库.打开数据库(库文件(), 数据库密码());
  };
  if (!复制文件(备份, 库文件())) {
    放回原库();
    信息框(QStringLiteral("back"), 16, QStringLiteral("错误"));
    return;
  }
  if (!库.打开数据库(库文件(), 数据库密码())) {
    放回原库();
    信息框(QStringLiteral("date"), 16, QStringLiteral("错误"));
    return;
  }
  信息框(QStringLiteral("已完成恢复！"), 64, QStringLiteral("成功！"));
  删除文件(暂存文件);
  // The grid still lists the replaced file's days; their numbers mean nothing now.
  // A history query in force ends too, as "退出查询" ends it: its buttons would
  // otherwise go on offering the replaced file's query beside the new rows.
  if (主.按钮_查找->text() != QStringLiteral("历史查询"))
    主.退出查询模式();
  else
    主.刷新默认显示();
}

void 清空项目数据(窗口_主& 主) {
  if (信息框(QStringLiteral("请注意：数据清空后将无法再恢复，您确定真要清空当前数据库的数据吗？"), 33,
             QStringLiteral("询问！")) != 按钮_确认)
    return;
  if (!全局().数据库连接->执行语句(QStringLiteral("DELETE * FROM [项目数据]"))) {
    信息框(QStringLiteral("清空数据库失败！请自查原因……"), 64, QStringLiteral("失败！"));
    return;
  }
  信息框(QStringLiteral("目前，系统已经将您数据库中的所有数据，全部清空！您现在可以向里面输入新的数据了！"), 64,
         QStringLiteral("提示！"));
  主.刷新默认显示();
}
