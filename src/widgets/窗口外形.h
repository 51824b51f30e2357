#pragma once
// Window sizes in this program are outer sizes: the frame and caption are
// included, as on the desktop the program was first made for. A window's client
// area is its outer size less a fixed frame allowance, and a window that opens
// centred is centred by its outer size. The main window is the one whose client
// area is laid out pixel by pixel (1028 wide); its outer size follows from it.

#include <QSize>

class QWidget;

constexpr int 外框宽 = 6;   // a 3-pixel border left and right
constexpr int 外框高 = 31;  // a 25-pixel caption and 3-pixel borders top and bottom

// Fixes the window's outer size.
void 置外形尺寸(QWidget* 窗口, int 宽, int 高);
QSize 外形尺寸(const QWidget* 窗口);
// Moves the window so that its outer rectangle is centred on the available
// area of its screen (not on its parent).
void 居中于屏幕(QWidget* 窗口);
