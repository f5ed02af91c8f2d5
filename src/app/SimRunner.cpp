#include "app/SimRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include "app/ActionRouter.h"
#include "app/ButtonLookup.h"
#include "app/ScriptReader.h"
#include "app/Session.h"
#include "app/StateDump.h"
#include "app/WindowModule.h"
#include "platform/backend/Letterbox.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/services/store/KeyValueStore.h"

namespace app {

namespace {

// The game asked to quit: the run prints its last state and ends.
struct QuitRequested {};

// Everything one run of a script works on, and the line being run.
struct Scenario {
    Session& session;
    HiddenWindow* window = nullptr;  // with --render: every frame is drawn into it
    backend::Letterbox box;          // window pixels to canvas units, for `tap`
    std::string line;                // the whole line, for commands that take its rest
    std::vector<std::string> args;   // the words after the command
    // The keyboard, routed as the window routes it.
    ActionRouter router;

    engine::World& world() { return session.world(); }
    // Frames run as fast as they can, except while a download is in flight: then at 60 a
    // second of the wall clock, so that a download lasts as many frames as in the window.
    // `input` goes to the first frame.
    void RunFrames(long n, const std::vector<engine::InputEvent>& input = {}) {
        using Clock = std::chrono::steady_clock;
        const auto frame = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / engine::TimeState::kFrameRate));
        Clock::time_point next = Clock::now();
        bool paced = false;
        for (long i = 0; i < n; ++i) {
            if (session.http().inFlight() > 0) {
                if (!paced) next = Clock::now();
                paced = true;
                std::this_thread::sleep_until(next);
                next += frame;
            } else {
                paced = false;
            }
            session.Frame(i == 0 ? input : std::vector<engine::InputEvent>{});
            router.Update(world());
            if (window) window->Render(world());
            session.notifications().Poll();
            if (session.device().quitRequested()) throw QuitRequested{};
        }
    }
    // The device's clock moves on; the game's frames do not run.
    void MoveClock(double seconds) {
        if (!session.simClock()->Advance(seconds))
            throw ScriptError{"the clock cannot go past the year 9999"};
        session.notifications().Poll();
    }
    // Time passes: in the background the game's frames stop and only the device's clock moves.
    void Pass(long frames) {
        if (world().applicationPaused()) {
            MoveClock(static_cast<double>(frames) / engine::TimeState::kFrameRate);
        } else {
            RunFrames(frames);
        }
    }
};

engine::Button* TopmostButton(engine::World& world, const std::string& name) {
    engine::Button* b = FindActiveButton(world, name);
    if (!b) throw ScriptError{"no active button named \"" + script::Shown(name) + "\""};
    return b;
}

// The text after the first argument, spaces and all.
std::string RestAfterFirstArgument(const Scenario& s, std::string_view command) {
    const std::size_t at =
        s.line.find(s.args[0], s.line.find(command) + command.size()) + s.args[0].size();
    std::string text = at < s.line.size() ? s.line.substr(at) : "";
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first);
}

struct Command {
    std::string_view name;
    int arguments;  // how many words follow the name, or kOwnCheck when the command checks
    void (*run)(Scenario&);
};
constexpr int kOwnCheck = -1;

