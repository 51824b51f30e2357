#include "界面操作.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "users/窗口_登陆.h"

void 键入(QWidget* w, const QString& 文本) {
  for (QChar c : 文本) {
    if (c.unicode() < 0x80) QTest::keyClick(w, c.toLatin1());
    else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

void 处理下一个模态窗口(std::function<void(QWidget*)> 动作, QObject* 守卫, int 次) {
  QTimer::singleShot(10, 守卫, [动作, 守卫, 次] {
    QWidget* w = QApplication::activeModalWidget();
    if (w) 动作(w);
    else if (次 < 300) 处理下一个模态窗口(动作, 守卫, 次 + 1);
  });
}

void 登陆为(const QString& 名, const QString& 密码) {
  处理下一个模态窗口([名, 密码](QWidget* w) {
    auto* d = dynamic_cast<窗口_登陆*>(w);
    ASSERT_NE(d, nullptr);
    d->组合框_用户名->setEditText(名);
    if (!密码.isNull()) d->编辑框_密码->setText(密码);
    QTest::mousePress(d->标签_登陆, Qt::LeftButton);
    QTest::mouseRelease(d->标签_登陆, Qt::LeftButton);
  });
}
