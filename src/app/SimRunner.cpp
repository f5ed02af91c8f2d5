#include "app/SimRunner.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/ButtonLookup.h"
#include "app/Session.h"
#include "app/StateDump.h"
#include "platform/backend/Letterbox.h"
#include "platform/backend/Window.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/services/store/KeyValueStore.h"

namespace app {

namespace {

struct ScriptError {
    std::string message;
};

engine::Button* TopmostButton(engine::World& world, const std::string& name) {
    engine::Button* b = FindActiveButton(world, name);
    if (!b) throw ScriptError{"no active button named \"" + name + "\""};
    return b;
}

backend::Window* gWindow = nullptr;
backend::Letterbox gBox = backend::Letterbox::Fit(1280, 720);

void RunFrames(Session& s, long n) {
    for (long i = 0; i < n; ++i) {
        s.world().Frame();
        if (gWindow) gWindow->Render(s.world());
    }
}

double Seconds(const std::string& word) {
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (word.empty() || *end || !std::isfinite(v) || v < 0)
        throw ScriptError{"expected a number of seconds, got \"" + word + "\""};
    return v;
}

long Count(const std::string& word) {
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end || v < 0)
        throw ScriptError{"expected a whole number, got \"" + word + "\""};
    return v;
}

int Integer(const std::string& word) {
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end || v < INT32_MIN || v > INT32_MAX)
        throw ScriptError{"expected an integer, got \"" + word + "\""};
    return static_cast<int>(v);
}

void Execute(Session& s, const std::string& line) {
    std::istringstream words(line);
    std::string cmd;
    words >> cmd;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    auto need = [&](std::size_t n) {
        if (args.size() != n)
            throw ScriptError{cmd + " takes " + std::to_string(n) + " argument" +
                              (n == 1 ? "" : "s")};
    };

    if (cmd == "wait") {
        need(1);
        RunFrames(s, std::lround(Seconds(args[0]) * engine::TimeState::kFrameRate));
    } else if (cmd == "frames") {
        need(1);
        RunFrames(s, Count(args[0]));
    } else if (cmd == "press") {
        need(1);
        engine::Button* b = TopmostButton(s.world(), args[0]);
        b->PointerDown();
        b->PointerUp();
        b->Click();
    } else if (cmd == "down") {
        need(1);
        TopmostButton(s.world(), args[0])->PointerDown();
    } else if (cmd == "up") {
        need(1);
        engine::Button* b = TopmostButton(s.world(), args[0]);
        const bool held = b->held();
        b->PointerUp();
        if (held) b->Click();
    } else if (cmd == "tap") {
        // A pointer pressed and released at a window pixel, routed like a real one.
        need(2);
        const engine::Vec2 canvas = gBox.ToCanvas(engine::Vec2(Count(args[0]), Count(args[1])));
        engine::EventSystem& events = s.world().events();
        events.Dispatch({engine::InputEvent::Kind::PointerDown, 0, canvas});
        events.Dispatch({engine::InputEvent::Kind::PointerUp, 0, canvas});
    } else if (cmd == "background") {
        need(0);
        s.world().SetApplicationPaused(true);
    } else if (cmd == "foreground") {
        need(0);
        s.world().SetApplicationPaused(false);
    } else if (cmd == "pref-int") {
        need(2);
        s.store().SetInt(args[0], Integer(args[1]));
    } else if (cmd == "pref-str") {
        if (args.empty()) throw ScriptError{"pref-str takes a key and a text"};
        // The text is the rest of the line after the key, spaces and all.
        const std::size_t at = line.find(args[0], line.find(cmd) + cmd.size()) + args[0].size();
        std::string text = at < line.size() ? line.substr(at) : "";
        const std::size_t first = text.find_first_not_of(" \t");
        text = first == std::string::npos ? "" : text.substr(first);
        s.store().SetString(args[0], text);
    } else if (cmd == "autopilot") {
        need(1);
        if (args[0] != "on" && args[0] != "off") throw ScriptError{"autopilot takes on or off"};
        s.SetAutopilot(args[0] == "on");
    } else if (cmd == "shot") {
        need(1);
        if (!gWindow) throw ScriptError{"shot needs --render"};
        std::string error;
        if (!gWindow->Screenshot(args[0], error)) throw ScriptError{"shot: " + error};
    } else if (cmd == "dump") {
        need(0);
        std::cout << DumpState(s).dump() << std::endl;
    } else {
        throw ScriptError{"unknown command \"" + cmd + "\""};
    }
}

}  // namespace

int RunScenario(Session& session, std::istream& in, const std::string& sourceName,
                backend::Window* window, int width, int height) {
    gWindow = window;
    gBox = backend::Letterbox::Fit(width, height);
    if (window) window->Render(session.world());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            Execute(session, line);
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "%s:%d: %s\n", sourceName.c_str(), number, e.message.c_str());
            return 2;
        }
    }
    return 0;
}

}  // namespace app
