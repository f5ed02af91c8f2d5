#pragma once

namespace app {

// Puts every process-wide value of the game back as a fresh launch has it: the statics the
// game's components share, their `_instance` references, the toasts and the clip cache.
// A session calls it when it starts, and so does every test that builds a world; a value that
// lives for the whole process belongs in this list.
void ResetProcessState();

}  // namespace app
