/*
 * Backs the message box and the file dialogs with Qt, behind swappable ports. The free functions
 * always call whichever port is current; that port starts as the Qt implementation, tests may
 * replace it, and nullptr restores it. A style number's high nibble picks the icon and its low
 * nibble the buttons, and the box's result is mapped back to the program's button values. The open
 * dialog also names file types after the filter descriptions.
 */
#include "platform/system/消息框.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QRegularExpression>
#include <QMessageBox>

namespace {

class Qt消息框 : public 消息框端口 {
 public:
  int 显示(const QString& 文本, int 风格, const QString& 标题) override {
    QMessageBox 框(QApplication::activeWindow());
    框.setText(文本);
    框.setWindowTitle(标题.isNull() ? QString(" ") : 标题);
    // 36 is 32+4, a question icon with yes/no buttons; 33 is 32+1, a question icon with OK and
    // cancel.
    switch (风格 & 0xF0) {
      case 16: 框.setIcon(QMessageBox::Critical); break;
      case 32: 框.setIcon(QMessageBox::Question); break;
      case 48: 框.setIcon(QMessageBox::Warning); break;
      case 64: 框.setIcon(QMessageBox::Information); break;
      default: 框.setIcon(QMessageBox::NoIcon); break;
    }
    switch (风格 & 0x0F) {
      case 1: 框.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); 框.setDefaultButton(QMessageBox::Ok); break;
      case 4: 框.setStandardButtons(QMessageBox::Yes | QMessageBox::No); 框.setDefaultButton(QMessageBox::Yes); break;
      default: 框.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (框.exec()) {
      case QMessageBox::Ok: return 按钮_确认;
      case QMessageBox::Yes: return 按钮_是;
      case QMessageBox::No: return 按钮_否;
      // Closing the box any other way, such as Escape or the close button, counts as 否 for a
      // yes/no box and as 取消 for any other box.
      default: return (风格 & 0x0F) == 4 ? 按钮_否 : 按钮_取消;
    }
  }
};

// "描述|模式" pairs, as the program writes its filters.
QString Qt过滤器(const QString& 过滤器) {
  const QStringList 段 = 过滤器.split('|');
  QStringList qt过滤;
  // A trailing description with no pattern is dropped: "备份|*.ml|其它" gives only "备份 (*.ml)".
  for (int i = 0; i + 1 < 段.size(); i += 2) qt过滤 << QStringLiteral("%1 (%2)").arg(段[i], 段[i + 1]);
  return qt过滤.join(";;");
}

// The dialog's type column names a file that a filter takes by that filter's
// description ("备份文件"), not by whatever else the system knows the
// extension for (".ml" is also a programming language's source).
class 按过滤器命名类型 : public QFileIconProvider {
 public:
  explicit 按过滤器命名类型(const QString& 过滤器) {
    const QStringList 段 = 过滤器.split('|');
    for (int i = 0; i + 1 < 段.size(); i += 2)
      for (const QString& 式 : 段[i + 1].split(';', Qt::SkipEmptyParts))
        if (式.trimmed() != QLatin1String("*.*") && 式.trimmed() != QLatin1String("*"))
          类型们.append({QRegularExpression(QRegularExpression::wildcardToRegularExpression(式.trimmed()),
                                            QRegularExpression::CaseInsensitiveOption),
                        段[i]});
  }
  QString type(const QFileInfo& 信息) const override {
    // Patterns are tried in filter order and the first match names the type. Directories and
    // unmatched files keep the system's type name.
    if (信息.isFile())
      for (const auto& [式, 名] : 类型们)
        if (式.match(信息.fileName()).hasMatch()) return 名;
    return QFileIconProvider::type(信息);
  }

 private:
  QList<QPair<QRegularExpression, QString>> 类型们;
};

class Qt文件对话框 : public 文件对话框端口 {
 public:
  QString 打开文件(const QString& 标题, const QString& 过滤器, const QString& 初始目录) override {
    QFileDialog 框(QApplication::activeWindow(), 标题, 初始目录, Qt过滤器(过滤器));
    框.setAcceptMode(QFileDialog::AcceptOpen);
    框.setFileMode(QFileDialog::ExistingFile);
    // The dialog only points to the provider, so the provider must outlive exec(); it does, as a
    // local declared before the call.
    按过滤器命名类型 类型(过滤器);
    框.setIconProvider(&类型);
    if (框.exec() != QDialog::Accepted || 框.selectedFiles().isEmpty()) return QString();
    return 框.selectedFiles().first();
  }
  QString 保存文件(const QString& 标题, const QString& 过滤器, const QString& 初始路径) override {
    QFileDialog 框(QApplication::activeWindow(), 标题, 初始路径, Qt过滤器(过滤器));
    框.setAcceptMode(QFileDialog::AcceptSave);
    框.setFileMode(QFileDialog::AnyFile);
    框.setOption(QFileDialog::DontConfirmOverwrite);
    if (框.exec() != QDialog::Accepted || 框.selectedFiles().isEmpty()) return QString();
    return 框.selectedFiles().first();
  }
};

Qt消息框 默认消息框;
Qt文件对话框 默认文件对话框;
消息框端口* 当前消息框 = &默认消息框;
文件对话框端口* 当前文件对话框 = &默认文件对话框;

}  // namespace

int 信息框(const QString& 文本, int 风格, const QString& 标题) { return 当前消息框->显示(文本, 风格, 标题); }

QString 打开文件对话框(const QString& 标题, const QString& 过滤器, const QString& 初始目录) {
  return 当前文件对话框->打开文件(标题, 过滤器, 初始目录);
}

QString 保存文件对话框(const QString& 标题, const QString& 过滤器, const QString& 初始路径) {
  return 当前文件对话框->保存文件(标题, 过滤器, 初始路径);
}

namespace {
std::function<void()> 提示音钩子;
}

void 系统提示音() {
  if (提示音钩子) 提示音钩子();
  else QApplication::beep();
}

void 设置提示音钩子(std::function<void()> 钩子) { 提示音钩子 = std::move(钩子); }

void 设置消息框端口(消息框端口* 端口) { 当前消息框 = 端口 ? 端口 : &默认消息框; }
void 设置文件对话框端口(文件对话框端口* 端口) { 当前文件对话框 = 端口 ? 端口 : &默认文件对话框; }
