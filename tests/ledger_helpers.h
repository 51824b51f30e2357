#pragma once
// Small helpers shared by the ledger's tests: a main window on the fixture's
// database, typing into the form, reading the grid and the stored rows
// (typing, logging in and modal windows: support/界面操作.h).

#include <QApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include <QComboBox>

#include "shell/窗口_主.h"
#include "测试支持.h"
#include "界面操作.h"
#include "主窗口控件.h"

namespace 账本测试 {

// The 17 text columns of 项目数据 in table order.
inline QStringList 十七列名() {
  return {"挂号", "B超", "治疗", "多普勒", "手术", "化验", "其它", "心电图", "X光", "医疗收入合计",
          "人次", "中药", "西药", "药品收入合计", "医疗加药品总计收入", "防疫收入", "各项收入总合计"};
}

// The texts of the 17 controls of the form-to-row table, in table order.
inline QStringList 表单十七项(const 窗口_主& w) {
  return {控件<QLineEdit>(w, "编辑框_挂号")->text(),         控件<QLineEdit>(w, "编辑框_B超")->text(),
          控件<QLineEdit>(w, "编辑框_治疗")->text(),         控件<QLineEdit>(w, "编辑框_多普勒")->text(),
          控件<QLineEdit>(w, "编辑框_手术")->text(),         控件<QLineEdit>(w, "编辑框_化验")->text(),
          控件<QLineEdit>(w, "编辑框_其它")->text(),         控件<QLineEdit>(w, "编辑框_心电图")->text(),
          控件<QLineEdit>(w, "编辑框_X光")->text(),          控件<QLineEdit>(w, "编辑框_医疗收入合计")->text(),
          控件<QLineEdit>(w, "编辑框_人次")->text(),         控件<QLineEdit>(w, "编辑框_中药")->text(),
          控件<QLineEdit>(w, "编辑框_西药")->text(),         控件<QLineEdit>(w, "编辑框_药品收入合计")->text(),
          控件<QLabel>(w, "透明标签_总计收入")->text(),      控件<QLineEdit>(w, "编辑框_防疫收入")->text(),
          控件<QLabel>(w, "透明标签_各项收入总合计")->text()};
}

inline QStringList 四个合计(const 窗口_主& w) {
  return {控件<QLineEdit>(w, "编辑框_医疗收入合计")->text(), 控件<QLineEdit>(w, "编辑框_药品收入合计")->text(),
          控件<QLabel>(w, "透明标签_总计收入")->text(), 控件<QLabel>(w, "透明标签_各项收入总合计")->text()};
}

// Types 13 texts into the 录入框 as a person does: each followed by Enter.
inline void 逐框录入(窗口_主& w, const QStringList& 十三项) {
  for (int i = 0; i < 录入框(w).size(); ++i) {
    QLineEdit* e = 录入框(w)[i];
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    键入(e, 十三项.value(i));
    QTest::keyClick(e, Qt::Key_Return);
  }
}

// Column 0 of every grid row.
inline QStringList 网格日期(const 窗口_主& w) {
  QStringList r;
  for (int i = 0; i < 控件<QTreeWidget>(w, "超级列表框_数据显示")->topLevelItemCount(); ++i)
    r << 控件<QTreeWidget>(w, "超级列表框_数据显示")->topLevelItem(i)->text(0);
  return r;
}

inline QStringList 网格行(const 窗口_主& w, int 行) {
  QStringList r;
  const QTreeWidgetItem* 项 = 控件<QTreeWidget>(w, "超级列表框_数据显示")->topLevelItem(行);
  for (int c = 0; c < 18 && 项; ++c) r << 项->text(c);
  return r;
}

// Picks a grid row with the mouse, as a person does.
inline void 点选网格行(窗口_主& w, int 行) {
  QTreeWidget* 表 = 控件<QTreeWidget>(w, "超级列表框_数据显示");
  const QRect r = 表->visualItemRect(表->topLevelItem(行));
  QTest::mouseClick(表->viewport(), Qt::LeftButton, {}, r.center());
}

inline void 点击(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// Every stored day: 日期 text then the 17 texts, in 编号 order.
inline QList<QStringList> 库中各行(数据库连接& 库) {
  QList<QStringList> r;
  记录集 集 = 库.执行查询("select * from [项目数据] order by [编号]");
  集.移到首记录();
  while (!集.已到末尾()) {
    QStringList 行{字段转文本(集.读取字段("日期"))};
    for (const QString& 列 : 十七列名()) 行 << 集.读取字段(列).值.toString();
    r << 行;
    集.移到下一条();
  }
  集.关闭记录集();
  return r;
}

// A main window on the fixture's database, shown, with the grid's columns made.
class 主窗口夹具 : public 程序目录夹具 {
 protected:
  void SetUp() override {
    程序目录夹具::SetUp();
    打开数据库();
    w = std::make_unique<窗口_主>();
    w->show();
    w->设置数据列表表头();
  }
  void TearDown() override {
    w.reset();
    程序目录夹具::TearDown();
  }
  std::unique_ptr<窗口_主> w;
};

}  // namespace 账本测试
