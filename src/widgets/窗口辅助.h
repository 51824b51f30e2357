#pragma once
// Small behaviours shared by the program's windows: Enter on buttons, and
// texts that always show whole.

#include <QLabel>

class QKeyEvent;
class QLineEdit;
class QPushButton;

// Whether a key press is a held key's repeat rather than a new press. X11
// delivers a repeat as a release and a press with one timestamp, and Qt does
// not always flag it: those count as repeats too. 辨认按住的键 starts the
// watch on releases (once a run, the application up); a button that must
// press once for a held key calls it when it is set up.
void 辨认按住的键();
bool 是按住的重复(const QKeyEvent* 键);

// Enter (either key) pressed while 按钮 has the focus presses it, as Space
// does. No window of ours has a default button: Enter elsewhere does nothing.
void 回车按下按钮(QPushButton* 按钮);

// A label that paints its text in the largest font, up to its own, in which
// the whole text fits its area (wrapped when word wrap is on): never cut.
class 适配标签 : public QLabel {
 public:
  explicit 适配标签(const QString& 文本 = QString(), QWidget* 父 = nullptr);
  // The font the text is painted in now.
  QFont 显示字体() const;

 protected:
  void paintEvent(QPaintEvent* 事件) override;
};

// Keeps the font of a number box small enough that the whole text is in
// view; the box's own font is the largest it uses. Whenever the box is not
// being typed in, its text shows from its first character.
void 整体显示文本(QLineEdit* 框);
