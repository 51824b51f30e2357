#pragma once
// Modal message boxes and the open-file and save-file dialogs, behind ports
// so that tests can script the answers.

#include <QString>
#include <functional>

// Buttons that close a box, as the program compares them.
enum 按钮值 { 按钮_确认 = 1, 按钮_取消 = 2, 按钮_是 = 6, 按钮_否 = 7 };

// 风格: 0 plain OK, 16 error, 48 warning, 64 information, 36 yes/no question,
// 33 OK/cancel question. An empty title means none was given.
int 信息框(const QString& 文本, int 风格, const QString& 标题 = QString());

// Returns the chosen file's full path, or empty when cancelled.
QString 打开文件对话框(const QString& 标题, const QString& 过滤器, const QString& 初始目录);
// The file to save to, or empty when cancelled. 初始路径: a folder, or a
// folder and the name offered. The dialog asks nothing about an existing
// file: the caller, which may still add a suffix, does.
QString 保存文件对话框(const QString& 标题, const QString& 过滤器, const QString& 初始路径);

class 消息框端口 {
 public:
  virtual ~消息框端口() = default;
  virtual int 显示(const QString& 文本, int 风格, const QString& 标题) = 0;
};

class 文件对话框端口 {
 public:
  virtual ~文件对话框端口() = default;
  virtual QString 打开文件(const QString& 标题, const QString& 过滤器, const QString& 初始目录) = 0;
  virtual QString 保存文件(const QString& 标题, const QString& 过滤器, const QString& 初始路径) = 0;
};

// nullptr puts the Qt implementation back.
void 设置消息框端口(消息框端口* 端口);
void 设置文件对话框端口(文件对话框端口* 端口);

// The system beep, for a key that a box refuses. Tests hear it through the
// hook; an empty hook puts the real beep back.
void 系统提示音();
void 设置提示音钩子(std::function<void()> 钩子);
