#include "app/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "levelplay/CharacterController.h"
#include "levelplay/GameController.h"
#include "levelplay/Help.h"
#include "levelplay/TouchControll.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/ui/Button.h"

namespace app {

using engine::Time;
using game::CharacterController;
using game::Help;
using game::TouchControll;

namespace {

// How the vehicle handles, as a player learns it: it slides sideways at the steering speed,
// its speed climbs by 0.05 every frame up to 45, and the walls keep it within 7 of the centre.
constexpr float kSideSpeed = 5;
constexpr float kTopSpeed = 45;
constexpr float kRampPerFrame = 0.05f;
constexpr float kFramesPerSecond = 60;
constexpr float kHalfWidth = 0.95f;
constexpr float kHalfLength = 1.95f;

// The plan: lanes a quarter unit apart, looked at every 0.05 s of game time, so one step of the
// plan is one lane sideways.
constexpr float kCell = kSideSpeed * 0.05f;
constexpr float kStep = 0.05f;
constexpr int kCells = 57;
constexpr float kLeftmost = -kCell * (kCells - 1) / 2;
constexpr int kMaxSteps = 120;
// Frame times do not add up to a step exactly; a plan is not put off a frame for that.
constexpr float kStepSlack = 1e-3f;
// Looks between two looks at everything, half a second apart.
constexpr int kLooksPerRefresh = 10;
// Looks at everything that look again at all of it, to see what moves (the trains run from
// the start).
constexpr int kLooksFindingMovers = 3;
// How far the vehicle may go on from a look at everything before the looks that follow go
// through the whole level again: more than half a second at top speed.
constexpr float kReachAhead = 60;
// Room kept from every obstacle, for the wobble of holding a line off the centre.
constexpr float kMargin = 0.3f;

constexpr float kBlocked = 1e6f;
constexpr float kCoinValue = 3;      // worth a short detour, never a risk
constexpr float kCentrePull = 0.4f;  // per unit off the centre per second: the car rests there
constexpr float kCoinReach = kHalfWidth + 0.35f;

float LaneX(int i) {
    return kLeftmost + kCell * static_cast<float>(i);
}

int LaneOf(float x) {
    return std::clamp(static_cast<int>(std::lround((x - kLeftmost) / kCell)), 0, kCells - 1);
}

// The lanes whose vehicle would overlap [x0, x1] widened by `reach`.
void LanesTouching(float x0, float x1, float reach, int& first, int& last) {
    first = std::max(0, static_cast<int>(std::ceil((x0 - reach - kLeftmost) / kCell)));
    last = std::min(kCells - 1, static_cast<int>(std::floor((x1 + reach - kLeftmost) / kCell)));
}

// One step of the plan's costs, worked back from the next step's: each lane costs what it
// costs to be in (`open`, or kBlocked) plus the best of the three lanes it can go on to. Every
// value is read before any is picked, so that the compiler runs it over several lanes at once.
void CostRow(const unsigned char* blocked, const std::array<float, kCells>& open,
             const float* later, float* now) {
    for (int i = 0; i < kCells; ++i) {
        const float here = open[i], left = later[i], ahead = later[i + 1], right = later[i + 2];
        now[i + 1] = (blocked[i] ? kBlocked : here) + std::min(std::min(left, ahead), right);
    }
}

// The same for a step with nothing on it, where each lane costs only its pull to the centre.
void EmptyRow(const std::array<float, kCells>& pull, const float* later, float* now) {
    for (int i = 0; i < kCells; ++i) {
        const float left = later[i], ahead = later[i + 1], right = later[i + 2];
        now[i + 1] = pull[i] + std::min(std::min(left, ahead), right);
    }
}

// What a step of the plan has on it, in filled_.
constexpr unsigned char kBlockedOn = 1, kCoinsOn = 2;

// The cost kept on the lanes beyond the track's edges: more than any way through costs.
constexpr float kBorder = 2 * kBlocked * kMaxSteps;

// What each lane costs, from a number of empty steps before the end of sight to that end:
// the same in every plan, as the centre's pull is.
struct EmptyCosts {
    std::array<float, kCells> pull;  // each lane's pull to the centre for one step
    std::array<std::array<float, kCells + 2>, kMaxSteps + 1> after;