// Every command a script may give, one row each, in the order of the sim's manual
// (ARCHITECTURE.md, "The scenario runner").
const Command kCommands[] = {
    {"wait", 1,
     [](Scenario& s) {
         s.Pass(std::lround(script::Seconds(s.args[0]) * engine::TimeState::kFrameRate));
     }},
    {"frames", 1, [](Scenario& s) { s.Pass(script::Frames(s.args[0])); }},
    {"press", 1,
     [](Scenario& s) {
         engine::Button* b = TopmostButton(s.world(), s.args[0]);
         s.router.PointerUsed();
         b->PointerDown();
         b->PointerUp();
         b->Click();
     }},
    {"down", 1,
     [](Scenario& s) {
         engine::Button* b = TopmostButton(s.world(), s.args[0]);
         s.router.PointerUsed();
         b->PointerDown();
     }},
    {"up", 1,
     [](Scenario& s) {
         engine::Button* b = TopmostButton(s.world(), s.args[0]);
         const bool held = b->held();
         b->PointerUp();
         if (held) b->Click();
     }},
    {"key", 1,
     [](Scenario& s) {
         // One frame with the key down, so the game has seen it when the next command runs.
         if (s.args[0] == "back") {
             s.RunFrames(1, {{engine::InputEvent::Kind::BackKey}});
             return;
         }
         // The keyboard's keys, pressed and released as the window's input mapper reports
         // them (left and right both steer and move a focus).
         using backend::Action;
         struct Key {
             std::string_view name;
             std::vector<Action> actions;
         };
         static const Key kKeys[] = {{"left", {Action::SteerLeft, Action::FocusLeft}},
                                     {"right", {Action::SteerRight, Action::FocusRight}},
                                     {"up", {Action::FocusUp}},
                                     {"down", {Action::FocusDown}},
                                     {"enter", {Action::Submit}},
                                     {"backspace", {Action::PageBack}},
                                     {"p", {Action::Pause}}};
         for (const Key& k : kKeys) {
             if (k.name != s.args[0]) continue;
             // Down for one frame, so a steering key steers for that frame; let go before the
             // next command.
             for (Action a : k.actions) s.router.Apply({a, true}, s.world());
             s.RunFrames(1);
             for (Action a : k.actions) s.router.Apply({a, false}, s.world());
             return;
         }
         throw ScriptError{"key takes back, left, right, up, down, enter, backspace or p"};
     }},
    {"net", 1,
     [](Scenario& s) {
         if (s.args[0] != "online" && s.args[0] != "offline")
             throw ScriptError{"net takes online or offline"};
         s.session.connectivity().SetOffline(s.args[0] == "offline");
     }},
    {"background", 0, [](Scenario& s) { s.world().SetApplicationPaused(true); }},
    {"foreground", 0, [](Scenario& s) { s.world().SetApplicationPaused(false); }},
    {"ad", 3,
     [](Scenario& s) {
         std::string error;
         const bool ok =
             s.args[1] == "latency"
                 ? s.session.ads().SetLatency(s.args[0], script::Integer(s.args[2]), error)
                 : s.session.ads().SetFill(s.args[0], s.args[1], s.args[2], error);
         if (!ok) throw ScriptError{"ad: " + error};
     }},
    {"ad-result", 1,
     [](Scenario& s) {
         const auto result = services::ParseAdShowResult(s.args[0]);
         if (!result) throw ScriptError{"ad-result takes finished, skipped or failed"};
         s.session.ads().SetResult(*result);
     }},
    {"tap", 2,
     [](Scenario& s) {
         // A pointer pressed and released at a window pixel, routed like a real one.
         const engine::Vec2 canvas =
             s.box.ToCanvas(engine::Vec2(script::Pixel(s.args[0]), script::Pixel(s.args[1])));
         engine::EventSystem& events = s.world().events();
         s.router.PointerUsed();
         events.Dispatch({engine::InputEvent::Kind::PointerDown, 0, canvas});
         events.Dispatch({engine::InputEvent::Kind::PointerUp, 0, canvas});
     }},
    {"clock", 1, [](Scenario& s) { s.MoveClock(script::Seconds(s.args[0], 1e12)); }},
    {"autopilot", 1,
     [](Scenario& s) {
         if (s.args[0] != "on" && s.args[0] != "off")
             throw ScriptError{"autopilot takes on or off"};
         s.session.SetAutopilot(s.args[0] == "on");
     }},
    {"pref-int", 2,
     [](Scenario& s) { s.session.store().SetInt(s.args[0], script::Integer(s.args[1])); }},
    {"pref-str", kOwnCheck,
     [](Scenario& s) {
         if (s.args.empty()) throw ScriptError{"pref-str takes a key and a text"};
         s.session.store().SetString(s.args[0], RestAfterFirstArgument(s, "pref-str"));
     }},
    {"shot", 1,
     [](Scenario& s) {
         if (!s.window) throw ScriptError{"shot needs --render"};
         std::string error;
         if (!s.window->Screenshot(s.args[0], error)) throw ScriptError{"shot: " + error};
     }},
    {"dump", 0, [](Scenario& s) { std::cout << DumpJson(DumpState(s.session)) << std::endl; }},
};

void Execute(Scenario& s) {
    std::istringstream words(s.line);
    std::string name;
    words >> name;
    s.args.clear();
    for (std::string w; words >> w;) s.args.push_back(w);
    for (const Command& c : kCommands) {
        if (c.name != name) continue;
        if (c.arguments != kOwnCheck && s.args.size() != static_cast<std::size_t>(c.arguments)) {
            throw ScriptError{std::string(c.name) + " takes " + std::to_string(c.arguments) +
                              " argument" + (c.arguments == 1 ? "" : "s")};
        }
        c.run(s);
        return;
    }
    throw ScriptError{"unknown command \"" + script::Shown(name) + "\""};
}

}  // namespace

int RunScenario(Session& session, std::istream& in, const std::string& sourceName,
                HiddenWindow* window, int width, int height) {
    Scenario scenario{session, window, backend::Letterbox::Fit(width, height), {}, {}, {}};
    if (window) window->Render(session.world());
    ScriptReader reader(in);
    try {
        while (reader.Next(scenario.line)) Execute(scenario);
    } catch (const QuitRequested&) {
        std::cout << DumpJson(DumpState(session)) << std::endl;
        return 0;
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", script::Shown(sourceName).c_str(), reader.number(),
                     e.message.c_str());
        return 2;
    }
    return 0;
}

}  // namespace app
