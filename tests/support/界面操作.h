#pragma once
// Driving windows as a person does, for every suite: typing, waiting for the
// next modal window, logging in on the login window.

#include <QApplication>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// Types text key by key; a character beyond ASCII arrives as a key event
// carrying it, as an input method on a Chinese desktop sends it.
void 键入(QWidget* w, const QString& 文本);

// Runs 动作 on the next modal window once it is up; the waiting ends with
// 守卫, so that a test can keep it from answering a later test's window.
void 处理下一个模态窗口(std::function<void(QWidget*)> 动作, QObject* 守卫 = qApp, int 次 = 0);

// Where the system sends a key now: the focus of the open pop-up menu, else
// of the modal window, else of the active window.
QWidget* 键的去处();

// Holds 键 down as X11 sends it with key repeat on: a press, then 重复次数
// repeats, each a release and a press at one time (Qt flags every other pair
// as a repeat and misses the rest), then the release, each event on a later
// time of the system's clock than any before it and sent where the system
// sends it at that moment. The event loop runs between the events, so a box
// that a press opens is up for what follows. 然后 runs once the release has
// had its time, in whatever loop runs then: it must close a box still open.
// Returns after 然后.
void 按住键(Qt::Key 键, std::function<void()> 然后 = {}, int 重复次数 = 20);

// One press and release of 键 on the system's clock, where the system sends
// them; returns once the release has had its time.
void 按一下(Qt::Key 键);

// Logs in on the next login window: 名 typed in, 密码 typed when given (a null
// text leaves the box as the window filled it), then 登陆 clicked.
void 登陆为(const QString& 名, const QString& 密码 = QString());
