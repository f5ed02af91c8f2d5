/*
 * Assembles the playable scene in code: sounds, camera, levels, vehicles, effects and the
 * interface. Build creates the GameController first, because the helpers hand it what they make,
 * either as lists, as single objects or as functions it can call. Levels and vehicles come from
 * the catalogue and start inactive, so creating them does not show them. The interface comes from
 * one layout file, whose elements are looked up by name and tied to components and button
 * callbacks. Those callbacks hold bare pointers to components, which must outlive the buttons.
 */
#include "scenes/InGameScene.h"

#include "art/Art.h"
#include "frontend/AudioClipManager.h"
#include "frontend/CoinCollectingUIEffect.h"
#include "frontend/UIInputHandler.h"
#include "levelplay/CameraClearance.h"
#include "levelplay/Cameras.h"
#include "levelplay/CharacterController.h"
#include "levelplay/CrashEffect.h"
#include "levelplay/EngineSound.h"
#include "levelplay/FinishPresentation.h"
#include "levelplay/FunTextController.h"
#include "levelplay/GameController.h"
#include "levelplay/Help.h"
#include "levelplay/LevelData.h"
#include "levelplay/PlayerManager.h"
#include "levelplay/ResultPages.h"
#include "levelplay/RunProgress.h"
#include "levelplay/SavePointHandler.h"
#include "levelplay/TouchControll.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Graphic.h"
#include "promo/GameOverAd.h"
#include "scenes/LevelContent.h"
#include "scenes/PromoWidgets.h"
#include "scenes/UiBuilder.h"
#include "scenes/VehicleModel.h"
#include "scenes/content/Clips.h"
#include "scenes/content/LevelCatalog.h"

