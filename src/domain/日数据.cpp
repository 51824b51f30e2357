#include "domain/日数据.h"

#include "platform/database/数据库连接.h"
#include "platform/system/数值文本.h"

const 日数据列 日期列 = {"日期", "   日   期", 120, "日期框_现日期"};

const std::array<日数据列, 17> 日数据各列 = {{
    {"挂号", "挂 号", 100, "编辑框_挂号"},
    {"B超", "B 超", 100, "编辑框_B超"},
    {"治疗", "治 疗", 100, "编辑框_治疗"},
    {"多普勒", "多普勒", 100, "编辑框_多普勒"},
    {"手术", "手 术", 100, "编辑框_手术"},
    {"化验", "化 验", 100, "编辑框_化验"},
    {"其它", "其 它", 100, "编辑框_其它"},
    {"心电图", "心电图", 100, "编辑框_心电图"},
    {"X光", "X 光", 100, "编辑框_X光"},
    {"医疗收入合计", "医疗收入合计", 120, "编辑框_医疗收入合计"},
    {"人次", "人 次", 100, "编辑框_人次"},
    {"中药", "中 药", 100, "编辑框_中药"},
    {"西药", "西 药", 100, "编辑框_西药"},
    {"药品收入合计", "药品收入合计", 120, "编辑框_药品收入合计"},
    {"医疗加药品总计收入", "医疗加药品总计收入", 160, "透明标签_总计收入"},
    {"防疫收入", "防疫收入", 100, "编辑框_防疫收入"},
    {"各项收入总合计", "各项收入总合计", 150, "透明标签_各项收入总合计"},
}};

QStringList 数据列表表头() {
  QStringList 标题{QString::fromUtf8(日期列.标题)};
  for (const auto& 列 : 日数据各列) 标题 << QString::fromUtf8(列.标题);
  return 标题;
}

QString 日数据插入语句(const QString& 日期, const QStringList& 各列文本) {
  QString 语句 = QStringLiteral("insert into [项目数据] ([") + QString::fromUtf8(日期列.字段) + QStringLiteral("]");
  for (const auto& 列 : 日数据各列) 语句 += QStringLiteral(",[") + QString::fromUtf8(列.字段) + QStringLiteral("]");
  语句 += QStringLiteral(") values ('") + 日期;
  for (const QString& 文本 : 各列文本) 语句 += QStringLiteral("','") + 引号内文本(文本);
  return 语句 + QStringLiteral("')");
}

QString 日数据修改语句(const QString& 日期, const QStringList& 各列文本, qint32 编号) {
  QString 语句 = QStringLiteral("update [项目数据] set [") + QString::fromUtf8(日期列.字段) + QStringLiteral("]='") + 日期;
  for (std::size_t i = 0; i < 日数据各列.size(); ++i)
    语句 += QStringLiteral("',[") + QString::fromUtf8(日数据各列[i].字段) + QStringLiteral("]='") +
            引号内文本(各列文本.value(int(i)));
  return 语句 + QStringLiteral("' where [编号]=") + QString::number(编号);
}

日数据 日数据::从录入文本(const QStringList& 十三) {
  日数据 天;
  QString* 各项[] = {&天.挂号, &天.B超, &天.治疗, &天.多普勒, &天.手术, &天.化验, &天.其它,
                     &天.心电图, &天.X光, &天.人次, &天.中药, &天.西药, &天.防疫收入};
  for (int i = 0; i < 13; ++i) *各项[i] = 十三.value(i);
  return 天;
}

日数据合计 日数据::计算合计() const {
  日数据合计 合;
  合.医疗收入合计 = 金额合计({挂号, B超, 治疗, 多普勒, 手术, 化验, 其它, 心电图, X光});
  合.药品收入合计 = 金额合计({中药, 西药});
  合.医疗加药品总计收入 = 金额合计({合.医疗收入合计, 合.药品收入合计});
  合.各项收入总合计 = 金额合计({合.医疗加药品总计收入, 防疫收入});
  return 合;
}

QStringList 日数据::各列文本() const {
  const 日数据合计 合 = 计算合计();
  return {挂号, B超, 治疗, 多普勒, 手术, 化验, 其它, 心电图, X光, 合.医疗收入合计, 人次, 中药, 西药,
          合.药品收入合计, 合.医疗加药品总计收入, 防疫收入, 合.各项收入总合计};
}
