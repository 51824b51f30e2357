#pragma once

// The program's entry: shared state, main window, event loop.
int 启动程序(int argc, char* argv[]);
