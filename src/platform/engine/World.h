#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"

namespace engine {

class AudioSystem;
class Collider;
class Component;
class EventSystem;
class GameObject;
class Physics;
class RandomSource;
class Tweens;
class RenderSettings;
class RuntimePictures;

// One running game: its scenes, clocks and systems, and the frame that drives them. The
// window and the headless runner both call Frame() 60 times a second.
class World {
  public:
    explicit World(std::uint32_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    TimeState& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Physics& physics() { return *physics_; }
    Tweens& tweens() { return *tweens_; }
    EventSystem& events() { return *events_; }
    AudioSystem& audio() { return *audio_; }
    RandomSource& random() { return *random_; }
    RenderSettings& renderSettings() { return *renderSettings_; }
    RuntimePictures& pictures() { return *pictures_; }
    // The back key went down in this frame's input.
    bool backKeyDown() const { return backKeyDown_; }

    // Scenes: registered by name and build index, loaded at the end of the frame that asks.
    void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // Loads at once; for start-up, outside any frame.
    void LoadSceneNow(std::string_view name);
    Scene* activeScene() const { return active_.get(); }
    std::vector<Scene*> loadedScenes() const;
    void DontDestroyOnLoad(GameObject* root);
    std::string SceneNameOf(int buildIndex) const;

    // One frame: input, physics steps, Update, timed calls and routines, LateUpdate, tweens,
    // then the destroy queue and a requested scene load.
    void Frame(const std::vector<InputEvent>& input = {});
    // A frame the game does not run, while something outside it covers the screen (an advert):
    // only real time moves on.
    void HoldFrame();
    // Runs at the start of every frame, after the clocks have moved and before input: where
    // the services hand over what arrived from other threads.
    void OnFrameStart(std::function<void()> hook) { frameStart_.push_back(std::move(hook)); }
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

    // The Update passes run so far, and the frame length of each: work that is left undone
    // while nothing looks at its result (a part that spins) is caught up from these, pass for
    // pass, when it is read.
    struct StepRun {
        std::uint64_t first;  // the first pass of the run
        float step;           // the deltaTime of every pass in it
    };
    std::uint64_t updatePasses() const { return updatePasses_; }
    const std::vector<StepRun>& updateSteps() const { return updateSteps_; }

    // Every live component in creation order (physics and systems iterate it).
    const std::vector<Component*>& components() const { return components_; }
    // Every live collider in creation order.
    const std::vector<Collider*>& colliders() const { return colliders_; }
    // Bumped whenever components come or go or objects change parents, so that what is
    // derived from the hierarchy (a collider's body) can be cached until it changes.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void StructureChanged() { ++structureVersion_; }

    // Internals used by GameObject and Component.
    Scene* SceneForNewObject();
    void Register(Component* c);
    void Activate(GameObject* g);
    void Deactivate(GameObject* g);
    void QueueStart(Component* c);
    void QueueDestroy(GameObject* g);
    void QueueDestroy(Component* c);
    void EnableChanged(Component* c, bool enabled);
    // OnEnable / OnDisable, each at most once in a row, whichever path asks.
    void CallEnable(Component* c);
    void CallDisable(Component* c);

  private:
    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };

    void RunStarts();
    static void InsertInOrder(std::vector<Component*>& list, Component* c);
    void FixedSteps();
    void FlushDestroyed();
    void DestroyNow(GameObject* g);
    void MarkDestroyed(GameObject* g);
    void MarkDestroyed(Component* c);
    void DoLoad(const SceneEntry& entry);

    TimeState time_;
    Scheduler scheduler_{time_};
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<RenderSettings> renderSettings_;
    std::unique_ptr<RuntimePictures> pictures_;
    bool backKeyDown_ = false;

    std::vector<SceneEntry> sceneEntries_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    std::optional<std::string> pendingLoad_;

    // Takes destroyed components off the lists; a no-op unless some went.
    void DropGone();
    bool componentsGone_ = false;

    std::vector<Component*> components_;
    // Those with per-frame work that have started, in creation order, one list for each
    // callback: the per-frame loops never look at the many that wait on inactive objects for
    // their Start, nor at those without that callback.
    std::vector<Component*> fixedUpdating_, updating_, lateUpdating_;
    std::uint64_t updatePasses_ = 0;
    std::vector<StepRun> updateSteps_;
    std::uint64_t lastSerial_ = 0;
    std::vector<Collider*> colliders_;
    std::uint64_t structureVersion_ = 1;
    std::vector<Component*> pendingStarts_;
    std::vector<std::shared_ptr<GameObject>> destroyQueue_;
    std::vector<std::shared_ptr<Component>> componentDestroyQueue_;
    bool applicationPaused_ = false;
    std::vector<std::function<void()>> frameStart_;
};

}  // namespace engine