    static const EmptyCosts& Table() {
        static const EmptyCosts table = [] {
            EmptyCosts t{};
            for (int i = 0; i < kCells; ++i) t.pull[i] = kCentrePull * std::abs(LaneX(i)) * kStep;
            for (auto& row : t.after) row.front() = row.back() = kBorder;
            for (std::size_t m = 1; m < t.after.size(); ++m)
                EmptyRow(t.pull, t.after[m - 1].data(), t.after[m].data());
            return t;
        }();
        return table;
    }
};

engine::Button* ButtonOf(engine::GameObject* g) {
    return g ? g->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void Autopilot::Tap(engine::Button* button) {
    if (!button) return;
    button->PointerDown();
    button->PointerUp();
}

void Autopilot::Steer(Hold want) {
    if (want == holding_) return;
    TouchControll* touch = TouchControll::_instance.get();
    if (!touch) {
        holding_ = Hold::None;
        return;
    }
    if (holding_ != Hold::None) {
        if (auto* b = ButtonOf(holding_ == Hold::Left ? touch->leftTouchBtn : touch->rightTouchBtn))
            b->PointerUp();
    }
    holding_ = Hold::None;
    if (want == Hold::None) return;
    auto* b = ButtonOf(want == Hold::Left ? touch->leftTouchBtn : touch->rightTouchBtn);
    if (b && b->isActiveAndEnabled() && b->interactable) {
        b->PointerDown();
        holding_ = want;
    }
}

void Autopilot::Gather() {
    tracked_.clear();
    for (const char* tag : {"Obstacle", "Coin"}) {
        for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tag)) {
            if (auto* c = g->GetComponent<engine::Collider>()) {
                tracked_.push_back(
                    {c, tag[0] == 'C', c->WorldBounds(), Time::time(), 0, false, false});
            }
        }
    }
    still_.clear();
    movers_.clear();
    longestStill_ = 0;
    for (std::size_t i = 0; i < tracked_.size(); ++i) {
        Tracked& k = tracked_[i];
        const float z0 = k.bounds.min.z, z1 = k.bounds.max.z;
        if (std::isfinite(z0) && std::isfinite(z1)) {
            still_.push_back({z0, i});
            longestStill_ = std::max(longestStill_, z1 - z0);
        } else {
            k.listed = true;
            movers_.push_back(i);
        }
    }
    std::stable_sort(still_.begin(), still_.end(),
                     [](const Still& a, const Still& b) { return a.z0 < b.z0; });
}

void Autopilot::Look(const engine::Vec3& at) {
    obstacles_.clear();
    coins_.clear();
    const float now = Time::time();
    // Things far ahead are looked at again every half second, near ones at every look, and how
    // fast each comes is judged from where it was last seen.
    const bool all = looks_ % kLooksPerRefresh == 0;
    // The first looks at everything find what moves; after them only that, and what is in reach
    // of the vehicle, is looked at again: the rest stands where it was found.
    const bool findMovers = looks_++ < kLooksFindingMovers * kLooksPerRefresh;
    // Between two looks at everything only what was seen moving changes where it is known to
    // be, so the looks in between go through what the last look at everything found in reach
    // of the vehicle or moving, not through the whole level. Once the vehicle has left the
    // stretch that covered (sent back to a save point, or long without a look), all of it.
    const bool inReach = !all && at.z >= reachFrom_ && at.z <= reachFrom_ + kReachAhead;
    if (all) {
        inReach_.clear();
        reachFrom_ = at.z;
    }
    auto look = [&](std::size_t i) {
        Tracked& k = tracked_[i];
        engine::Collider* c = k.collider.get();
        const bool active = c && c->isActiveAndEnabled();
        // Only what was seen moving is followed at every look; coins only bob up and down and
        // still obstacles stay put, so the regular look at everything keeps them.
        const bool near = active && k.vz != 0 && k.bounds.min.z < at.z + kSight + 40 &&
                          k.bounds.max.z > at.z - 10;
        const bool again = all && (findMovers || k.moved ||
                                   (k.bounds.max.z >= at.z - kHalfLength - 1 &&
                                    k.bounds.min.z <= at.z + kReachAhead + kSight));
        if (near || (active && again)) {
            const engine::Bounds b = c->WorldBounds();
            // Along or across the track, that is: a coin bobbing up and down stays put.
            k.moved = k.moved || b.min.x != k.bounds.min.x || b.max.x != k.bounds.max.x ||
                      b.min.z != k.bounds.min.z || b.max.z != k.bounds.max.z;
            if (k.moved && !k.listed) {
                k.listed = true;
                movers_.push_back(i);
            }
            if (now > k.t) {
                const float vz = (b.min.z - k.bounds.min.z) / (now - k.t);
                // Nothing on the track moves that fast: a jump is a reset, not motion.
                k.vz = std::abs(vz) > 200 ? 0 : vz;
                k.t = now;
            }
            k.bounds = b;
        }
        if (all && (k.vz != 0 || (k.bounds.max.z >= at.z - kHalfLength - 1 &&
                                  k.bounds.min.z <= at.z + kReachAhead + kSight))) {
            inReach_.push_back(i);
        }
        if (!active) return;
        const engine::Bounds& b = k.bounds;
        if (b.max.z < at.z - kHalfLength - 1 || b.min.z > at.z + kSight) return;
        (k.coin ? coins_ : obstacles_)
            .push_back({b.min.x, b.max.x, b.min.z, b.max.z, k.coin ? 0 : k.vz});
    };
    if (inReach) {
        for (std::size_t i : inReach_) look(i);
    } else if (all && !findMovers && std::isfinite(at.z)) {
        // What moves, then the still things that begin no farther back than the longest of
        // them can reach into the stretch, up to its far end. The order of the things found
        // does not matter to the plan.
        const std::size_t movers = movers_.size();
        for (std::size_t m = 0; m < movers; ++m) look(movers_[m]);
        const float from = at.z - kHalfLength - 1 - longestStill_ - 1;
        const float to = at.z + kReachAhead + kSight + 1;
        auto s = std::lower_bound(still_.begin(), still_.end(), from,
                                  [](const Still& x, float z) { return x.z0 < z; });
        for (; s != still_.end() && s->z0 <= to; ++s) {
            if (!tracked_[s->index].listed) look(s->index);
        }
    } else {
        for (std::size_t i = 0; i < tracked_.size(); ++i) look(i);
    }
}

float Autopilot::CoinWorth(const Ahead& s) {
    return kCoinValue * (s.z1 - s.z0 - 2 * (kHalfLength + kMargin)) / (2 * kHalfLength + 1.4f);
}

void Autopilot::Plan(const engine::Vec3& at, float speed) {
    // Where the vehicle will be along the track at each step, as its speed keeps climbing
    // (faster per game second in slow motion, since the climb is per frame).
    const float accel = kRampPerFrame * kFramesPerSecond / std::max(Time::timeScale(), 0.05f);
    // Kept between plans at the most a plan has, so that planning takes nothing from the heap
    // and a step is written straight to its place.
    if (steps_.size() != kMaxSteps) steps_.resize(kMaxSteps);
    Ahead* const ahead = steps_.data();
    int n = 0;
    float v = speed, z = at.z, t = 0;
    const float sight = at.z + kSight;
    while (n < kMaxSteps && z < sight) {
        t += kStep;
        v = std::min(kTopSpeed, v + accel * kStep);
        const float from = z;
        z += v * kStep;
        ahead[n++] = {from - kHalfLength - kMargin, z + kHalfLength + kMargin, t};
    }
    const std::span<const Ahead> steps(ahead, static_cast<std::size_t>(n));

    // What lies on each lane at each step: still things are filed once over the steps they
    // span (the steps run forward along the track), moving ones are looked at step by step.
    // The grids are kept at their full size and clear, but for the steps the last plan filed
    // anything on: only those are cleared again, not the whole 14 KB every plan.
    constexpr std::size_t kGrid = static_cast<std::size_t>(kMaxSteps) * kCells;
    if (blocked_.size() != kGrid) {
        blocked_.assign(kGrid, 0);
        coinsAt_.assign(kGrid, 0);
        filled_.assign(static_cast<std::size_t>(kMaxSteps), 0);
    }
    for (std::size_t k = 0; k < filledUpTo_; ++k) {
        if (!filled_[k]) continue;
        std::fill_n(&blocked_[k * kCells], kCells, 0);
        std::fill_n(&coinsAt_[k * kCells], kCells, 0);
        filled_[k] = 0;
    }
    auto firstReaching = [&](float reach) {  // first step whose far end reaches `reach`
        return static_cast<int>(std::lower_bound(steps.begin(), steps.end(), reach,
                                                 [](const Ahead& s, float r) { return s.z1 < r; }) -
                                steps.begin());
    };
    auto lastStartingBy = [&](float reach) {  // last step whose near end is at most `reach`
        return static_cast<int>(std::upper_bound(steps.begin(), steps.end(), reach,
                                                 [](float r, const Ahead& s) { return r < s.z0; }) -
                                steps.begin()) -
               1;
    };
    // Which steps anything lies on, and the last of them: the steps beyond it are empty.
    int lastFilled = -1;
    // A thing's lanes are worked out once; it is filed over every step it lies on.
    auto mark = [&](std::vector<unsigned char>& grid, int k, int first, int last) {
        if (first > last) return;
        filled_[static_cast<std::size_t>(k)] |= &grid == &coinsAt_ ? kCoinsOn : kBlockedOn;
        lastFilled = std::max(lastFilled, k);
        // Counted up to 255 and kept there; the row is taken once, so that the loop reads and
        // writes nothing else and runs over several lanes at a time.
        unsigned char* row = grid.data() + static_cast<std::size_t>(k) * kCells;
        for (int i = first; i <= last; ++i) row[i] += row[i] < 255 ? 1 : 0;
    };
    for (const Seen& o : obstacles_) {
        int first, last;
        LanesTouching(o.x0, o.x1, kHalfWidth + kMargin, first, last);
        if (o.vz == 0) {
            for (int k = firstReaching(o.z0), end = lastStartingBy(o.z1); k <= end; ++k) {
                mark(blocked_, k, first, last);
            }
            continue;
        }
        for (int k = 0; k < n; ++k) {
            // A moving obstacle holds its lane from where it is to where it may have come by then.
            const Ahead& s = steps[static_cast<std::size_t>(k)];
            const float travel = o.vz * s.t;
            if (o.z1 + std::max(0.0f, travel) < s.z0 || o.z0 + std::min(0.0f, travel) > s.z1)
                continue;
            mark(blocked_, k, first, last);
        }
    }
    for (const Seen& c : coins_) {
        const float cx = (c.x0 + c.x1) / 2;
        int first, last;
        LanesTouching(cx, cx, kCoinReach, first, last);
        for (int k = firstReaching(c.z0 + kMargin), end = lastStartingBy(c.z1 - kMargin); k <= end;
             ++k) {
            mark(coinsAt_, k, first, last);
        }
    }

    // Best cost from each lane at each step to the end of sight, worked back from the far end.
    // Costs carry a blocked lane on each side, so every lane takes the best of its three
    // neighbours without a test and the loop runs straight through.
    const EmptyCosts& empty = EmptyCosts::Table();
    // A step with nothing on it costs each lane only its pull to the centre (a coin's worth
    // times no coin takes nothing from it), so the empty steps at the far end come to the same
    // costs in every plan: they are taken from the table. Where a step's worth of coin is not
    // a number (a vehicle with no sense of speed), every step is worked out as it stands.
    const bool plain = std::all_of(steps.begin(), steps.end(),
                                   [](const Ahead& s) { return std::isfinite(CoinWorth(s)); });
    filledUpTo_ = static_cast<std::size_t>(lastFilled + 1);
    const int tail = plain ? n - 1 - lastFilled : 0;
    const float* later = empty.after[static_cast<std::size_t>(tail)].data();
    cost_.assign(kCells + 2, 0);
    next_.assign(kCells + 2, 0);
    cost_.front() = cost_.back() = next_.front() = next_.back() = kBorder;
    std::vector<float>* into = &cost_;
    for (int k = n - 1 - tail; k >= 0; --k) {
        into = into == &cost_ ? &next_ : &cost_;
        const unsigned char on = filled_[static_cast<std::size_t>(k)];
        if (plain && !on) {
            EmptyRow(empty.pull, later, into->data());
        } else if (plain && !(on & kCoinsOn)) {
            // No coin on the step: each lane is open at its pull alone, as a coin's worth
            // times no coin takes nothing from it.
            CostRow(&blocked_[static_cast<std::size_t>(k) * kCells], empty.pull, later,
                    into->data());
        } else {
            const float coin = CoinWorth(steps[static_cast<std::size_t>(k)]);
            const unsigned char* blocked = &blocked_[static_cast<std::size_t>(k) * kCells];
            const unsigned char* coins = &coinsAt_[static_cast<std::size_t>(k) * kCells];
            std::array<float, kCells> open;
            for (int i = 0; i < kCells; ++i)
                open[i] = empty.pull[i] - coin * static_cast<float>(coins[i]);
            CostRow(blocked, open, later, into->data());
        }
        later = into->data();
    }
    if (later != cost_.data()) std::copy(later, later + kCells + 2, cost_.begin());
}

float Autopilot::NextX(float x) {
    // The first step from the lane it is in: staying, then the way it was going, then back.
    const int from = LaneOf(x);
    int choice = from;
    for (int step : {0, lastStep_ == 0 ? 1 : lastStep_, lastStep_ == 0 ? -1 : -lastStep_}) {
        const int j = from + step;
        if (j < 0 || j >= kCells) continue;
        if (cost_[j + 1] < cost_[choice + 1] - 1e-4f) choice = j;
    }
    lastStep_ = choice - from;
    return LaneX(choice);
}

void Autopilot::Follow(float x, float target) {
    // Holding slides away, letting go slides back to the centre and rests there; a line off the
    // centre is held by pressing and letting go in turn.
    constexpr float kNear = 0.04f;
    if (std::abs(target) < 0.15f && std::abs(x) < 0.15f) {
        Release();
    } else if (target > x + kNear) {
        Steer(x < -0.05f && target <= 0.05f ? Hold::None : Hold::Right);
    } else if (target < x - kNear) {
        Steer(x > 0.05f && target >= -0.05f ? Hold::None : Hold::Left);
    } else if (target > 0) {
        Steer(x < target ? Hold::Right : Hold::None);
    } else {
        Steer(x > target ? Hold::Left : Hold::None);
    }
}

void Autopilot::Update() {
    CharacterController* car = CharacterController::_instance.get();
    game::GameController* gc = game::GameController::_instance.get();
    if (level_.get() != gc) {
        level_ = gc;
        tracked_.clear();
        lastStep_ = 0;
        frame_ = 0;
        looks_ = 0;
    }
    if (!car || !gc || gc->isLevelFail) {
        holding_ = Hold::None;
        return;
    }
    TouchControll* touch = TouchControll::_instance.get();
    // The tutorial holds the vehicle until the player answers its hint.
    if (Help::isShowingHelp && touch) {
        Release();
        Tap(ButtonOf(Help::isRightHelp ? touch->leftTouchBtn : touch->rightTouchBtn));
        return;
    }
    if (!CharacterController::startRunnning || Time::timeScale() <= 0) return;

    // What is on the track is all there once the level runs: gather it then, once.
    if (frame_++ == 0) Gather();
    const engine::Vec3 at = car->transform().position();
    // The plan looks a step at a time, so it is made once a step; in between, each frame picks
    // its way on from the lane the vehicle is in by the costs of that plan. Something moving in
    // sight opens and closes lanes by the frame, so while it is there the plan is made anew.
    const bool moving =
        std::any_of(obstacles_.begin(), obstacles_.end(), [](const Seen& o) { return o.vz != 0; });
    if (frame_ == 1 || moving || Time::time() >= plannedAt_ + kStep - kStepSlack) {
        Look(at);
        Plan(at, car->charSpeed);
        plannedAt_ = Time::time();
    }
    Follow(at.x, NextX(at.x));
}

}  // namespace app
