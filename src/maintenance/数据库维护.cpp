#include "maintenance/数据库维护.h"

#include "platform/database/数据库连接.h"
#include "platform/system/消息框.h"
#include "platform/system/系统.h"
#include "platform/system/设置.h"
#include "app/全局状态.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A file of the engine and the journal that may lie beside it.
void 删除库文件(const QString& 路径) {
  删除文件(路径);
  删除文件(路径 + QStringLiteral("-journal"));
}

// The chosen file's content while a restore runs: copied here first, so that
// what goes in is what was checked, whatever happens to the chosen file.
QString 所选副本路径() { return 程序目录() + QStringLiteral("\\temp\\chosen.tmp"); }

// A chosen file that cannot be read is "back", one that is no sound book of
// ours is "date".
bool 所选文件可用(数据库连接::文件检查 结果) {
  switch (结果) {
    case 数据库连接::文件检查::完好: return true;
    case 数据库连接::文件检查::读不到: 信息框(QStringLiteral("back"), 16, QStringLiteral("错误")); return false;
    case 数据库连接::文件检查::不是好库: 信息框(QStringLiteral("date"), 16, QStringLiteral("错误")); return false;
  }
  return false;
}

// A damaged book can never be backed up: without saying so under the
// failure, a clinic goes on for days without a backup and without knowing why.
QString 损坏的书() {
  const QString 说明 = 全局().数据库连接->损坏检查说明();
  return 说明.isEmpty() ? QString() : QStringLiteral("\n\n") + 说明;
}

}  // namespace

void 备份数据库() {
  const QString 备份目录 = 程序目录() + QStringLiteral("\\back");
  if (!目录是否存在(备份目录)) 创建目录(备份目录);
  // Seconds in the name: two backups a second apart get two files.
  const QString 目标 = 备份目录 + QStringLiteral("\\") +
                       取现行时间().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QStringLiteral(".ml");
  // Copies that a backup cut off (a killed program, a power cut) left behind:
  // never a finished backup, only our temporary names and their journals.
  const QStringList 残留 = QDir(本地路径(备份目录))
                               .entryList({QStringLiteral("*.ml.tmp"), QStringLiteral("*.ml.tmp-journal")},
                                          QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& 名 : 残留) 删除文件(备份目录 + QStringLiteral("\\") + 名);
  // Through the engine, under its locks: only committed rows reach the copy,
  // however another process left the file. The copy gets its name only once
  // it has been checked, so back never holds a half-made backup.
  const QString 暂名 = 目标 + QStringLiteral(".tmp");
  数据库连接& 库 = *全局().数据库连接;
  打开失败原因 原因 = 打开失败原因::无;
  bool 好 = !文件是否存在(目标);
  if (好) {
    好 = 库.备份到文件(暂名, 数据库密码());
    原因 = 库.失败原因();
  }
  好 = 好 && 移动文件(暂名, 目标);
  if (!好) 删除库文件(暂名);
  if (好)
    信息框(QStringLiteral("备份成功！"), 64, QStringLiteral("Ok!"));
  else
    // Held by another program: say so. Otherwise the book itself may be why.
    信息框(原因 == 打开失败原因::被占用 ? 库.附上原因(QStringLiteral("备份失败！"), 原因)
                                       : QStringLiteral("备份失败！") + 损坏的书(),
           64, QStringLiteral("Sorry!"));
}

