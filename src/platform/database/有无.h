#pragma once
// A read whose answer decides a write: is there such a row, is there none, or
// could the engine not tell.

#include <QString>
#include <utility>

#include "platform/database/数据库连接.h"

enum class 有无 { 有, 无, 读不出 };

// Runs 语句 and asks 判断 (which reads the record set) whether the answer is
// yes. 读不出 when the engine failed the query: the connection has already
// shown the error, and the write that hangs on the answer must not run.
// A query the engine refused outright (a closed connection, a table that is
// not there) reads as 无: the write goes to the same table through the same
// connection, is refused in turn and reports its own failure.
template <typename 判断类型>
有无 查询有无(数据库连接& 库, const QString& 语句, 判断类型&& 判断) {
  记录集 集 = 库.执行查询(语句);
  const 有无 结果 = 集.出错() ? 有无::读不出 : (std::forward<判断类型>(判断)(集) ? 有无::有 : 有无::无);
  集.关闭记录集();
  return 结果;
}
