/*
 * Hands the command line to 启动程序 and exits with its result.
 */
#include "shell/启动程序.h"

int main(int argc, char* argv[]) {
  return 启动程序(argc, argv);
}
