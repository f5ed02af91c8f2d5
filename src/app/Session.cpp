/*
 * Builds and runs one play session. Start first secures the data folder, then reads settings and
 * content, then creates the store, world and services, and registers the scenes last. The services
 * are owned by the Session but reached by the rest of the game through process-wide registries
 * that hold plain pointers, so the destructor empties those registries before the members go.
 * Start loads no scene: a caller runs OpenFirstScene for that and then Frame once per frame, which
 * either runs the world or holds it while an advert is on screen.
 */
#include "app/Session.h"

#include <cstdio>
#include <memory>
#include <system_error>

#include "app/Autopilot.h"
#include "app/ContentFolder.h"
#include "app/ProcessState.h"
#include "art/Art.h"
#include "levelplay/GameController.h"
#include "platform/engine/Accessibility.h"
#include "platform/engine/Ahead.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/services/Services.h"
#include "platform/services/ads/AdNetworks.h"
#include "platform/services/clock/SystemClock.h"
#include "platform/services/files/DataFiles.h"
#include "platform/services/http/CurlHttp.h"
#include "platform/services/notifications/DBusPoster.h"
#include "platform/services/notifications/RecordingPoster.h"
#include "platform/services/pictures/SdlPictureDecoder.h"
#include "platform/services/store/DataFolder.h"
#include "platform/services/store/DeferredStore.h"
#include "platform/services/store/FolderLock.h"
#include "platform/services/store/MemoryStore.h"
#include "platform/services/store/SqliteStore.h"
#include "scenes/InGameScene.h"
#include "scenes/SceneCatalog.h"
#include "scenes/StartupScene.h"
#include "scenes/content/Content.h"
#include "scenes/content/LevelCatalog.h"

