#pragma once
// Backup, restore and clearing of ml.mdb, from the 系统维护 menu.

// Copies the open book through the engine into the back folder, under a name
// from the current date and time; the copy is checked before it gets that name.
void 备份数据库();
// Checks a chosen backup and copies its content through the engine into the
// open book, keeping the previous book in temp until the new content has
// passed its check (and putting it back when it does not); then shows the
// restored book's default view (开启器().换库后显示). A damaged book, which the
// engine cannot copy, is replaced as a whole file and the connection reopened.
void 恢复数据库();
// Deletes every day row, then reloads the default view (全局().刷新默认显示回调).
void 清空项目数据();
