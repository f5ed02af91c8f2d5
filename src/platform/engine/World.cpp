/*
 * Runs the game: holds the clocks, scenes, component lists and subsystems and drives them one
 * Frame at a time. A frame advances the clocks, runs waiting Starts, delivers input, does the
 * fixed physics steps, then Update, due timers and routines, LateUpdate, tweens and audio, and
 * last destruction and a pending scene load. Components enter through Register and are woken by
 * Activate, which queues their Start; RunStarts then puts them in the per-frame lists. Those lists
 * hold raw pointers, so a destroyed component's memory must be kept until DropGone has taken it
 * out of them.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Picture.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
}

World::World(std::uint32_t seed) {
    gCurrent = this;
    physics_ = std::make_unique<Physics>(*this);
    tweens_ = std::make_unique<Tweens>(time_);
    events_ = std::make_unique<EventSystem>();
    audio_ = std::make_unique<AudioSystem>(time_);
    random_ = std::make_unique<RandomSource>(seed);
    renderSettings_ = std::make_unique<RenderSettings>();
    pictures_ = std::make_unique<RuntimePictures>();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    persistent_->live_ = true;
}

World::~World() {
    // Components may reach the world while they go; keep it current until the end.
    gCurrent = this;
    // Until both scenes are empty: an OnDestroy may still make objects.
    auto drop = [this](Scene* s) {
        while (s && !s->roots_.empty()) {
            std::vector<std::shared_ptr<GameObject>> roots;
            // Swapped out first, so that a root made by an OnDestroy lands in the scene's emptied
            // list and not in the one being walked.
            roots.swap(s->roots_);
            for (auto& root : roots) MarkDestroyed(root.get());
        }
    };
    do {
        drop(active_.get());
        drop(persistent_.get());
    } while (active_ && !active_->roots_.empty());
    // Only now, since MarkDestroyed still calls into the tweens, and before the current world is
    // cleared. The remaining members go after this body, when Current() throws.
    tweens_.reset();
    gCurrent = nullptr;
}

World& World::Current() {
    if (!gCurrent) throw std::logic_error("no world is running");
    return *gCurrent;
}

bool World::HasCurrent() {
    return gCurrent != nullptr;
}

void World::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
    sceneEntries_.push_back(SceneEntry{std::move(name), buildIndex, std::move(builder)});
}

bool World::HasScene(std::string_view name) const {
    return std::any_of(sceneEntries_.begin(), sceneEntries_.end(),
                       [&](const SceneEntry& e) { return e.name == name; });
}

std::string World::SceneNameOf(int buildIndex) const {
    for (const SceneEntry& e : sceneEntries_) {
        if (e.buildIndex == buildIndex) return e.name;
    }
    return {};
}

void World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        std::fprintf(stderr, "scene \"%.*s\" is not part of this build yet\n",
                     static_cast<int>(name.size()), name.data());
        return;
    }
    // Only noted here; Frame does the load at its end. A second request in the same frame replaces
    // the first, while an unknown name leaves an earlier request standing.
    pendingLoad_ = std::string(name);
}

void World::LoadScene(int buildIndex) {
    const std::string name = SceneNameOf(buildIndex);
    if (name.empty()) {
        std::fprintf(stderr, "scene %d is not part of this build yet\n", buildIndex);
        return;
    }
    pendingLoad_ = name;
}

// Loads at once instead of at the end of the frame, and throws on an unknown name. Not for use
// from a component callback: DoLoad shrinks the lists that Frame walks with a fixed count.
void World::LoadSceneNow(std::string_view name) {
    for (const SceneEntry& e : sceneEntries_) {
        if (e.name == name) {
            DoLoad(e);
            return;
        }
    }
    throw std::invalid_argument("unknown scene " + std::string(name));
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> scenes;
    if (active_) scenes.push_back(active_.get());
    scenes.push_back(persistent_.get());
    return scenes;
}

void World::DontDestroyOnLoad(GameObject* root) {
    // Only a root can be kept by itself; a child, or a root that is already kept, is left where it
    // is.
    if (!root || root->parent_ || root->scene_ == persistent_.get()) return;
    auto& from = root->scene_->roots_;
    auto it =
        std::find_if(from.begin(), from.end(), [root](const auto& p) { return p.get() == root; });
    if (it == from.end()) return;
    persistent_->roots_.push_back(*it);
    from.erase(it);
    Scene* to = persistent_.get();
    root->Visit(true, [to](const GameObject& g) { const_cast<GameObject&>(g).scene_ = to; });
}

// While a builder runs, new objects belong to the scene being built. With no scene at all, one is
// made that is live from the start, as no builder will finish it.
Scene* World::SceneForNewObject() {
    if (building_) return building_;
    if (!active_) {
        active_ = std::make_unique<Scene>("Untitled", -1);
        active_->live_ = true;
    }
    return active_.get();
}

void World::Register(Component* c) {
    // Serials only grow, so components_ is in serial order and InsertInOrder can restore that
    // order in the per-frame lists.
    c->serial_ = ++lastSerial_;
    components_.push_back(c);
    if (auto* collider = dynamic_cast<Collider*>(c)) colliders_.push_back(collider);
}

void World::DropGone() {
    if (!componentsGone_) return;
    componentsGone_ = false;
    const auto gone = [](const Component* c) { return !c->IsAlive(); };
    std::erase_if(components_, gone);
    std::erase_if(fixedUpdating_, gone);
    std::erase_if(updating_, gone);
    std::erase_if(lateUpdating_, gone);
    std::erase_if(colliders_, gone);
    StructureChanged();
}

void World::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    pendingStarts_.push_back(c);
}

void World::Activate(GameObject* g) {
    // Snapshot: callbacks may add components or children.
    std::vector<std::shared_ptr<Component>> comps = g->components_;
    for (auto& c : comps) {
        if (!c->IsAlive()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        // Asked again after Awake, which may have disabled or destroyed the component or switched
        // its object off. A disabled component is still awoken, but gets no OnEnable or Start yet.
        if (c->enabled_ && c->IsAlive() && g->activeInHierarchy()) {
            CallEnable(c.get());
            QueueStart(c.get());
        }
    }
    std::vector<std::shared_ptr<GameObject>> kids = g->children_;
    for (auto& k : kids) {
        if (k->IsAlive() && k->activeSelf_ && k->activeInHierarchy()) Activate(k.get());
    }
}

void World::Deactivate(GameObject* g) {
    std::vector<std::shared_ptr<Component>> comps = g->components_;
    for (auto& c : comps) {
        if (!c->IsAlive() || !c->awoken_) continue;
        // Routines end here for good, while timed calls are left to run on.
        scheduler_.StopRoutinesOf(c.get());
        if (c->enabled_) CallDisable(c.get());
    }
    std::vector<std::shared_ptr<GameObject>> kids = g->children_;
    for (auto& k : kids) {
        // A child that is itself switched off is already inactive, so its subtree has nothing left
        // to disable.
        if (k->IsAlive() && k->activeSelf_) Deactivate(k.get());
    }
}

void World::EnableChanged(Component* c, bool enabled) {
    GameObject* g = c->gameObject_;
    // Before the scene is live and the component awoken, nothing is called: Activate reads
    // enabled_ when it gets there.
    if (!g || !g->scene_ || !g->scene_->live() || !g->activeInHierarchy() || !c->awoken_) return;
    if (enabled) {
        CallEnable(c);
        QueueStart(c);
    } else {
        CallDisable(c);
    }
}

void World::CallEnable(Component* c) {
    if (c->onEnableCalled_) return;
    // Set before the callback, so that an OnEnable that disables its own component gets a matching
    // OnDisable, and the two keep alternating.
    c->onEnableCalled_ = true;
    c->OnEnable();
}

void World::CallDisable(Component* c) {
    if (!c->onEnableCalled_) return;
    c->onEnableCalled_ = false;
    c->OnDisable();
}

void World::QueueDestroy(GameObject* g) {
    if (g->destroyQueued_ || !g->IsAlive()) return;
    g->destroyQueued_ = true;
    destroyQueue_.push_back(std::static_pointer_cast<GameObject>(g->shared_from_this()));
}

void World::QueueDestroy(Component* c) {
    // No queued flag here: a component queued twice is skipped the second time because
    // FlushDestroyed finds it no longer alive.
    if (c->IsAlive()) {
        componentDestroyQueue_.push_back(
            std::static_pointer_cast<Component>(c->shared_from_this()));
    }
}

// Keeps the list in order of registration, however late a component starts: 5 starting after 3 and
// 9 gives 3, 5, 9.
void World::InsertInOrder(std::vector<Component*>& list, Component* c) {
    const auto at = std::upper_bound(
        list.begin(), list.end(), c->serial_,
        [](std::uint64_t serial, const Component* r) { return serial < r->serial_; });
    list.insert(at, c);
}

void World::RunStarts() {
    // Repeats until nothing waits, since a Start may create components that queue their own.
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStarts_);
        for (Component* c : batch) {
            c->startQueued_ = false;
            // A component switched off since it was queued is dropped; with startQueued_ cleared,
            // its next enabling queues it again.
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            if (c->updates_) {
                if (c->perFrame_ & Component::kFixedUpdate) InsertInOrder(fixedUpdating_, c);
                if (c->perFrame_ & Component::kUpdate) InsertInOrder(updating_, c);
                if (c->perFrame_ & Component::kLateUpdate) InsertInOrder(lateUpdating_, c);
            }
            c->Start();
        }
    }
}

void World::FixedSteps() {
    time_.fixedAccumulator += time_.deltaTime;
    // At time scale 1 a frame adds 0.01667, so the first frame makes no step and the next five
    // make one each: 5 steps of 0.02 in 6 frames. The 1e-6 accepts a sum that rounding left just
    // short of a step. At scale 0 nothing is added and physics stands still.
    while (time_.fixedAccumulator + 1e-6 >= TimeState::kFixedStep) {
        time_.fixedAccumulator -= TimeState::kFixedStep;
        time_.inFixedStep = true;
        const std::size_t n = fixedUpdating_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = fixedUpdating_[i];
            if (c->isActiveAndEnabled()) c->FixedUpdate();
        }
        physics_->Step();
        time_.inFixedStep = false;
    }
}

void World::HoldFrame() {
    // Only real time moves: the frame number and game time stay, so real-time waits that end
    // meanwhile resume in the next Frame.
    time_.realTime += 1.0 / TimeState::kFrameRate;
}

void World::Frame(const std::vector<InputEvent>& input) {
    time_.frame += 1;
    time_.unscaledDeltaTime = TimeState::kFrameSeconds;
    time_.deltaTime = TimeState::kFrameSeconds * time_.timeScale;
    // Summed in doubles from the exact frame length, so that second marks fall on frames.
    time_.realTime += 1.0 / TimeState::kFrameRate;
    time_.gameTime += time_.timeScale / static_cast<double>(TimeState::kFrameRate);

    for (const auto& hook : frameStart_) hook();
    RunStarts();
    // Holds from here to the same point of the next frame, so a press is seen by one round of
    // updates.
    backKeyDown_ = false;
    for (const InputEvent& e : input) {
        if (e.kind == InputEvent::Kind::BackKey) {
            backKeyDown_ = true;
        } else {
            events_->Dispatch(e);
        }
    }
    FixedSteps();

    // A second time, so that what input or physics created has its Start before this frame's
    // Update. What an Update creates waits for the next frame.
    RunStarts();
    const std::size_t n = updating_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updating_[i];
        if (c->isActiveAndEnabled()) c->Update();
    }
    ++updatePasses_;
    // Notes a step only when it changes, with the first pass that used it: scale 1 for passes 1 to
    // 100 and then 0.5 gives {1, 1/60} and {101, 1/120}.
    if (updateSteps_.empty() || !SameBits(updateSteps_.back().step, time_.deltaTime))
        updateSteps_.push_back({updatePasses_, time_.deltaTime});
    scheduler_.RunDue();
    const std::size_t m = lateUpdating_.size();
    for (std::size_t i = 0; i < m; ++i) {
        Component* c = lateUpdating_[i];
        if (c->isActiveAndEnabled()) c->LateUpdate();
    }
    tweens_->Advance();
    audio_->Advance();

    // Destruction and scene loads wait for the end of the frame, so that nothing that runs
    // within a frame sees an object vanish under it.
    FlushDestroyed();
    if (pendingLoad_) {
        const std::string name = *pendingLoad_;
        // Cleared before the load, so that a LoadScene made by the new scene as it wakes stays
        // pending for the end of the next frame.
        pendingLoad_.reset();
        for (const SceneEntry& e : sceneEntries_) {
            if (e.name == name) {
                DoLoad(e);
                break;
            }
        }
    }
}

void World::SetApplicationPaused(bool paused) {
    // Repeating the same state tells nobody, so components hear only real changes.
    if (applicationPaused_ == paused) return;
    applicationPaused_ = paused;
    // Walked by index up to a fixed count, because a callback may register components; those are
    // not told of this change.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->IsAlive() && c->awoken_) c->OnApplicationPause(paused);
    }
}

void World::FlushDestroyed() {
    // Everything that goes stays in memory until the component list no longer points at it;
    // an OnDestroy may queue more.
    std::vector<std::shared_ptr<Object>> gone;
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        std::vector<std::shared_ptr<Component>> parts;
        parts.swap(componentDestroyQueue_);
        for (const auto& c : parts) {
            if (!c->IsAlive()) continue;
            // Gives OnDisable ahead of OnDestroy, as Deactivate does for whole objects.
            if (c->awoken_) CallDisable(c.get());
            MarkDestroyed(c.get());
        }
        std::vector<std::shared_ptr<GameObject>> batch;
        batch.swap(destroyQueue_);
        for (const auto& g : batch) DestroyNow(g.get());
        gone.insert(gone.end(), parts.begin(), parts.end());
        gone.insert(gone.end(), batch.begin(), batch.end());
    }
    DropGone();
}

void World::DestroyNow(GameObject* g) {
    // An object whose parent went earlier in the same batch is already marked and ends here.
    if (!g->IsAlive()) return;
    // While still attached, so that OnDisable sees the object in its place in the hierarchy. The
    // caller must hold a reference, since the erase below drops the hierarchy's own.
    if (g->scene_ && g->scene_->live() && g->activeInHierarchy()) Deactivate(g);
    auto& from = g->parent_ ? g->parent_->children_ : g->scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [g](const auto& p) { return p.get() == g; });
    if (it != from.end()) from.erase(it);
    MarkDestroyed(g);
}

void World::MarkDestroyed(Component* c) {
    if (!c->IsAlive()) return;
    // Runs while the component is still alive and has its object. The clean-up comes after it, so
    // that timers or routines an OnDestroy starts are forgotten too. A component that never woke
    // gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
    if (c->startQueued_) {
        c->startQueued_ = false;
        std::erase(pendingStarts_, c);
    }
    scheduler_.ForgetOwner(c);
    physics_->Forget(c);
    c->destroyed_ = true;
    componentsGone_ = true;
    c->gameObject_ = nullptr;
}

void World::MarkDestroyed(GameObject* g) {
    // By index: an OnDestroy may add components or children, and they go too.
    for (std::size_t i = 0; i < g->components_.size(); ++i) MarkDestroyed(g->components_[i].get());
    for (std::size_t i = 0; i < g->children_.size(); ++i) MarkDestroyed(g->children_[i].get());
    // Marked after its components and children, so that their OnDestroy still finds this object
    // alive.
    g->destroyed_ = true;
    tweens_->ForgetTarget(g);
    events_->Forget(g);
}

void World::DoLoad(const SceneEntry& entry) {
    if (active_) {
        // Going scene: its objects leave as if destroyed, in hierarchy order; objects made
        // while it goes (debris from an OnDestroy) go with it.
        while (!active_->roots_.empty()) {
            std::vector<std::shared_ptr<GameObject>> roots;
            roots.swap(active_->roots_);
            for (auto& r : roots) {
                // The whole scene is disabled before the first OnDestroy below, so each OnDisable
                // can still reach the other objects.
                if (r->IsAlive() && r->activeInHierarchy()) Deactivate(r.get());
            }
            for (auto& r : roots) MarkDestroyed(r.get());
            // Must happen while `roots` still owns the objects that the component lists point at.
            DropGone();
        }
    }
    active_ = std::make_unique<Scene>(entry.name, entry.buildIndex);
    // Marks where this builder's kept objects begin: with 2 kept before and 1 added, only the root
    // at index 2 is woken below, and the older two are not activated again.
    const std::size_t keptBefore = persistent_->roots_.size();
    building_ = active_.get();
    entry.builder(*active_);
    building_ = nullptr;
    active_->live_ = true;
    // Objects that the builder kept across loads wake with the scene that made them.
    std::vector<std::shared_ptr<GameObject>> roots = active_->roots_;
    roots.insert(roots.end(), persistent_->roots_.begin() + static_cast<std::ptrdiff_t>(keptBefore),
                 persistent_->roots_.end());
    for (auto& r : roots) {
        if (r->IsAlive() && r->activeSelf_) Activate(r.get());
    }
    // Starts run before OnSceneLoaded, which also reaches the awoken components kept from earlier
    // scenes.
    RunStarts();
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->IsAlive() && c->awoken_) c->OnSceneLoaded();
    }
}

}  // namespace engine

namespace engine {

// Answers false when no world is running, where Current() would throw.
bool Input::GetBackKeyDown() {
    return World::HasCurrent() && World::Current().backKeyDown();
}

}  // namespace engine
