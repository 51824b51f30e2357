#pragma once
// Program folder, files and attributes, INI files, clock, processes, shell.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>

// ---- program folder and paths ----
// The executable's folder, without a trailing separator.
QString 程序目录();
void 设置程序目录(const QString& 目录);  // tests point it at a temporary folder
// "程序目录 + \ml.mdb"-style texts: every backslash becomes a separator here.
QString 本地路径(const QString& 程序路径);

// ---- files ----
enum 文件属性 { 属性_只读 = 1, 属性_隐藏 = 2, 属性_系统 = 4, 属性_存档 = 32 };
bool 文件是否存在(const QString& 路径);
bool 目录是否存在(const QString& 路径);
bool 创建目录(const QString& 路径);
bool 复制文件(const QString& 源, const QString& 目标);  // fails when the target exists
bool 移动文件(const QString& 源, const QString& 目标);  // fails when the target exists
bool 删除文件(const QString& 路径);
bool 写到文件(const QString& 路径, const QByteArray& 数据);
// Whether two paths name one file (links followed): same device and inode.
bool 是同一文件(const QString& 路径甲, const QString& 路径乙);

// ---- whole-file writes (1021.ini, PDF) ----
// Replaces the file 本地文件 (a native path) by 内容: written to a temporary
// file beside it, synced, and renamed over it only when whole. The old file's
// attributes go with it. False leaves an old file as it was and no stub.
bool 整体写入文件(const QString& 本地文件, const QByteArray& 内容);
// Tests: whole-file writes may put only 字节 more bytes on the disk and fail
// beyond, as on a full disk; negative (the default) for no limit.
void 设置整体写入限额(qint64 字节);
int 取文件属性(const QString& 路径);  // -1 when the file does not exist
bool 置文件属性(const QString& 路径, int 属性);

// ---- INI files (GBK text) ----
// A missing file, section or key reads as the empty text.
QString 读配置项(const QString& 文件, const QString& 节, const QString& 键);
bool 写配置项(const QString& 文件, const QString& 节, const QString& 键, const QString& 值);
// Several keys of one section in one replacement of the file: all or none.
bool 写配置项(const QString& 文件, const QString& 节, const QList<QPair<QString, QString>>& 键值);

// ---- clock ----
QDateTime 取现行时间();
void 设置固定时间(const QDateTime& 时间);  // an invalid time goes back to the system clock

// ---- screen ----
// The work area of the primary screen; tests may set another one (an empty
// rectangle puts the real screen back).
QRect 屏幕可用区域();
void 设置屏幕可用区域(const QRect& 区域);

// ---- processes and shell ----
class 进程端口 {
 public:
  virtual ~进程端口() = default;
  virtual bool 启动(const QString& 路径) = 0;
  virtual bool 打开地址(const QString& 地址) = 0;
};
void 设置进程端口(进程端口* 端口);  // nullptr: the real one
// Starts a program without waiting; a ".exe" name maps to the native executable.
bool 运行程序(const QString& 路径);
bool 打开网址(const QString& 地址);
QString 可执行文件路径(const QString& 路径);
