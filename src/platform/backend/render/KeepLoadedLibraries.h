#pragma once

namespace backend {

// Keeps every shared library loaded so far (the GL driver and what it pulled in) in memory
// until the process ends. Unloading them when the window closes frees nothing of use, and it
// leaves leak checkers with blocks whose owners are gone and stale thread-local records.
void KeepLoadedLibraries();

}  // namespace backend
