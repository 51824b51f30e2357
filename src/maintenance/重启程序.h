#pragma once
// The restart after the settlement mode or the unit name is saved: both take
// effect only in a new run.

// Starts Tollvane.exe again without waiting, then ends this run at once.
[[noreturn]] void 重启程序();
