#pragma once
// A day's row of 项目数据: its columns, its totals, and the statements that
// store it. Free of widgets: the window maps the columns to its controls.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <optional>

// The 17 text columns after the date, in table order.
enum class 日列 {
  挂号, B超, 治疗, 多普勒, 手术, 化验, 其它, 心电图, X光, 医疗收入合计,
  人次, 中药, 西药, 药品收入合计, 医疗加药品总计收入, 防疫收入, 各项收入总合计,
};
constexpr std::size_t 日列数 = 17;

// An amount typed in cents, a count typed (人次, never money), or a total
// computed from the typed columns.
enum class 列种 { 金额, 人次, 合计 };

struct 日期列定义 {
  const char* 字段;  // column of 项目数据
  const char* 标题;  // the grid's header
  int 宽;            // the grid's column width
};

struct 日数据列 {
  日列 列;
  const char* 字段;
  const char* 标题;
  int 宽;
  列种 种;
  // The total this column's amount is added into; none for 人次 and for the
  // grand total.
  std::optional<日列> 计入;
};

// The date, the grid's first column.
inline constexpr 日期列定义 日期列 = {"日期", "   日   期", 120};

// The one place the row's order is written: the grid, the statements, the
// form's walk and its controls all follow it, and the totals add up the
// columns that name them.
inline constexpr std::array<日数据列, 日列数> 日数据各列 = {{
    {日列::挂号, "挂号", "挂 号", 100, 列种::金额, 日列::医疗收入合计},
    {日列::B超, "B超", "B 超", 100, 列种::金额, 日列::医疗收入合计},
    {日列::治疗, "治疗", "治 疗", 100, 列种::金额, 日列::医疗收入合计},
    {日列::多普勒, "多普勒", "多普勒", 100, 列种::金额, 日列::医疗收入合计},
    {日列::手术, "手术", "手 术", 100, 列种::金额, 日列::医疗收入合计},
    {日列::化验, "化验", "化 验", 100, 列种::金额, 日列::医疗收入合计},
    {日列::其它, "其它", "其 它", 100, 列种::金额, 日列::医疗收入合计},
    {日列::心电图, "心电图", "心电图", 100, 列种::金额, 日列::医疗收入合计},
    {日列::X光, "X光", "X 光", 100, 列种::金额, 日列::医疗收入合计},
    {日列::医疗收入合计, "医疗收入合计", "医疗收入合计", 120, 列种::合计, 日列::医疗加药品总计收入},
    {日列::人次, "人次", "人 次", 100, 列种::人次, std::nullopt},
    {日列::中药, "中药", "中 药", 100, 列种::金额, 日列::药品收入合计},
    {日列::西药, "西药", "西 药", 100, 列种::金额, 日列::药品收入合计},
    {日列::药品收入合计, "药品收入合计", "药品收入合计", 120, 列种::合计, 日列::医疗加药品总计收入},
    {日列::医疗加药品总计收入, "医疗加药品总计收入", "医疗加药品总计收入", 160, 列种::合计, 日列::各项收入总合计},
    {日列::防疫收入, "防疫收入", "防疫收入", 100, 列种::金额, 日列::各项收入总合计},
    {日列::各项收入总合计, "各项收入总合计", "各项收入总合计", 150, 列种::合计, std::nullopt},
}};

// Each entry stands at its column's place.
template <class 表>
constexpr bool 按日列排好(const 表& 各项) {
  for (std::size_t i = 0; i < 各项.size(); ++i)
    if (各项[i].列 != 日列(i)) return false;
  return 各项.size() == 日列数;
}
static_assert(按日列排好(日数据各列));

// Every amount joins a total, 人次 none; a column joins only a total that
// comes after it, so that the totals can be added up in table order; and every
// total adds up at least one column.
constexpr bool 合计归属完整(const std::array<日数据列, 日列数>& 各列) {
  for (std::size_t i = 0; i < 各列.size(); ++i) {
    const 日数据列& 列 = 各列[i];
    if (列.种 == 列种::金额 && !列.计入) return false;
    if (列.种 == 列种::人次 && 列.计入) return false;
    if (列.计入 && (std::size_t(*列.计入) <= i || 各列[std::size_t(*列.计入)].种 != 列种::合计)) return false;
    if (列.种 == 列种::合计) {
      bool 有加数 = false;
      for (const 日数据列& 别的 : 各列) 有加数 = 有加数 || 别的.计入 == 列.列;
      if (!有加数) return false;
    }
  }
  return true;
}
static_assert(合计归属完整(日数据各列), "each amount says which total it joins");

constexpr std::size_t 列号(日列 列) { return std::size_t(列); }

// The grid's 18 headers: the date, then the 17 columns.
QStringList 数据列表表头();

// The 17 texts go in table order; 日期 is the stored date text.
QString 日数据插入语句(const QString& 日期, const QStringList& 各列文本);
QString 日数据修改语句(const QString& 日期, const QStringList& 各列文本, qint32 编号);

struct 日数据合计 {
  QString 医疗收入合计;
  QString 药品收入合计;
  QString 医疗加药品总计收入;
  QString 各项收入总合计;
};

// The typed texts of a day, by column; the totals' places are not read.
struct 日数据 {
  std::array<QString, 日列数> 文本;

  QString& operator[](日列 列) { return 文本[列号(列)]; }
  const QString& operator[](日列 列) const { return 文本[列号(列)]; }

  // From the 13 typed texts in table order (the totals left out); a missing
  // text is empty.
  static 日数据 从录入文本(const QStringList& 十三);

  // In exact cents; each later total is built from the earlier totals' texts,
  // as the form shows them.
  日数据合计 计算合计() const;
  // The 17 column texts in table order, the totals computed.
  QStringList 各列文本() const;
};
