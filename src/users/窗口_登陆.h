#pragma once
// The login window: the gate of the program.

#include <QDialog>
#include <QLabel>
#include <functional>

class QComboBox;
class QLineEdit;

// A label that serves as a button: a background shaded through three colours.
class 渐变标签 : public QLabel {
 public:
  explicit 渐变标签(const QString& 文本, QWidget* 父 = nullptr);
  QColor 首色, 中色, 末色;
  void 置两端颜色(const QColor& 色);
  std::function<void()> 左键按下, 左键放开;

 protected:
  void paintEvent(QPaintEvent* 事件) override;
  void mousePressEvent(QMouseEvent* 事件) override;
  void mouseReleaseEvent(QMouseEvent* 事件) override;

 private:
  bool 按着 = false;  // the left button went down on this label and is not up yet
};

class 窗口_登陆 : public QDialog {
 public:
  explicit 窗口_登陆(QWidget* 父 = nullptr);
  ~窗口_登陆() override;

  void 列出用户名();
  void 填入默认密码();
  QString 读取管理员密码();
  void 验证登陆();
  void 标签_登陆_左键按下();
  void 标签2_左键按下();
  void 标签2_左键放开();
  void 窗口_登陆_将销毁();

  QLabel* 透明标签3 = nullptr;
  QLabel* 透明标签2 = nullptr;
  QComboBox* 组合框_用户名 = nullptr;
  QLabel* 透明标签1 = nullptr;
  QLineEdit* 编辑框_密码 = nullptr;
  渐变标签* 标签_登陆 = nullptr;
  渐变标签* 标签2 = nullptr;

  static const QColor 静止色;  // 0x008000, dark green
  static const QColor 按下色;  // red

 protected:
  void keyPressEvent(QKeyEvent* 事件) override;
  bool eventFilter(QObject* 对象, QEvent* 事件) override;
  void done(int 结果) override;
};