namespace scenes {

using engine::GameObject;
using engine::Vec3;
using namespace game;

namespace {

// Makes one inactive object for each catalogue level and adds them to gc->levels in catalogue
// order. The index counts from 0 and the object name from 1, so levels[0] is "Level1".
void BuildLevels(GameController* gc) {
    GameObject* holder = GameObject::Create("Levels");
    const auto& defs = Catalog::levels();
    for (std::size_t i = 0; i < defs.size(); ++i) {
        GameObject* level = GameObject::Create("Level" + std::to_string(i + 1), holder);
        auto* data = level->AddComponent<LevelData>();
        data->fogColor = defs[i].fogColor;
        data->fogStart = defs[i].fogStart;
        data->fogEnd = defs[i].fogEnd;
        data->finishLine = defs[i].finishLine;
        data->savePoints = defs[i].savePoints;
        data->timeLimit = defs[i].timeLimit;
        data->timeToReach = defs[i].timeToReach;
        auto* content = level->AddComponent<LevelContent>();
        // Points into the catalogue instead of copying, so the catalogue's list must stay in place
        // while the level exists.
        content->def = &defs[i];
        content->data = data;
        level->SetActive(false);
        gc->levels.push_back(level);
    }
}

// Makes the vehicles in catalogue order, inactive like the levels. They all share the one
// speedEffect, which therefore has to exist before this runs.
void BuildVehicles(GameController* gc, GameObject* speedEffect) {
    GameObject* holder = GameObject::Create("Vehicles");
    const auto& defs = Catalog::vehicles();
    for (std::size_t i = 0; i < defs.size(); ++i) {
        GameObject* car = GameObject::Create("Vehicle" + std::to_string(i + 1), holder);
        car->tag = "Player";
        car->AddComponent<VehicleModel>()->look = &defs[i].look;
        auto* box = car->AddComponent<engine::BoxCollider>();
        box->size = Vec3(1.9f, 1.3f, 3.9f);
        // Half the height of 1.3, which puts the bottom of the box at the vehicle's origin, on y =
        // 0.
        box->center = Vec3(0, 0.65f, 0);
        auto* body = car->AddComponent<engine::Rigidbody>();
        body->isKinematic = false;
        auto* motion = car->AddComponent<CharacterController>();
        motion->speedEffect = speedEffect;
        auto* contacts = car->AddComponent<PlayerManager>();
        // The contact handler is given the same box and body that were added above, so those must
        // be created first.
        contacts->colliders.push_back(box);
        contacts->rgb = body;
        car->SetActive(false);
        gc->player.push_back(car);
    }
}

// The chase camera: a rig that follows the vehicle along the track, a shaker inside it, the
// camera inside that (view toggle), and the marker of the long view. The shake moves its own
// object, so it never puts back a place the view toggle has moved the camera to.
GameObject* BuildCamera(GameController* gc) {
    GameObject* rig = GameObject::Create("CameraRig");
    rig->transform.localPosition = Vec3(0, 4.6f, -9);
    // The rig's starting z of -9 and this offset of 9 express the same distance, so change them
    // together.
    rig->AddComponent<CameraFollowCar>()->zOffset = 9;
    GameObject* shaker = GameObject::Create("CameraShake", rig);
    shaker->AddComponent<S_CameraShake>();
    GameObject* cam = GameObject::Create("Main Camera", shaker);
    cam->tag = "MainCamera";
    cam->transform.SetLocalEulerAngles(Vec3(12, 0, 0));
    cam->AddComponent<engine::Camera>()->fieldOfView = 62;
    auto* view = cam->AddComponent<HCTCameraView>();
    // Hangs on the rig and not on the camera, so it follows the track but stays put when the
    // camera moves to it or shakes.
    GameObject* longView = GameObject::Create("LongViewPos", rig);
    longView->transform.localPosition = Vec3(0, 3.5f, -7);
    longView->transform.SetLocalEulerAngles(Vec3(22, 0, 0));
    view->longViewPos = longView;
    // After the follow, so that it judges the view from where the camera is this frame.
    rig->AddComponent<CameraClearance>()->camera = cam;
    gc->mainCamera = cam;
    return cam;
}

// Hands the controller its pages and texts and binds the controls played with during a run. The
// names must match those in the layout file.
void BindHud(GameController* gc, const UiTree& ui) {
    gc->countDownParent = ui.Object("countDownParent");
    gc->countDownTxt = ui.TextOf("countDownTxt");
    gc->coinCollectText = ui.TextOf("coinCollectText");
    gc->levelNumberText = ui.TextOf("levelNumberText");
    gc->pausePage = ui.Object("pausePage");
    gc->levelCompletePage = ui.Object("levelCompletePage");
    gc->levelFailPage = ui.Object("levelFailPage");
    gc->preLevelFailPage = ui.Object("preLevelFailPage");
    gc->loading = ui.Object("loading");
    gc->help = ui.Object("help");
    gc->winEmojiPopup = ui.Object("winEmojiPopup");
    gc->screenFader = ui.ImageOf("screenFader");
    gc->crashFlash = ui.ImageOf("crashFlash");

    auto* touch = ui.root()->AddComponent<TouchControll>();
    touch->leftTouchBtn = ui.Object("leftTouchBtn");
    touch->rightTouchBtn = ui.Object("rightTouchBtn");
    ui.ButtonOf("leftTouchBtn")->AddOnPointerDown([touch] { touch->LeftButtonPointerDown(); });
    ui.ButtonOf("rightTouchBtn")->AddOnPointerDown([touch] { touch->RightButtonPointerDown(); });
    // Both sides share one release handler, which is not told which button was let go.
    for (const char* name : {"leftTouchBtn", "rightTouchBtn"}) {
        ui.ButtonOf(name)->AddOnPointerUp([touch] { touch->PointerUp(); });
    }

    ui.ButtonOf("Pause")->AddOnClick([gc] { gc->PauseClick(); });
    ui.ButtonOf("Resume")->AddOnClick([gc] { gc->ResumeClick(); });
    ui.ButtonOf("PauseHome")->AddOnClick([gc] { gc->HomeClick(); });
    ui.ButtonOf("PauseRetry")->AddOnClick([gc] { gc->PauseRetryClick(); });
    ui.ButtonOf("WatchVideo")->AddOnClick([gc] { gc->WatchVideo(); });
    ui.ButtonOf("ClosePreLevel")->AddOnClick([gc] { gc->ClosePreLevelPopUp(); });
    // The view is looked up at each click and not captured, so a click without a camera view does
    // nothing.
    ui.ButtonOf("CameraButton")->AddOnClick([] {
        if (HCTCameraView::_instance) HCTCameraView::_instance->CameraChange();
    });

    auto* help = ui.Object("help")->AddComponent<Help>();
    help->hand = ui.Object("hand");
    help->helpText = ui.TextOf("helpText");
}

// Sets up the two result pages, each with its own component for texts and its main button. The
// home buttons of both go to one UIInputHandler on the interface root.
void BindPages(const UiTree& ui) {
    GameObject* complete = ui.Object("levelCompletePage");
    auto* lc = complete->AddComponent<LevelComplete>();
    lc->totalCoinsText = ui.TextOf("completeCoinsText");
    lc->totalScoreTxt = ui.TextOf("totalScoreTxt");
    lc->levelRewardTxt = ui.TextOf("levelRewardTxt");
    lc->levelNumbertext = ui.TextOf("completeLevelText");
    // The page gets the number of levels from the catalogue, so it needs no count of its own.
    lc->levelCount = Catalog::kLevelCount;
    ui.ButtonOf("Next")->AddOnClick([lc] { lc->NextBtnClick(); });

    GameObject* fail = ui.Object("levelFailPage");
    auto* lf = fail->AddComponent<LevelFail>();
    lf->totalCoinsText = ui.TextOf("failCoinsText");
    lf->levelNumbertext = ui.TextOf("failLevelText");
    lf->runProgressTxt = ui.TextOf("runProgressTxt");
    ui.ButtonOf("Retry")->AddOnClick([lf] { lf->RetryClick(); });
    auto* input = ui.root()->AddComponent<UIInputHandler>();
    // Both pages have a button named Home, so it is reached by its path below the page and not by
    // a search of the whole tree.
    for (GameObject* page : {complete, fail}) {
        page->FindChild(page == complete ? "completePanel/Home" : "failPanel/Home")
            ->GetComponent<engine::Button>()
            ->AddOnClick([input] { input->StringName("Home"); });
    }
    BindMoreGamesIcons(ui.Object("completeIcons"), "ui/ingame.json");
    BindMoreGamesIcons(ui.Object("failIcons"), "ui/ingame.json");
    auto* sister = ui.Object("GameOverAdLink")->AddComponent<game::GameOverAd>();
    ui.ButtonOf("GameOverAdLink")->AddOnClick([sister] { sister->GameOverAdLink(); });
}

// Binds the parts that decorate a run: progress bar, flying coins, victory popup and chat box.
// Their message lists and element templates are read from the same layout the interface was built
// from.
void BindFlourishes(const UiTree& ui, const nlohmann::json& layout) {
    const Fields f(layout, "ui/ingame.json");
    auto* progress = ui.Object("progressBar")->AddComponent<RunProgress>();
    progress->progressBar = ui.TextOf("progressBar");
    progress->progressFill = ui.ImageOf("progressFill");
    progress->track = ui.Object("progressTrack");
    // Copied out of the layout and again into the callback, because the layout is a local of Build
    // and is gone by the time a mark may be asked for.
    const nlohmann::json mark = f.Raw("progressMark");
    progress->saveMark = [mark](GameObject* parent) {
        return UiTree::BuildElement(Fields(mark, "ui/ingame.json.progressMark"), parent);
    };

    auto* fly = ui.Object("coinFlyLayer")->AddComponent<CoinCollectingUIEffect>();
    fly->targetCoin = ui.Object("targetCoin");
    const nlohmann::json icon = f.Raw("coinIcon");
    // Each call builds a fresh icon from the kept template and adds its CoinUI, so callers get a
    // complete icon and own template data is never changed.
    fly->iconTemplate = [icon](GameObject* parent) {
        GameObject* g = UiTree::BuildElement(Fields(icon, "ui/ingame.json.coinIcon"), parent);
        g->AddComponent<CoinUI>();
        return g;
    };
    ui.Object("coinFlash")->AddComponent<CoinEffect>();

    auto* victory = ui.Object("winEmojiPopup")->AddComponent<VictoryPopup>();
    victory->msgTxt = ui.TextOf("winText");
    victory->EmojiImg = ui.ImageOf("winEmoji");
    // Read in file order and added to the list, so the layout alone decides how many messages
    // there are.
    for (const auto& m : f.Raw("victoryMessages"))
        victory->victoryStr.push_back(m.get<std::string>());

    GameObject* chat = ui.Object("chatBox");
    auto* texts = chat->AddComponent<FunTexts>();
    texts->msgTxt = ui.TextOf("chatText");
    texts->EmojiImg = ui.ImageOf("chatEmoji");
    for (const auto& q : f.Raw("quips")) texts->msgStr.push_back(q.get<std::string>());
    // The controller goes on the hud and not on the chat box it is given, so the box can be
    // switched off without switching off its controller.
    auto* chatter = ui.Object("hud")->AddComponent<FunTextController>();
    chatter->chatBox = chat;
}

void BuildSounds(GameController* gc) {
    GameObject* g = GameObject::Create("AudioClipManager");
    auto* table = g->AddComponent<AudioClipManager>();
    // A sound's place in this list is its number: the first two slots are empty, click is 2 and
    // crash is 9. Add new sounds at the end, since one put in earlier shifts the numbers of those
    // after it.
    table->Sounds = {nullptr,
                     nullptr,
                     Clips::Get("click"),
                     Clips::Get("fail"),
                     Clips::Get("coin"),
                     Clips::Get("tick"),
                     Clips::Get("level_complete"),
                     Clips::Get("level_start"),
                     Clips::Get("gate"),
                     Clips::Get("crash")};
    gc->playBgSound = Clips::Get("ambient_tunnel");
    // The music source sits on the controller's own object, apart from the sound table and the
    // engine sound, which have objects of their own.
    gc->bgSound = gc->gameObject()->AddComponent<engine::AudioSource>();
    gc->bgClips = {Clips::Get("music_level_1"), Clips::Get("music_level_2"),
                   Clips::Get("music_level_3")};
    GameObject::Create("EngineSound")->AddComponent<EngineSound>()->clip =
        Clips::Get("engine_wind");
}

// Handed to the controller as a function and not as a finished object, so it can make as many coin
// effects as it needs, each under the parent it passes.
engine::GameObject* BuildCoinEffect(GameObject* parent) {
    GameObject* fx = GameObject::Create("CoinEffect", parent);
    // A quick, fine sparkle of pale gold.
    auto* sparks = fx->AddComponent<engine::ParticleSystem>();
    sparks->startColor = {1.0f, 0.96f, 0.7f, 1.0f};
    // At 90 a second, each living 0.3 s, about 27 sparks are in the air at once.
    sparks->emissionRate = 90;
    sparks->startLifetime = 0.3f;
    sparks->startSpeed = 5;
    sparks->startSize = 0.13f;
    fx->AddComponent<CoinEffect>();
    // Comes back inactive, so the caller has to switch the effect on to show it.
    fx->SetActive(false);
    return fx;
}

// Hot sparks thrown back and up from the point of a crash, and dark debris above them.
engine::GameObject* BuildCrashEffect() {
    GameObject* fx = GameObject::Create("CrashEffect");
    struct Burst {
        const char* name;
        Vec3 aim;  // Euler angles of the throw, from straight down the track
        engine::Color color;
        float rate, lifetime, speed, size;
    };
    // The turn of 180 points each throw back along the track, and the negative pitch tips it
    // upward: 35 degrees for the sparks, a steeper 70 for the debris. About 300 sparks (600 x 0.5
    // s) and 128 pieces of debris (160 x 0.8 s) can be alive together.
    for (const Burst& b :
         {Burst{"Sparks", Vec3(-35, 180, 0), {1.0f, 0.75f, 0.25f, 1}, 600, 0.5f, 9, 0.18f},
          Burst{"Debris", Vec3(-70, 180, 0), {0.3f, 0.3f, 0.34f, 1}, 160, 0.8f, 6, 0.28f}}) {
        GameObject* g = GameObject::Create(b.name, fx);
        g->transform.SetLocalEulerAngles(b.aim);
        auto* p = g->AddComponent<engine::ParticleSystem>();
        p->startColor = b.color;
        p->emissionRate = b.rate;
        p->startLifetime = b.lifetime;
        p->startSpeed = b.speed;
        p->startSize = b.size;
    }
    // Sits on the parent of both bursts, so switching that one object on or off takes sparks and
    // debris together.
    fx->AddComponent<CrashEffect>();
    fx->SetActive(false);
    return fx;
}

}  // namespace

void InGameScene::Build(engine::Scene&) {
    GameObject* root = GameObject::Create("GameController");
    auto* gc = root->AddComponent<GameController>();
    // The scene's direct choices are passed on as they are; this code does not check them against
    // the catalogue.
    gc->currentLevel = directLevel;
    gc->testingPlayer = directVehicle;
    GameObject::Create("SavePointHandler")->AddComponent<SavePointHandler>();
    BuildSounds(gc);

    // The order matters here: the speed effect is built under the camera, and every vehicle is
    // then given that effect.
    GameObject* cam = BuildCamera(gc);
    GameObject* speedEffect = art::BuildSpeedEffect(cam);
    speedEffect->name = "speedEffect";
    BuildLevels(gc);
    BuildVehicles(gc, speedEffect);
    gc->coinEffectHolder = GameObject::Create("CoinEffects");
    gc->coinEffect = BuildCoinEffect;
    // Unlike the coin effect, this one is built once, here, and the controller keeps the finished
    // object.
    gc->crashEffect = BuildCrashEffect();

    // Loaded once and used twice: the tree is built from it, and BindFlourishes reads the
    // templates and messages that are kept beside the elements.
    const nlohmann::json layout = Content::LoadJson("ui/ingame.json");
    UiTree ui(layout, Content::Path("ui/ingame.json").string());
    BindHud(gc, ui);
    BindPages(ui);
    BindFlourishes(ui, layout);
}

}  // namespace scenes
