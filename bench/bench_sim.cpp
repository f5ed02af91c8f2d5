#include <benchmark/benchmark.h>
#include <linux/perf_event.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Autopilot.h"
#include "app/ContentFolder.h"
#include "app/Session.h"
#include "levelplay/CharacterController.h"
#include "levelplay/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "scenes/content/Content.h"
#include "scenes/content/LevelCatalog.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// CPU time of the whole process, every thread, in ms: what a run costs whatever else the
// machine is doing.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A folder of its own for one run, removed after it.
struct TempFolder {
    fs::path path;
    TempFolder() {
        char name[] = "/tmp/slipstream-bench-XXXXXX";
        if (mkdtemp(name)) path = name;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// Instructions this thread retires in user space: unlike any clock, a count a busy machine
// does not move. -1 where the kernel allows no counter.
class InstructionCounter {
  public:
    InstructionCounter() {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    ~InstructionCounter() {
        if (fd_ >= 0) close(fd_);
    }
    long long Read() const {
        long long n = -1;
        if (fd_ < 0 || read(fd_, &n, sizeof n) != sizeof n) return -1;
        return n;
    }

  private:
    int fd_ = -1;
};

// What the autopilot spends while the vehicle drives one stretch of the track [from, to), and
// the game seconds that takes.
struct Stretch {
    float from = std::numeric_limits<float>::infinity();
    float to = std::numeric_limits<float>::infinity();
    double ms = 0, instructions = 0, seconds = 0;
    double enteredAt = -1;
};

// The autopilot as the sim's `--autopilot` adds it, keeping the time and the instructions it
// spends.
class TimedAutopilot : public app::Autopilot {
  public:
    static inline double ms = 0;
    static inline long long instructions = 0;
    static inline const InstructionCounter* counter = nullptr;
    static inline Stretch stretch;
    void Update() override {
        const game::CharacterController* car = game::CharacterController::_instance.get();
        const float z = car ? car->transform().position().z : 0;
        const bool inside = z >= stretch.from && z < stretch.to;
        if (inside && stretch.enteredAt < 0) stretch.enteredAt = engine::Time::time();
        if (!inside && stretch.enteredAt >= 0 && stretch.seconds == 0)
            stretch.seconds = engine::Time::time() - stretch.enteredAt;
        const long long i0 = counter ? counter->Read() : -1;
        const auto t0 = Clock::now();
        Autopilot::Update();
        const double spent = Ms(Clock::now() - t0);
        const long long counted = i0 >= 0 ? counter->Read() - i0 : 0;
        ms += spent;
        instructions += counted;
        if (inside) {
            stretch.ms += spent;
            stretch.instructions += static_cast<double>(counted);
        }
    }
};

bool LevelCompleteShown() {
    game::GameController* gc = game::GameController::_instance.get();
    return gc && gc->levelCompletePage && gc->levelCompletePage->activeInHierarchy();
}

struct Played {
    double startMs = 0;  // from nothing to the end of the level's first frame
    double totalMs = 0;  // start-up and the whole level
    double startCpuMs = 0, totalCpuMs = 0;
    double autopilotMs = 0;
    double autopilotInstructions = 0;  // 0 where no counter could be opened
    double wholeInstructions = 0;      // the game's thread, start-up and level; 0 as above
    double simulated = 0;              // game seconds from the first frame to the complete page
    double driven = 0;                 // of them, from the vehicle's start to the complete page
    bool completed = false;
    Stretch stretch;
};

// One level played headless by the autopilot from a fresh data folder, as
// `slipstream sim --level N --autopilot` plays it: session, level scene, frames up to the
// complete page.
Played PlayLevel(int level, const std::string& contentDir, std::string& error,
                 float stretchFrom = std::numeric_limits<float>::infinity(),
                 float stretchTo = std::numeric_limits<float>::infinity()) {
    TempFolder data;
    app::Options options;
    options.dataDir = data.path.string();
    options.contentDir = contentDir;
    options.level = level;
    options.sim = true;
    Played p;
    const InstructionCounter counter;
    TimedAutopilot::ms = 0;
    TimedAutopilot::instructions = 0;
    TimedAutopilot::counter = &counter;
    TimedAutopilot::stretch = Stretch{.from = stretchFrom, .to = stretchTo};
    const auto t0 = Clock::now();
    const double cpu0 = CpuMs();
    const long long instructions0 = counter.Read();
    auto session = app::Session::Start(options, error);
    if (!session || !session->OpenFirstScene(options, error)) return p;
    engine::World& world = session->world();
    engine::GameObject* bot = engine::GameObject::Create("Autopilot");
    world.DontDestroyOnLoad(bot);
    bot->AddComponent<TimedAutopilot>();
    session->Frame();
    p.startMs = Ms(Clock::now() - t0);
    p.startCpuMs = CpuMs() - cpu0;
    const double start = world.time().gameTime;
    double setOff = -1;  // when the count-down let the vehicle go
    while (!(p.completed = LevelCompleteShown()) && world.time().gameTime - start < 600) {
        session->Frame();
        if (setOff < 0 && game::CharacterController::startRunnning) setOff = world.time().gameTime;
    }
    p.totalMs = Ms(Clock::now() - t0);
    p.totalCpuMs = CpuMs() - cpu0;
    p.simulated = world.time().gameTime - start;
    p.driven = setOff < 0 ? 0 : world.time().gameTime - setOff;
    p.autopilotMs = TimedAutopilot::ms;
    p.autopilotInstructions = static_cast<double>(TimedAutopilot::instructions);
    if (const long long n = counter.Read(); instructions0 >= 0 && n >= 0)
        p.wholeInstructions = static_cast<double>(n - instructions0);
    p.stretch = TimedAutopilot::stretch;
    TimedAutopilot::counter = nullptr;
    session.reset();
    return p;
}

void Report(benchmark::State& state, const Played& p) {
    state.counters["start_ms"] = p.startMs;
    state.counters["start_cpu_ms"] = p.startCpuMs;
    state.counters["level_s"] = p.simulated;
    state.counters["autopilot_ms"] = p.autopilotMs;
    // Game seconds per wall second, start-up included.
    state.counters["x_real_time"] = p.simulated / (p.totalMs / 1000);
    state.counters["x_real_time_cpu"] = p.simulated / (p.totalCpuMs / 1000);
    state.counters["completed"] = p.completed;
}

// A whole level with the autopilot, start-up included. Only the first run in a process starts
// cold (meshes are shared between sessions); bench/sim_speed.py runs each level in a process
// of its own.
void BM_LevelFromStart(benchmark::State& state) {
    Played p;
    for (auto _ : state) {
        std::string error;
        p = PlayLevel(static_cast<int>(state.range(0)), "", error);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    Report(state, p);
}
BENCHMARK(BM_LevelFromStart)->DenseRange(1, 25)->Unit(benchmark::kMillisecond)->Iterations(1);

// The level files and the vehicles read and checked, as every start-up does first; warm: the
// files in the page cache, the heap grown by the runs before.
void BM_LoadCatalog(benchmark::State& state) {
    scenes::Content::SetRoot(app::FindContent(""));
    for (auto _ : state) scenes::Catalog::Load();
}
BENCHMARK(BM_LoadCatalog)->Unit(benchmark::kMicrosecond);

// `z` moved `by` along the track.
void Shift(nlohmann::json& e, double by) {
    for (const char* key : {"z", "stopAt"}) {
        if (e.contains(key)) e[key] = e[key].get<double>() + by;
    }
    if (e.contains("pos")) e["pos"][2] = e["pos"][2].get<double>() + by;
}

double AlongOf(const nlohmann::json& e) {
    return e.contains("pos") ? e["pos"][2].get<double>() : e.value("z", 0.0);
}

// The level with everything before its finish played twice: all that lies up to 20 units
// before the gate comes again after itself, the finish follows the second round.
nlohmann::json Doubled(nlohmann::json level) {
    const double round = level["finishGate"].get<double>() - 20;
    for (const char* list :
         {"obstacles", "coins", "trains", "savePoints", "slowMotion", "scenery"}) {
        if (!level.contains(list)) continue;
        nlohmann::json twice = nlohmann::json::array();
        for (nlohmann::json e : level[list]) {
            if (AlongOf(e) < round) twice.push_back(e);
            Shift(e, round);
            twice.push_back(e);
        }
        level[list] = twice;
    }
    for (const char* key : {"length", "finishGate", "finishLine"})
        level[key] = level[key].get<double>() + round;
    if (level.contains("timeToReach"))
        level["timeToReach"] = std::min(3600.0, 2 * level["timeToReach"].get<double>());
    return level;
}

// A content folder that is the game's own with one level played twice over. Answers the
// length of the round that comes twice.
double WriteDoubledContent(const fs::path& to, int level) {
    const fs::path from = app::FindContent("");
    for (const auto& entry : fs::directory_iterator(from)) {
        if (entry.path().filename() != "levels")
            fs::create_symlink(entry.path(), to / entry.path().filename());
    }
    fs::create_directory(to / "levels");
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.json", level);
    for (const auto& entry : fs::directory_iterator(from / "levels")) {
        if (entry.path().filename() != name)
            fs::create_symlink(entry.path(), to / "levels" / entry.path().filename());
    }
    std::ifstream in(from / "levels" / name);
    const nlohmann::json original = nlohmann::json::parse(in);
    std::ofstream(to / "levels" / name) << Doubled(original).dump(1);
    return original["finishGate"].get<double>() - 20;
}

// What the autopilot spent: instructions where they could be counted, else time.
double Cost(const Played& p) {
    return p.autopilotInstructions > 0 ? p.autopilotInstructions : p.autopilotMs;
}
double StretchCost(const Played& p) {
    return p.stretch.instructions > 0 ? p.stretch.instructions : p.stretch.ms;
}

// The autopilot's cost on a level and on the same level played twice over: what it spends per
// game second must not grow with the level's length.
void BM_AutopilotOnDoubledLevel(benchmark::State& state) {
    constexpr int kRuns = 5;
    const int level = static_cast<int>(state.range(0));
    TempFolder content;
    const auto round = static_cast<float>(WriteDoubledContent(content.path, level));
    // The middle half of the round, in the level and in the doubled level's second round: the
    // same things on the track, driven at the same speed.
    const float from = round / 4, to = round * 3 / 4;
    Played once, twice, onceStretch, twiceStretch;
    for (auto _ : state) {
        std::string error;
        // Warm, so that every run finds the shared meshes built; then each level in turn, the
        // cheapest of each kept, as a busy machine only ever adds to a run's cost.
        PlayLevel(level, "", error);
        for (int run = 0; run < kRuns && error.empty(); ++run) {
            const Played a = PlayLevel(level, "", error, from, to);
            const Played b =
                PlayLevel(level, content.path.string(), error, from + round, to + round);
            if (run == 0 || Cost(a) < Cost(once)) once = a;
            if (run == 0 || Cost(b) < Cost(twice)) twice = b;
            if (run == 0 || StretchCost(a) < StretchCost(onceStretch)) onceStretch = a;
            if (run == 0 || StretchCost(b) < StretchCost(twiceStretch)) twiceStretch = b;
        }
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["level_s"] = once.simulated;
    state.counters["doubled_s"] = twice.simulated;
    state.counters["level_driven_s"] = once.driven;
    state.counters["doubled_driven_s"] = twice.driven;
    state.counters["completed"] = once.completed && twice.completed;
    state.counters["autopilot_ms"] = once.autopilotMs;
    state.counters["doubled_autopilot_ms"] = twice.autopilotMs;
    state.counters["whole_cpu_ms"] = once.totalCpuMs;
    state.counters["doubled_whole_cpu_ms"] = twice.totalCpuMs;
    // Above 1: the doubled level costs more per second driven than the level. The count-down
    // before the vehicle sets off is as long in both and the autopilot does nothing in it, so
    // per game second it would make the shorter level look the cheaper. Counted in
    // instructions where the kernel lets the bench count them, as time moves with the load.
    state.counters["autopilot_minstr"] = once.autopilotInstructions / 1e6;
    state.counters["doubled_autopilot_minstr"] = twice.autopilotInstructions / 1e6;
    state.counters["autopilot_growth"] = (Cost(twice) / twice.driven) / (Cost(once) / once.driven);
    // The same over the middle of the round, in the level and in the doubled level's second
    // round: what the same stretch of track costs further on in a longer level. The level's
    // start and its finish, which are in both once and cost less than its middle, are left out.
    state.counters["autopilot_growth_stretch"] =
        (StretchCost(twiceStretch) / twiceStretch.stretch.seconds) /
        (StretchCost(onceStretch) / onceStretch.stretch.seconds);
    // The same per game second, count-down included.
    state.counters["autopilot_growth_game_s"] =
        (Cost(twice) / twice.simulated) / (Cost(once) / once.simulated);
    state.counters["whole_growth"] =
        (twice.totalCpuMs / twice.simulated) / (once.totalCpuMs / once.simulated);
    // The whole run, start-up included, of the doubled level over the level's: at most 2, as
    // it is twice as long. In instructions, which the load does not move; else CPU time.
    const bool counted = once.wholeInstructions > 0 && twice.wholeInstructions > 0;
    state.counters["whole_minstr"] = once.wholeInstructions / 1e6;
    state.counters["doubled_whole_minstr"] = twice.wholeInstructions / 1e6;
    state.counters["whole_cost_ratio"] = counted ? twice.wholeInstructions / once.wholeInstructions
                                                 : twice.totalCpuMs / once.totalCpuMs;
}
BENCHMARK(BM_AutopilotOnDoubledLevel)
    ->Arg(12)
    ->Arg(25)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
