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

// Logs in on the next login window: 名 typed in, 密码 typed when given (a null
// text leaves the box as the window filled it), then 登陆 clicked.
void 登陆为(const QString& 名, const QString& 密码 = QString());
