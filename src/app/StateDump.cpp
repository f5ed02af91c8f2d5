/*
 * Turns the state of a running session into one JSON document for the scenario runner to print.
 * DumpState gathers it from the world, the store, the services' records and the game's singletons,
 * with small helpers shaping the nested parts, and DumpJson turns the result into a single line of
 * text. Nothing here advances the game. Record lists are written even when empty, while sections
 * that depend on a game object, such as the player or the ad manager, are left out when that
 * object does not exist, so a reader has to check for those keys.
 */
#include "app/StateDump.h"

#include "ads/AdScript.h"
#include "app/Session.h"
#include "frontend/GameEnum.h"
#include "frontend/UIInputHandler.h"
#include "levelplay/CharacterController.h"
#include "levelplay/EngineSound.h"
#include "levelplay/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/services/device/Toasts.h"
#include "promo/BriskoXMLReader.h"
#include "promo/InternalAdHandler.h"

namespace app {

using nlohmann::json;

namespace {

// Flattens the object trees of the loaded scenes into one list, scene by scene and root by root.
// Nesting survives only in each entry's path, and two objects with the same path give two entries.
json Objects(engine::World& world) {
    json list = json::array();
    for (engine::Scene* scene : world.loadedScenes()) {
        for (const auto& root : scene->roots()) {
            root->Visit(false, [&](const engine::GameObject& g) {
                json o = {{"path", g.Path()}};
                // The component keys are written only where the component exists. An empty text is
                // still written, whereas an image without a sprite gets no "image" key, so a
                // missing "image" does not prove there is no Image component.
                if (auto* text = g.GetComponent<engine::Text>()) o["text"] = text->text;
                if (auto* image = g.GetComponent<engine::Image>(); image && !image->sprite.empty())
                    o["image"] = image->sprite;
                if (auto* button = g.GetComponent<engine::Button>()) {
                    o["button"] = true;
                    o["interactable"] = button->interactable;
                }
                list.push_back(std::move(o));
            });
        }
    }
    return list;
}

// Keeps each value's type: an integer 5 is written as 5 and a stored text "5" as "5". The result
// is an object keyed by preference name, which nlohmann::json sorts, so the order in which the
// store lists its entries does not show.
json Prefs(services::KeyValueStore& store) {
    json prefs = json::object();
    for (const services::StoreEntry& e : store.All()) {
        if (const int* i = std::get_if<int>(&e.value)) {
            prefs[e.key] = *i;
        } else {
            // Anything that is not an int has to be a string: std::get throws on another
            // alternative, so a new value type in the store needs a branch here.
            prefs[e.key] = std::get<std::string>(e.value);
        }
    }
    return prefs;
}

// A device date-time as the desktop would show it: local time with its zone.
std::string LocalDate(const services::DeviceClock& clock, std::int64_t utcTicks) {
    // The offset is asked for at the given moment, not for now, so a date on the other side of a
    // daylight-saving change carries its own zone offset.
    return services::FormatIsoDateTime(clock.ToLocal(utcTicks), clock.UtcOffsetAt(utcTicks));
}

// Shared by the pending and delivered lists, so a field added here appears in both.
json NotificationJson(const services::DeviceClock& clock, const services::Notification& n) {
    return {{"delay", n.delay}, {"due", LocalDate(clock, n.due)},
            {"title", n.title}, {"message", n.message},
            {"icon", n.icon},   {"color", n.color}};
}

// The configuration reader's values by their field names; a list not given yet is left out.
json Config(const game::BriskoXMLReader& r) {
    // The keys repeat the field names exactly, odd spellings included, so scripts that read the
    // dump depend on them. These entries are written whatever they hold, even when empty.
    json c = {
        {"gameXmlName", r.gameXmlName},
        {"XMLLink", r.XMLLink},
        {"OneSignalId", r.OneSignalId},
        {"MenuAdImageUrl", r.MenuAdImageUrl},
        {"MenuAdImageLink", r.MenuAdImageLink},
        {"ExitAdImageUrl", r.ExitAdImageUrl},
        {"ExitAdImageLink", r.ExitAdImageLink},
        {"RateLevelNum", r.RateLevelNum},
        {"RateDescriptionText", r.RateDescriptionText},
        {"ShareLevelNum", r.ShareLevelNum},
        {"ShareDescriptionText", r.ShareDescriptionText},
        {"AdsActive", r.AdsActive},
        {"MenuAdActive", r.MenuAdActive},
        {"moreGamesIconsActive", r.moreGamesIconsActive},
        {"internalAdsActive", r.internalAdsActive},
        {"InternalAdsShowFromXML", r.InternalAdsShowFromXML},
        {"LC_delay", r.LC_delay},
        {"LF_Delay", r.LF_Delay},
        {"showAdFromIndex", r.showAdFromIndex},
        {"MoreGamesImgUrl1", r.MoreGamesImgUrl1},
        {"MoreGamesImgUrl2", r.MoreGamesImgUrl2},
        {"MoreGamesImgLink1", r.MoreGamesImgLink1},
        {"MoreGamesImgLink2", r.MoreGamesImgLink2},
        {"moreGamesIconUrl_1", r.moreGamesIconUrl_1},
        {"moreGamesIconLink_1", r.moreGamesIconLink_1},
        {"moreGamesIconUrl_2", r.moreGamesIconUrl_2},
        {"moreGamesIconLink_2", r.moreGamesIconLink_2},
        {"AdsOrderValue", r.AdsOrderValue},
        {"RewardedAdsOrderValue", r.RewardedAdsOrderValue},
        {"internalAdsOrderValue", r.internalAdsOrderValue},
    };
    // The generic parameter lets one helper serve lists of different element types. An empty list
    // produces no key at all rather than [].
    const auto list = [&c](const char* name, const auto& values) {
        if (!values.empty()) c[name] = values;
    };
    list("RateData", r.RateData);
    list("ShareData", r.ShareData);
    list("adsOrderData", r.adsOrderData);
    list("rewardedAdsOrderData", r.rewardedAdsOrderData);
    list("internalAdsOrderData", r.internalAdsOrderData);
    // The sprite names follow the same rule as the lists: no key until there is a value.
    if (!r.moreGamesIcon1Sprite.empty()) c["moreGamesIcon1Sprite"] = r.moreGamesIcon1Sprite;
    if (!r.moreGamescon2Sprite.empty()) c["moreGamescon2Sprite"] = r.moreGamescon2Sprite;
    return c;
}

json Vec(const engine::Vec3& v) {
    return json::array({v.x, v.y, v.z});
}

// The camera that draws: the enabled one with the highest depth.
const engine::Camera* ViewingCamera(const engine::World& world) {
    // Stays null when no camera is active and enabled, which the caller has to check.
    const engine::Camera* viewing = nullptr;
    for (const engine::Component* c : world.components()) {
        if (const auto* cam = dynamic_cast<const engine::Camera*>(c)) {
            // The comparison is strict, so the first of several cameras at the same depth wins:
            // with depths 0, 1 and 1 in component order, the second camera is returned.
            if (cam->isActiveAndEnabled() && (!viewing || cam->depth > viewing->depth))
                viewing = cam;
        }
    }
    return viewing;
}

}  // namespace

// The ad manager's fields and flags that its behaviour names, and the shared ad counters.
json AdState(const game::AdScript& a) {
    // Combines fields of this one instance with static ones from several classes; the static ones
    // do not depend on which instance is passed. The interstitial and rewarded video objects are
    // reduced to whether they exist, since a pointer would mean nothing in a dump.
    return {
        {"isTestingIds", a.isTestingIds},
        {"adNetAID", a.adNetAID},
        {"adNetARewardedID", a.adNetARewardedID},
        {"adNetBID", a.adNetBID},
        {"adNetCID", a.adNetCID},
        {"adNetBVideoAd", a.adNetBVideoAd},
        {"adNetBRewardedVideoAd", a.adNetBRewardedVideoAd},
        {"AdtoAdDelay", a.AdtoAdDelay},
        {"adNetATimer", a.adNetATimer},
        {"istimerShowAd", a.istimerShowAd},
        {"showAdFrom_Index", a.showAdFrom_Index},
        {"requestOnlyOneTime", a.requestOnlyOneTime},
        {"adNetARewardedAdRequested", a.adNetARewardedAdRequested},
        {"isAdNetBInitialized", a.isAdNetBInitialized},
        {"interstitial", a.interstitial != nullptr},
        {"rewardBasedVideo", a.rewardBasedVideo != nullptr},
        {"isAdNetAInterstitialAdLoaded", game::AdScript::isAdNetAInterstitialAdLoaded},
        {"isAdNetCAdLoaded", game::AdScript::isAdNetCAdLoaded},
        {"shownAdNetCAlterToAdNetB", game::AdScript::shownAdNetCAlterToAdNetB},
        {"videoAwaitingReward", a.videoAwaitingReward},
        {"videosPaid", game::AdScript::videosPaid},
        {"missingOrderEntries", game::AdScript::missingOrderEntries},
        {"eventsOffMainThread", game::AdScript::eventsOffMainThread},
        {"freeCoins", game::UIInputHandler::freeCoins},
        {"isResume", game::GameController::isResume},
        {"showAdFromIndex", game::GameEnumsData::showAdFromIndex},
        {"adsOrder", game::GameEnumsData::adsOrder},
        {"rewardedAdsOrder", game::GameEnumsData::rewardedAdsOrder},
        {"internalAdsOrder", game::GameEnumsData::internalAdsOrder},
        {"internalAdIndex", game::InternalAdHandler::internalAdIndex},
    };
}

json DumpState(Session& session) {
    engine::World& world = session.world();
    const engine::TimeState& t = world.time();
    // These keys are present in every dump; "scene" is an empty string when no scene is active.
    // Reading the preferences may be the first use of the store, in which case a store still being
    // made in the background is waited for here.
    json state = {
        {"t", t.gameTime},
        {"realTime", t.realTime},
        {"frame", t.frame},
        {"scene", world.activeScene() ? world.activeScene()->name() : ""},
        {"timeScale", t.timeScale},
        {"objects", Objects(world)},
        {"prefs", Prefs(session.store())},
    };
    // The instance is null while no car exists, as in a menu scene. The camera is written inside
    // this branch, so a dump without "player" has no "camera" either.
    if (game::CharacterController* car = game::CharacterController::_instance.get()) {
        state["player"] = {{"position", Vec(car->transform().position())},
                           {"charSpeed", car->charSpeed},
                           {"moveOffSet", car->moveOffSet},
                           {"tunnelAngle", car->tunnelAngle}};
        // A car without a viewing camera still gives "player"; only "camera" is left out.
        if (const engine::Camera* camera = ViewingCamera(world))
            state["camera"] = {{"position", Vec(camera->transform().position())}};
    }
    // Starting from json::array() matters for this list and those below: a default-made json value
    // would print as null instead of [] when nothing is added.
    json events = json::array();
    for (const auto& e : session.analytics().sent()) {
        events.push_back({{"t", e.t},
                          {"status", services::StatusName(e.status)},
                          {"names", e.names},
                          {"score", e.score}});
    }
    state["events"] = std::move(events);
    json toasts = json::array();
    // Toasts are read from a static list and not through the session, unlike the analytics events
    // above.
    for (const services::Toast& toast : services::Toasts::posted()) {
        toasts.push_back({{"t", toast.t}, {"text", toast.text}});
    }
    state["toasts"] = std::move(toasts);
    json sounds = json::array();
    for (const engine::PlayRecord& p : world.audio().plays()) {
        // Both clocks are recorded because they can drift apart, for instance when the time scale
        // is not 1.
        json s = {{"t", p.gameTime}, {"realTime", p.realTime}, {"clip", p.clip}};
        // A negative slot means the sound has none, so the key is left out; slot 0 is a real slot
        // and is written.
        if (p.slot >= 0) s["slot"] = p.slot;
        sounds.push_back(std::move(s));
    }
    state["sounds"] = std::move(sounds);
    // Present only while the engine sound object exists, independently of the player section.
    if (const game::EngineSound* engine = game::EngineSound::_instance.get()) {
        state["engineSound"] = {{"playing", engine->playing()},
                                {"volume", engine->volume()},
                                {"pitch", engine->pitch()},
                                {"speed", engine->speed()}};
    }
    json ads = json::array();
    for (const services::AdShown& a : session.ads().shown()) {
        // A record without a result belongs to an advert that has not ended. It is written as
        // "showing" so that it cannot be mistaken for a missing value.
        ads.push_back({{"t", a.t},
                       {"network", a.network},
                       {"kind", services::AdKindName(a.kind)},
                       {"placement", a.placement},
                       {"result", a.result.empty() ? "showing" : a.result}});
    }
    state["ads"] = std::move(ads);
    // "ads" lists what was shown and is always written, but "adState" needs a live ad manager.
    if (const game::AdScript* a = game::AdScript::_instance.get()) state["adState"] = AdState(*a);
    json calls = json::array();
    for (const services::AdCall& c : session.ads().calls()) {
        json call = {{"t", c.t}, {"network", c.network}, {"call", c.call}};
        if (!c.arg.empty()) call["arg"] = c.arg;
        // The test asks whether there is an answer, not what it says, so an answer of false is
        // still written.
        if (c.answer) call["answer"] = *c.answer;
        calls.push_back(std::move(call));
    }
    state["adCalls"] = std::move(calls);
    state["listenerVolume"] = world.audio().listenerVolume();

    // One clock serves all the dates below, so the current time, due times and delivery times can
    // be compared directly.
    const services::DeviceClock& clock = session.clock();
    state["clock"] = LocalDate(clock, clock.UtcNow());
    json pending = json::array();
    for (const services::Notification& n : session.notifications().pending())
        pending.push_back(NotificationJson(clock, n));
    state["notifications"] = std::move(pending);
    json delivered = json::array();
    for (const services::Delivered& d : session.notifications().delivered()) {
        // Starts from the same fields as a pending entry and adds the moment of delivery. "at" can
        // be later than "due", for example when the clock jumps ahead in one step and the
        // notification is noticed only at the next poll.
        json o = NotificationJson(clock, d.notification);
        o["at"] = LocalDate(clock, d.at);
        o["posted"] = d.posted;
        delivered.push_back(std::move(o));
    }
    state["delivered"] = std::move(delivered);
    json opened = json::array();
    for (const services::OpenedAddress& o : session.device().opened()) {
        opened.push_back({{"t", o.t}, {"url", o.url}});
    }
    state["opened"] = std::move(opened);
    json shared = json::array();
    for (const services::SharedText& sh : session.device().shared()) {
        shared.push_back({{"t", sh.t}, {"subject", sh.subject}, {"text", sh.text}});
    }
    state["shared"] = std::move(shared);
    // The reader object can exist before its document has been read. Waiting for documentRead
    // keeps its initial field values from passing for a received configuration.
    if (const game::BriskoXMLReader* reader = game::BriskoXMLReader::mee.get();
        reader && reader->documentRead) {
        state["config"] = Config(*reader);
    }
    // When the game asks to quit, the scenario runner prints one last dump, and this is true in
    // it.
    state["quit"] = session.device().quitRequested();
    return state;
}

std::string DumpJson(const nlohmann::json& state) {
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace app
