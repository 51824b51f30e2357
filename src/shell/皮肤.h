#pragma once
// The window skin: the skin module written beside the program and the skin
// handed to it at start-up; and the pictures the program carries.

#include <functional>

#include <QByteArray>
#include <QIcon>

constexpr int 皮肤个数 = 33;

// Writes the carried skin module as 程序目录\SkinH_EL.dll, only when nothing
// at all stands under that name (a link or a pipe counts too: it stays, and is
// never followed); through a temporary file, so a failed write leaves nothing.
// Its attributes become exactly 2 (hidden).
void 写出皮肤库();
// 写出皮肤库, then, when SkinH_EL.dll is a regular file holding exactly the
// carried module, hands skin n (1 to 33; any other number: none) to its
// SkinH_AttachRes. Any other file of that name is not loaded. The module run
// is made from the carried bytes, never opened by its name in the folder, and
// is loaded once a run. Failures go unnoticed.
void 加载皮肤(int 皮肤号);
// An entry point of the module 加载皮肤 runs (loading it if not yet loaded);
// nullptr when it cannot be loaded or has no such entry.
QFunctionPointer 皮肤模块入口(const char* 名);
// Tests: runs between the folder's file being found to be ours and the
// module being used. An empty hook removes it.
void 设置皮肤库查看后钩子(std::function<void()> 钩子);

// A fresh copy of skin n, empty outside 1 to 33.
QByteArray 皮肤数据(int 皮肤号);
QByteArray 皮肤库数据();

// The seven menu items' pictures by name: users, unit, display, backup,
// restore, endquery, about.
QIcon 菜单图标(const char* 名);
QIcon 程序图标();