namespace app {

namespace {

// Takes over the result of opening the database, so a failed open costs the player persistence
// rather than the game. Both ways of opening the store in Start end here. When the store is made
// ahead, this runs only once the deferred store first needs it, so the message may appear well
// after the start.
std::unique_ptr<services::KeyValueStore> StoreOrMemory(services::SqliteStore::OpenResult opened) {
    // The explicit move is needed: a member of a parameter is not moved implicitly on return, and
    // a unique_ptr cannot be copied.
    if (opened.store) return std::move(opened.store);
    // The game still plays; nothing it saves this time will last.
    std::fprintf(stderr, "%s; playing without saving\n", opened.error.c_str());
    return std::make_unique<services::MemoryStore>();
}

}  // namespace

// Each early return destroys the half-built session, and its destructor then clears whatever was
// already installed in the process-wide registries. A failure therefore needs no clean-up of its
// own, at whatever step it happens.
std::unique_ptr<Session> Session::Start(const Options& options, std::string& error) {
    ResetProcessState();
    // This flag belongs to the process and not to the session, so each start writes it afresh,
    // after the reset.
    engine::Accessibility::reducedMotion = options.reducedMotion;
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<Session> s(new Session());
    s->dataDir_ = services::ResolveDataFolder(options.dataDir);
    if (s->dataDir_.empty()) {
        error = "slipstream: no data folder: set --data-dir, XDG_DATA_HOME or HOME";
        return nullptr;
    }
    if (auto problem = services::PrepareDataFolder(s->dataDir_)) {
        error = *problem;
        return nullptr;
    }
    // The lock comes before anything in the folder is opened, and the session holds it until its
    // other services are gone. Acquire writes the error itself, so the null check only has to
    // return.
    s->lock_ = services::FolderLock::Acquire(s->dataDir_, error);
    if (!s->lock_) return nullptr;
    services::DataFiles::SetFolder(s->dataDir_);

    // The root has to be set first: the default settings path below, and later the looks and the
    // icon, are resolved against it.
    scenes::Content::SetRoot(FindContent(options.contentDir));
    const std::filesystem::path settingsFile = options.settingsFile.empty()
                                                   ? scenes::Content::Path("settings.json")
                                                   : std::filesystem::path(options.settingsFile);
    std::string settingsError;
    // One reading of the file serves the game's settings and the ad sandbox's section.
    nlohmann::json settingsDocument;
    auto settings = services::ReadSettings(settingsFile, scenes::Content::root(), settingsError,
                                           &settingsDocument);
    if (!settings) {
        error = "slipstream: " + settingsError;
        return nullptr;
    }
    s->settings_ = std::move(*settings);
    services::AdSandboxSettings adFills;
    if (!services::AdSandboxSettings::Read(settingsDocument, settingsFile.string(), adFills,
                                           settingsError)) {
        error = "slipstream: " + settingsError;
        return nullptr;
    }
    // The override has to follow the move of the settings read from the file, which would
    // otherwise replace it.
    if (!options.configUrl.empty()) s->settings_.XMLLink = options.configUrl;
    // A fresh data folder's store is made while the content is read and the first scene is
    // built: making it waits on the disk, and nothing in it depends on the content; the game
    // waits for it when it first reads or saves. A file already there is opened after the
    // content, so that broken content leaves it as it was found; broken content also stops the
    // making of a new one that has not begun yet.
    std::shared_ptr<engine::Ahead<services::SqliteStore::OpenResult>> making;
    // With an error code the status check reports trouble instead of throwing. Only a definite
    // "not found" starts the early making; another failure gives a different type and falls to the
    // ordinary open after the content. As symlink_status does not follow links, a link whose
    // target is missing counts as a file already there.
    std::error_code unseen;
    if (std::filesystem::symlink_status(s->dataDir_ / services::SqliteStore::kFileName, unseen)
            .type() == std::filesystem::file_type::not_found) {
        // The task gets its own copy of the path, so it does not reach into the session from
        // outside this call.
        making = std::make_shared<engine::Ahead<services::SqliteStore::OpenResult>>(
            [dir = s->dataDir_] { return services::SqliteStore::Open(dir); });
    }
    // Only ContentError becomes a message here; other exceptions pass through to the caller.
    try {
        scenes::Catalog::Load();
        nlohmann::json looks = scenes::Content::LoadJson("art/defaults.json");
        if (!looks.is_object()) {
            throw scenes::ContentError(scenes::Content::Path("art/defaults.json").string() +
                                       ": must be an object");
        }
        art::SetDefaultLooks(std::move(looks));
    } catch (const scenes::ContentError& e) {
        error = std::string("slipstream: broken content: ") + e.what();
        return nullptr;
    }

    if (making) {
        // The shared pointer lets the callback be copied and keeps the pending result alive after
        // Start returns.
        s->store_ = std::make_unique<services::DeferredStore>(
            [making] { return StoreOrMemory(making->Take()); });
    } else {
        s->store_ = StoreOrMemory(services::SqliteStore::Open(s->dataDir_));
    }

    s->world_ = std::make_unique<engine::World>(options.seed);
    // The callbacks below capture this plain pointer. It stays good when the Session pointer is
    // handed on, because the world lives on the heap, but they must not be called once the world
    // is destroyed.
    engine::World* world = s->world_.get();
    s->analytics_ = std::make_unique<services::JsonlAnalytics>(
        [world] { return world->time().gameTime; }, s->dataDir_ / "analytics.jsonl");
    services::Services::Install(s->store_.get(), s->analytics_.get());
    // Adverts get two clocks, game time and real time. The fills are moved in, so adFills must not
    // be read after this.
    s->ads_ = std::make_unique<services::AdSandbox>([world] { return world->time().gameTime; },
                                                    [world] { return world->time().realTime; },
                                                    std::move(adFills));
    s->ads_->SetRecordFile(s->dataDir_ / "ads.jsonl");
    services::AdNetworks::Install(&s->ads_->a(), &s->ads_->b(), &s->ads_->c());
    services::AdSandbox* ads = s->ads_.get();
    world->OnFrameStart([ads] { ads->Deliver(); });
    s->adOverlay_ = std::make_unique<AdOverlay>(*world, *ads);

    std::unique_ptr<services::NotificationPoster> poster;
    if (options.sim) {
        // An empty clock option means the default start. A bad one fails here although services
        // are already installed; the session's destructor takes them out again.
        const auto start = services::ParseIsoDateTime(
            options.clock.empty() ? services::SimClock::kDefaultStart : options.clock);
        if (!start) {
            error = "slipstream sim: --clock wants a date-time like 2026-12-25T12:00:00, got \"" +
                    options.clock + "\"";
            return nullptr;
        }
        // Simulated time follows framesRun_ instead of the wall clock, so a run does not depend on
        // the machine's speed. At 60 frames a second, 120 frames stand for two seconds.
        auto clock = std::make_unique<services::SimClock>(
            *start, [session = s.get()] { return session->framesRun_; },
            engine::TimeState::kFrameRate);
        // The plain pointer is taken before the move empties `clock`. It refers to the same object
        // that clock_ owns, and gives the runner access to Advance.
        s->simClock_ = clock.get();
        s->clock_ = std::move(clock);
        poster = std::make_unique<services::RecordingPoster>();
    } else {
        s->clock_ = std::make_unique<services::SystemClock>();
        poster = std::make_unique<services::DBusPoster>(s->settings_.productName,
                                                        scenes::Content::Path("images/icon.png"));
    }
    // The clock is passed by reference, so clock_ has to be filled before this line.
    s->notifications_ = std::make_unique<services::LocalNotifications>(
        *s->clock_, s->dataDir_ / services::LocalNotifications::kFileName, std::move(poster));
    services::Services::InstallDevice(s->clock_.get(), s->notifications_.get());

    auto gameTime = [world] { return world->time().gameTime; };
    const services::Settings& set = s->settings_;
    if (options.sim) {
        s->connectivity_ = std::make_unique<services::SandboxConnectivity>();
        s->device_ = std::make_unique<services::SandboxBridge>(gameTime, set.productName,
                                                               set.applicationId, set.storeScheme);
        s->sessionStats_ = std::make_unique<services::SessionStats>(std::filesystem::path());
    } else {
        s->connectivity_ = std::make_unique<services::RouteConnectivity>();
        Session* self = s.get();
        // The callback looks up clipboard_ when text is shared, not now, so the window may call
        // SetClipboard after Start. Until then shared text does not reach a clipboard.
        s->device_ = std::make_unique<services::DesktopBridge>(gameTime, set.productName,
                                                               set.applicationId, set.storeScheme,
                                                               [self](const std::string& text) {
                                                                   if (self->clipboard_)
                                                                       self->clipboard_(text);
                                                               });
        s->sessionStats_ = std::make_unique<services::SessionStats>(s->dataDir_ / "sessions.jsonl");
    }
    // The offline option is applied before the HTTP service is built on top of this connectivity
    // object.
    s->connectivity_->SetOffline(options.offline);
    s->http_ = std::make_unique<services::CurlHttp>(s->settings_, s->connectivity_.get());
    s->pictures_ = std::make_unique<services::SdlPictureDecoder>();
    services::Services::InstallPlatform({&s->settings_, s->http_.get(), s->pictures_.get(),
                                         s->connectivity_.get(), s->device_.get(),
                                         s->sessionStats_.get()});
    // Scenes are registered once the services are in place, so a scene opened later finds them
    // installed.
    scenes::RegisterScenes(*world);
    return s;
}

Session::~Session() {
    // The world goes first, while the registries still point at live services, so its objects can
    // use them as they go down. The registries are cleared next, and only then do the members die
    // in reverse order of declaration. A session that failed early may have no world; resetting an
    // empty pointer does nothing.
    world_.reset();
    services::AdNetworks::Install(nullptr, nullptr, nullptr);
    services::Services::Install(nullptr, nullptr);
    services::Services::InstallDevice(nullptr, nullptr);
    services::Services::InstallPlatform({});
    services::DataFiles::SetFolder({});
}

void Session::Frame(const std::vector<engine::InputEvent>& input) {
    // Counted before anything else, so that the simulated clock already includes this frame while
    // callbacks and game code run.
    ++framesRun_;
    // Transfers move on and their callbacks run before the frame, on this thread.
    http_->Poll();
    sessionStats_->Poll();
    // Checked once per frame, after the polling. An advert opened during the world's own frame is
    // therefore held for from the next frame on.
    if (ads_->showing()) {
        world_->HoldFrame();
        // A held world does not take the input itself, so the events are sent straight to the
        // event system.
        for (const engine::InputEvent& e : input) world_->events().Dispatch(e);
        ads_->Advance();
    } else {
        world_->Frame(input);
    }
    // Runs after either branch, so the overlay reflects an advert that began or ended in this very
    // frame.
    adOverlay_->Update();
}

bool Session::OpenFirstScene(const Options& options, std::string& error) {
    if (options.level) {
        const int levels = scenes::Catalog::kLevelCount;
        const int vehicles = scenes::Catalog::kVehicleCount;
        // Levels and vehicles count from 1. A rejected number returns before any scene is loaded
        // or static field changed.
        if (*options.level < 1 || *options.level > levels) {
            error = "--level must be 1 to " + std::to_string(levels);
            return false;
        }
        // The vehicle matters only together with a level; left out, it is 1.
        const int vehicle = options.vehicle.value_or(1);
        if (vehicle < 1 || vehicle > vehicles) {
            error = "--vehicle must be 1 to " + std::to_string(vehicles);
            return false;
        }
        // These are static fields, set before the load so that the scene can read them while it is
        // being built.
        scenes::InGameScene::directLevel = *options.level;
        scenes::InGameScene::directVehicle = vehicle;
        world_->LoadSceneNow("InGame");
        if (options.autopilot) SetAutopilot(true);
        return true;
    }
    scenes::StartupScene::adTest = options.adTest;
    world_->LoadSceneNow("Startup");
    if (options.autopilot) SetAutopilot(true);
    return true;
}

// The bot's object is made on the first switch-on and afterwards only activated or deactivated, so
// switching off before that does nothing. The world is told to keep it across scene loads; without
// that, autopilot_ would be left pointing at a destroyed object.
void Session::SetAutopilot(bool on) {
    if (!autopilot_) {
        if (!on) return;
        autopilot_ = engine::GameObject::Create("Autopilot");
        world_->DontDestroyOnLoad(autopilot_);
        autopilot_->AddComponent<Autopilot>();
    }
    autopilot_->SetActive(on);
}

}  // namespace app
