#pragma once
// Small behaviours shared by the program's windows: Enter on buttons, and
// texts that always show whole.

#include <QLabel>

class QLineEdit;
class QPushButton;

// Enter, keypad Enter and Space act only where they went down, and once a
// press. A held key's repeats press no button, answer no box, choose no menu
// item and walk no form, whether or not Qt flags them: X11 sends a repeat as
// a release and a press with one timestamp, and Qt misses the flag on some.
// A window or box that opens while such a key is down ignores it until it
// has been released; held Space still types spaces in the text box it went
// down in. Events the program makes itself (timestamp 0) go on as they are,
// unless flagged as repeats. Starts the watch, once a run, the application up.
void 辨认按住的键();

// Enter (either key) pressed while 按钮 has the focus presses it, as Space
// does. No window of ours has a default button: Enter elsewhere does nothing.
// A held Enter presses it once (辨认按住的键).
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
