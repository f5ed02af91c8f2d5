#pragma once

namespace backend {

// Keeps the GL drivers loaded so far in memory until the process ends. Unloading them at exit
// frees nothing of use, and it hides the owners of blocks they still point to, which leak
// checkers then report as leaks.
void KeepGlDriversLoaded();

}  // namespace backend
