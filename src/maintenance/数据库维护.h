#pragma once
// Backup, restore and clearing of ml.mdb, from the 系统维护 menu.

class 窗口_主;

// Copies ml.mdb into the back folder under a name from the current date and time.
void 备份数据库();
// Puts a chosen backup in place of ml.mdb, reopens the connection and shows
// the restored file's default view.
void 恢复数据库(窗口_主& 主);
// Deletes every day row, then reloads the main window's default view.
void 清空项目数据(窗口_主& 主);