void 恢复数据库() {
  if (信息框(QStringLiteral("恢复数据之前，请先备份当前数据，请问你备份了吗？"), 36, QStringLiteral("？")) != 按钮_是)
    return;
  const QString 备份 = 打开文件对话框(QStringLiteral("选择已有的备份文件"), QStringLiteral("备份文件|*.ml"),
                                      本地路径(程序目录() + QStringLiteral("\\back")));
  if (备份.isEmpty()) return;

  const QString 库文件 = 程序目录() + QStringLiteral("\\ml.mdb");
  const QString 所选副本 = 所选副本路径();
  // The book in use (by any name or link) cannot be restored onto itself, nor
  // can the restore's own copy be chosen.
  if (是同一文件(备份, 库文件) || 是同一文件(备份, 所选副本)) {
    信息框(QDir::toNativeSeparators(本地路径(备份)) +
               QStringLiteral(" 是本程序正在使用的文件，不能用它来恢复。\n请选择 back 文件夹中的备份文件。"),
           48, QStringLiteral("提示"));
    return;
  }

  // The chosen file is checked before anything is touched: every page read,
  // and our tables; a file that fails changes nothing.
  if (!所选文件可用(数据库连接::检查库文件(备份, 数据库密码()))) return;

  const QString 暂存目录 = 程序目录() + QStringLiteral("\\temp");
  const QString 暂存文件 = 暂存目录 + QStringLiteral("\\ml.mdb");
  if (!目录是否存在(暂存目录)) 创建目录(暂存目录);
  // Its content is taken now, before anything in temp moves: even the book
  // that an interrupted restore left there as temp\ml.mdb can be chosen.
  删除库文件(所选副本);
  struct 副本清理 {
    QString 路径;
    ~副本清理() { 删除库文件(路径); }
  } 清理{所选副本};
  if (!所选文件可用(数据库连接::复制库文件(备份, 所选副本, 数据库密码()))) return;

  数据库连接& 库 = *全局().数据库连接;
  // A connection that an earlier failure left closed is opened again first:
  // every step below goes through it.
  if (!库.已打开()) 库.打开数据库(库文件, 数据库密码());
  // A replacement of a damaged book that was cut off beside it.
  if (const QString 真路径 = QFileInfo(本地路径(库文件)).canonicalFilePath(); !真路径.isEmpty())
    删除库文件(真路径 + QStringLiteral(".restore"));
  // A staged book left by an interrupted restore may be the clinic's only copy
  // of something: a whole one is kept, under a name of its own, and never
  // replaced. One the engine cannot make whole again (a staging that was cut
  // off) holds nothing of the clinic's and goes, with its journal.
  // A read of it that fails removes nothing: the restore stops at "temp".
  const auto 暂存书 = 文件是否存在(暂存文件) ? 数据库连接::检查库文件(暂存文件, 数据库密码(), true)
                                          : 数据库连接::文件检查::不是好库;
  if (暂存书 == 数据库连接::文件检查::读不到) {
    信息框(QStringLiteral("temp"), 16, QStringLiteral("错误"));
    return;
  }
  if (暂存书 == 数据库连接::文件检查::完好) {
    const QString 时刻 = 取现行时间().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString 留名 = 暂存目录 + QStringLiteral("\\ml-") + 时刻 + QStringLiteral(".mdb");
    for (int i = 2; 文件是否存在(留名) && i < 100; ++i)
      留名 = 暂存目录 + QStringLiteral("\\ml-%1-%2.mdb").arg(时刻).arg(i);
    if (!移动文件(暂存文件, 留名)) {
      信息框(QStringLiteral("temp"), 16, QStringLiteral("错误"));
      return;
    }
  }
  删除库文件(暂存文件);
  // The book with the chosen content failed its check: no sound book ("date"),
  // unless another program kept the check from reading it, which says nothing
  // of the chosen file: the load counts as failed ("back").
  const auto 检查失败文本 = [&](打开失败原因 原因) {
    return 原因 == 打开失败原因::被占用 ? 库.附上原因(QStringLiteral("back"), 原因) : QStringLiteral("date");
  };
  // The previous book, whole and checked, until the new one has proved itself.
  if (!库.备份到文件(暂存文件, 数据库密码())) {
    // Held by another program: nothing to mend, nothing moved.
    if (库.失败原因() == 打开失败原因::被占用) {
      信息框(库.附上原因(QStringLiteral("temp")), 16, QStringLiteral("错误"));
      return;
    }
    // A damaged book cannot be copied through the engine, nor written over
    // page by page: that is the book a restore is for. Its bytes are kept as
    // they are, and the chosen content replaces the file whole.
    // A check that another program kept from reading is no damage.
    if (库.检查完好() || 库.失败原因() == 打开失败原因::被占用 || !库.原样复制到(暂存文件)) {
      信息框(库.附上原因(QStringLiteral("temp")), 16, QStringLiteral("错误"));
      return;
    }
    if (!库.以文件替换(所选副本, 数据库密码())) {
      // Nothing was replaced, or the new file is in and will not open: the
      // old bytes stay in temp either way.
      if (!库.已打开()) 库.打开数据库(库文件, 数据库密码());
      信息框(QStringLiteral("back"), 16, QStringLiteral("错误"));
      return;
    }
    if (!库.检查完好()) {
      信息框(检查失败文本(库.失败原因()), 16, QStringLiteral("错误"));
      return;
    }
  } else {
    // The chosen content goes into the live file through the open connection:
    // ml.mdb never leaves the folder, a link stays a link, and a journal left
    // beside it belongs to the same file the engine writes.
    auto 放回原库 = [&] { return 库.从文件载入(暂存文件, 数据库密码()) && 库.检查完好(); };
    if (!库.从文件载入(所选副本, 数据库密码())) {
      const 打开失败原因 原因 = 库.失败原因();
      if (放回原库()) 删除文件(暂存文件);
      信息框(库.附上原因(QStringLiteral("back"), 原因), 16, QStringLiteral("错误"));
      return;
    }
    if (!库.检查完好()) {
      const 打开失败原因 原因 = 库.失败原因();
      if (放回原库()) 删除文件(暂存文件);
      信息框(检查失败文本(原因), 16, QStringLiteral("错误"));
      return;
    }
  }
  删除库文件(所选副本);
  信息框(QStringLiteral("已完成恢复！"), 64, QStringLiteral("成功！"));
  删除文件(暂存文件);
  // The grid still lists the replaced file's days; their numbers mean nothing now.
  if (开启器().换库后显示) 开启器().换库后显示();
}

void 清空项目数据() {
  if (信息框(QStringLiteral("请注意：数据清空后将无法再恢复，您确定真要清空当前数据库的数据吗？"), 33,
             QStringLiteral("询问！")) != 按钮_确认)
    return;
  数据库连接& 库 = *全局().数据库连接;
  if (!库.执行语句(QStringLiteral("DELETE * FROM [项目数据]"))) {
    信息框(库.附上原因(QStringLiteral("清空数据库失败！请自查原因……")), 64, QStringLiteral("失败！"));
    return;
  }
  信息框(QStringLiteral("目前，系统已经将您数据库中的所有数据，全部清空！您现在可以向里面输入新的数据了！"), 64,
         QStringLiteral("提示！"));
  if (全局().刷新默认显示回调) 全局().刷新默认显示回调();
}
