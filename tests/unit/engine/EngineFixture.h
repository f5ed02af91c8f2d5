#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace engine::fixtures {

// Callbacks as "who.What", in the order they happened.
using CallLog = std::vector<std::string>;

// Writes every lifecycle callback it gets into a log.
class Probe : public Component {
  public:
    Probe(std::string who, CallLog* log) : who_(std::move(who)), log_(log) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnSceneLoaded() override { Note("OnSceneLoaded"); }

    void Note(std::string_view what) { log_->push_back(who_ + "." + std::string(what)); }

  private:
    std::string who_;
    CallLog* log_;
};

// A component whose per-frame work is given by the test.
class Script : public Component {
  public:
    std::function<void()> onStart;
    std::function<void()> onFixedUpdate;
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    std::function<void()> onDestroy;

    void Start() override { Run(onStart); }
    void FixedUpdate() override { Run(onFixedUpdate); }
    void Update() override { Run(onUpdate); }
    void LateUpdate() override { Run(onLateUpdate); }
    void OnDestroy() override { Run(onDestroy); }

  private:
    static void Run(const std::function<void()>& f) {
        if (f) f();
    }
};

// One world per test, with helpers to build scenes and run frames.
class EngineTest : public ::testing::Test {
  protected:
    // Before the world, so that components still log as the world tears them down.
    CallLog log;
    World world;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame();
    }

    // Registers a scene and loads it at once, as start-up does.
    void LoadNow(const std::string& name, SceneBuilder builder) {
        world.RegisterScene(name, static_cast<int>(registered_++), std::move(builder));
        world.LoadSceneNow(name);
    }

    // The entries of the log for one kind of callback, e.g. Calls("Start").
    std::vector<std::string> Calls(std::string_view what) const {
        std::vector<std::string> out;
        const std::string suffix = "." + std::string(what);
        for (const std::string& e : log) {
            if (e.ends_with(suffix)) out.push_back(e);
        }
        return out;
    }

    int Count(std::string_view entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    // Position of the first entry, or -1.
    int IndexOf(std::string_view entry) const {
        auto it = std::find(log.begin(), log.end(), entry);
        return it == log.end() ? -1 : static_cast<int>(it - log.begin());
    }

  private:
    std::size_t registered_ = 0;
};

}  // namespace engine::fixtures
