#pragma once

class QApplication;

// The program's entry: shared state, main window, event loop. Returns 0, or 2
// when the factory password is refused (nobody could log in as admin).
int 启动程序(int argc, char* argv[]);
// What the application object is given before any window is made.
void 初始化应用程序(QApplication& 应用);
