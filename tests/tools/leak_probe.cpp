// A process that starts SDL's video as the game's window does, for what LeakSanitizer says of
// it in tests/sim/test_leak_suppressions.py.
//
//   leak_probe            starts and stops SDL's video; leaks nothing of its own
//   leak_probe --leak     the same, and leaks one allocation of its own
// Prints "sanitized" or "not sanitized" first (whether leaks can be reported at all); exits 1
// when SDL's video cannot start.
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Kept out of line so that it shows in the report's stack by name.
[[gnu::noinline]] void LeakProbeOwnLeak() {
    char* lost = new char[4242];
    std::printf("lost %p\n", static_cast<void*>(lost));
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("%s\n", kSanitized ? "sanitized" : "not sanitized");
    std::fflush(stdout);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "leak_probe: cannot start video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Quit();
    if (argc > 1 && std::strcmp(argv[1], "--leak") == 0) LeakProbeOwnLeak();
    return 0;
}
