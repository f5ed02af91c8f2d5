// The SQLite store in a temp folder: 1,000 writes (each committed to disk) and 1,000 reads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/store/SqliteStore.h"

namespace {

// Both loop bounds and SetItemsProcessed use this count, so the reported rate is per key. The
// benchmark names spell out 1000 themselves and do not follow a change here.
constexpr int kKeys = 1000;

// Owns one temporary directory for the length of a benchmark. Declare it before the store: locals
// are destroyed in reverse order, so the store goes first and its files are removed afterwards.
class StoreFolder {
  public:
    StoreFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "slipstream-bench-XXXXXX");
        // mkdtemp overwrites the six X's in place, hence the writable buffer. If it fails, path_
        // stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~StoreFolder() {
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the program.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("progress.level" + std::to_string(i));
    return keys;
}

void BM_StoreWrite1000Keys(benchmark::State& state) {
    StoreFolder folder;
    auto opened = services::SqliteStore::Open(folder.path());
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    const std::vector<std::string> keys = Keys();
    int round = 0;
    for (auto _ : state) {
        ++round;  // a new value each round: an unchanged value is not written again
        // Round 1 writes 1000 to 1999 and round 2 writes 2000 to 2999, so no key meets its
        // previous value.
        for (int i = 0; i < kKeys; ++i) opened.store->SetInt(keys[i], round * kKeys + i);
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_StoreWrite1000Keys)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_StoreRead1000Keys(benchmark::State& state) {
    StoreFolder folder;
    auto opened = services::SqliteStore::Open(folder.path());
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    const std::vector<std::string> keys = Keys();
    // The keys are filled in before the timed loop, so only the reads are measured.
    for (int i = 0; i < kKeys; ++i) opened.store->SetInt(keys[i], i);
    for (auto _ : state) {
        long sum = 0;
        for (const std::string& key : keys) sum += opened.store->GetInt(key);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_StoreRead1000Keys)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Opening a store of 1,000 keys: integrity check and reading every row.
void BM_StoreOpen1000Keys(benchmark::State& state) {
    StoreFolder folder;
    {
        // The inner scope drops the filling store before the timed loop opens the same folder.
        auto opened = services::SqliteStore::Open(folder.path());
        if (!opened.store) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        const std::vector<std::string> keys = Keys();
        for (int i = 0; i < kKeys; ++i) opened.store->SetString(keys[i], "value " + keys[i]);
    }
    for (auto _ : state) {
        auto opened = services::SqliteStore::Open(folder.path());
        // The store goes out of scope at the end of each pass, so the measured time includes
        // letting it go as well as opening it.
        benchmark::DoNotOptimize(opened.store.get());
    }
}
BENCHMARK(BM_StoreOpen1000Keys)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
