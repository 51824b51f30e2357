#include "widgets/窗口外形.h"

#include <QWidget>

#include "platform/system/系统.h"

void 置外形尺寸(QWidget* 窗口, int 宽, int 高) { 窗口->setFixedSize(宽 - 外框宽, 高 - 外框高); }

QSize 外形尺寸(const QWidget* 窗口) { return 窗口->size() + QSize(外框宽, 外框高); }

void 居中于屏幕(QWidget* 窗口) {
  const QRect 屏 = 屏幕可用区域();
  if (屏.isEmpty()) return;
  const QSize 外形 = 外形尺寸(窗口);
  // A top-level window's position is that of its frame; an explicit move also
  // keeps a dialog from being centred over its parent when shown.
  窗口->move(屏.center() - QPoint((外形.width() - 1) / 2, (外形.height() - 1) / 2));
}
