#pragma once
// Backup, restore and clearing of ml.mdb, from the 系统维护 menu.

// Copies ml.mdb into the back folder under a name from the current date and time.
void 备份数据库();
// Puts a chosen backup in place of ml.mdb, reopens the connection and shows
// the restored file's default view (开启器().换库后显示).
void 恢复数据库();
// Deletes every day row, then reloads the default view (全局().刷新默认显示回调).
void 清空项目数据();
