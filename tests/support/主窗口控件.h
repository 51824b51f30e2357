#pragma once
// The main window keeps its controls to itself: tests find them by their
// object names, as the window names them.

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QVector>
#include <QWidget>

namespace 控件查找 {

// Whether 对象 sits in 窗口 itself, not in a dialog open over it (a dialog
// may name its own controls alike). Menus are pop-up windows of their own
// but belong to the window that holds them.
inline bool 属于窗口(const QWidget& 窗口, const QObject* 对象) {
  for (const QObject* p = 对象->parent(); p && p != &窗口; p = p->parent()) {
    auto* w = qobject_cast<const QWidget*>(p);
    if (w && w->isWindow() && !qobject_cast<const QMenu*>(w)) return false;
  }
  return true;
}

template <class T>
T* 找(const QWidget& 窗口, const QString& 名) {
  T* 找到 = nullptr;
  for (T* c : 窗口.findChildren<T*>(名)) {
    if (!属于窗口(窗口, c)) continue;
    if (找到) qFatal("two controls named %s", qPrintable(名));
    找到 = c;
  }
  return 找到;
}

}  // namespace 控件查找

// The window's control of type T named 名; a missing one ends the test program.
template <class T>
T* 控件(const QWidget& 窗口, const char* 名) {
  T* c = 控件查找::找<T>(窗口, QString::fromUtf8(名));
  if (!c) qFatal("no control named %s", 名);
  return c;
}

// The 13 entry boxes in the order that Enter walks them.
inline QVector<QLineEdit*> 录入框(const QWidget& 窗口) {
  QVector<QLineEdit*> 框;
  for (const char* 名 : {"编辑框_挂号", "编辑框_B超", "编辑框_治疗", "编辑框_多普勒", "编辑框_手术", "编辑框_化验",
                         "编辑框_其它", "编辑框_心电图", "编辑框_X光", "编辑框_人次", "编辑框_中药", "编辑框_西药",
                         "编辑框_防疫收入"})
    框 << 控件<QLineEdit>(窗口, 名);
  return 框;
}

// The status bar's parts, 0 up: none before the start-up has made them.
inline QVector<QLabel*> 状态条部分(const QWidget& 窗口) {
  QVector<QLabel*> 部分;
  while (QLabel* l = 控件查找::找<QLabel>(窗口, QStringLiteral("状态条部分%1").arg(部分.size()))) 部分 << l;
  return 部分;
}
