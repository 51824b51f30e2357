#pragma once
// The about window and the contact item of the help menu.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class 窗口_关于 : public QDialog {
 public:
  explicit 窗口_关于(QWidget* 父 = nullptr);

  QLabel* 透明标签1 = nullptr;
  QPlainTextEdit* 编辑框1 = nullptr;
  QPushButton* 超级按钮1 = nullptr;
};

// The chat address that 菜单_QQ对话 hands to the system shell: the build
// setting TOLLVANE_CONTACT_URL, empty unless the build names one.
extern const QString QQ对话地址;

// Opens the about window modally.
void 菜单_关于_选择(QWidget* 父);
// Hands 地址 to the shell, unless it is empty; neither waits nor looks at the outcome.
void 打开对话地址(const QString& 地址);
// 打开对话地址 with the chat address: with none set the item does nothing.
void 菜单_QQ对话_选择();
