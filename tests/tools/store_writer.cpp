// Writes to the SQLite store in a loop, for tests/unit/services/StoreKillTest.cpp.
//
//   store_writer DIR START
//       From index i = START on, sets "k<i>" = i (even i) or "s<i>" = StoreWriterText(i) (odd i),
//       and prints i on its own line, flushed, after each Set has returned. Stops after a million
//       writes; the test kills it long before.
//   store_writer DIR --fill LIMIT
//       Limits the size of files it writes to LIMIT bytes (RLIMIT_FSIZE, as a full disk would),
//       sets "big<i>" to 2000-byte strings until writes fail and for 5 more, then lifts the limit
//       and sets "after" = 1. Prints "failed-from <i>", "last <i>" and "unsaved <0|1>" lines.
// Exits 2 when the store cannot be opened, 64 on bad arguments.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/services/store/SqliteStore.h"

namespace {

// Same text as in StoreKillTest.cpp.
std::string StoreWriterText(long i) {
    return "v" + std::to_string(i) + " 'quote' \"dq\" \xC3\xBC\xE2\x9C\x93; DROP TABLE entries;--";
}

std::string BigText(long i) {
    return std::string(2000, static_cast<char>('a' + i % 26));
}

int Loop(services::SqliteStore& store, long start) {
    for (long i = start; i < start + 1000000; ++i) {
        if (i % 2 == 0) {
            store.SetInt("k" + std::to_string(i), static_cast<int>(i));
        } else {
            store.SetString("s" + std::to_string(i), StoreWriterText(i));
        }
        std::printf("%ld\n", i);
        std::fflush(stdout);
    }
    return 0;
}

int Fill(services::SqliteStore& store, rlim_t limit) {
    std::signal(SIGXFSZ, SIG_IGN);  // writes past the limit then fail with EFBIG
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    rlimit small = original;
    small.rlim_cur = limit;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) {
        std::perror("setrlimit");
        return 3;
    }
    long failedFrom = -1;
    long i = 0;
    for (; i < 100000; ++i) {
        store.SetString("big" + std::to_string(i), BigText(i));
        if (failedFrom < 0 && store.HasUnsavedChanges()) failedFrom = i;
        if (failedFrom >= 0 && i >= failedFrom + 5) break;
    }
    std::printf("failed-from %ld\nlast %ld\n", failedFrom, i);
    setrlimit(RLIMIT_FSIZE, &original);
    store.SetInt("after", 1);
    std::printf("unsaved %d\n", store.HasUnsavedChanges() ? 1 : 0);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 4 && std::string(argv[2]) == "--fill")) {
        std::fprintf(stderr, "usage: store_writer DIR START | store_writer DIR --fill LIMIT\n");
        return 64;
    }
    services::SqliteStore::OpenResult opened = services::SqliteStore::Open(argv[1]);
    if (!opened.store) {
        std::fprintf(stderr, "%s\n", opened.error.c_str());
        return 2;
    }
    if (argc == 4) return Fill(*opened.store, std::strtoull(argv[3], nullptr, 10));
    return Loop(*opened.store, std::strtol(argv[2], nullptr, 10));
}
