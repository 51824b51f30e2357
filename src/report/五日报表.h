#pragma once
// The five-day report of the current settlement period, from the main window.

class QWidget;

// Opens the settlement-mode notice modally.
void 按钮_打印五日报表_单击(QWidget* 父);
