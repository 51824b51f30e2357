#pragma once

// One running program per program folder: a lock file beside ml.mdb that the
// system gives up when the holding process dies. False only when a live copy
// holds it after 等待毫秒; a folder where no lock file can be made (read-only,
// full) is left to the database open, which says why.
bool 锁定程序目录(int 等待毫秒);
// Lets the lock go (the restart hands it to the new copy); nothing when not held.
void 释放程序目录锁();
// The start's check: takes the lock, or says that the program already runs
// in this folder and gives false (nothing written).
bool 确认独自运行();
