/*
 * Attaches animation components to interface elements as the layout's "motions" list describes.
 * AddMotions looks up each entry's "kind" in a table and calls the matching function once per
 * element named under "on", which adds the component and copies its settings. Most settings fall
 * back to the component's own value, so leaving out a key keeps the default of its class. EaseOf
 * and Names are also used by the menu scene for its own lists and easing.
 */
#include "scenes/UiMotions.h"

#include <algorithm>

#include "frontend/motion/ButtonAnimation.h"
#include "frontend/motion/CrossFade.h"
#include "frontend/motion/LoopTweens.h"
#include "frontend/motion/MoveUI.h"
#include "frontend/motion/ScaleMe.h"
#include "frontend/motion/UIBase.h"

namespace scenes {

using engine::GameObject;

namespace {

// Keeps the order of the list. A missing key gives an empty result, while a name the tree lacks
// throws in Object.
std::vector<GameObject*> Elements(const UiTree& ui, const Fields& f, const char* key) {
    std::vector<GameObject*> found;
    for (const std::string& name : Names(f, key)) found.push_back(ui.Object(name));
    return found;
}

// Durations and delays of the motions.
constexpr Fields::Range kSeconds{0, 3600};

void AddMoveUI(GameObject* on, const UiTree& ui, const Fields& f) {
    auto* m = on->AddComponent<game::MoveUI>();
    const std::string axis = f.Text("axis", "x");
    // Checked before the conversion below, which would otherwise take anything but "x" for the Y
    // axis.
    if (axis != "x" && axis != "y") f.Fail("axis", "must be x or y");
    m->axis = axis == "x" ? game::MoveUI::MoveAxis::X : game::MoveUI::MoveAxis::Y;
    m->fromX = f.Integer("fromX", m->fromX);
    m->fromY = f.Integer("fromY", m->fromY);
    m->time = f.Number("time", m->time, kSeconds);
    m->button = Elements(ui, f, "elements");
    m->easetype = EaseOf(f, "ease", m->easetype);
}

void AddScaleMe(GameObject* on, const UiTree& ui, const Fields& f) {
    auto* m = on->AddComponent<game::ScaleMe>();
    m->buttons = Elements(ui, f, "elements");
    m->time = f.Number("time", m->time, kSeconds);
    m->delay = f.Number("delay", m->delay, kSeconds);
    m->buttonQueDelay = f.Number("queueDelay", m->buttonQueDelay, kSeconds);
    m->easetype = EaseOf(f, "ease", m->easetype);
}

void AddCrossFade(GameObject* on, const UiTree&, const Fields& f) {
    auto* m = on->AddComponent<game::CrossFade>();
    m->duration = f.Number("duration", m->duration, kSeconds);
    m->delayTime = f.Number("delayTime", m->delayTime, kSeconds);
    m->waitTime = f.Number("waitTime", m->waitTime, kSeconds);
    m->loop = f.Flag("loop", m->loop);
}

void AddPingPong(GameObject* on, const UiTree&, const Fields& f) {
    auto* m = on->AddComponent<game::PingPong>();
    m->X = f.Number("X", m->X);
    m->Y = f.Number("Y", m->Y);
    m->time = f.Number("time", m->time, kSeconds);
    m->effectType = EaseOf(f, "ease", m->effectType);
}

// Not the same as AddPingPong: the two components differ by one capital letter, and so do their
// keys, "x" and "y" here against "X" and "Y" there. Only this one reads "startAfter".
void AddPingpong(GameObject* on, const UiTree&, const Fields& f) {
    auto* m = on->AddComponent<game::Pingpong>();
    m->x = f.Number("x", m->x);
    m->y = f.Number("y", m->y);
    m->time = f.Number("time", m->time, kSeconds);
    m->startAfter = f.Number("startAfter", m->startAfter, kSeconds);
}

// Reads no settings; the unused parameters keep the signature that the table below requires.
void AddLoopMoveTween(GameObject* on, const UiTree&, const Fields&) {
    on->AddComponent<game::LoopMoveTween>();
}

void AddButtonAnimation(GameObject* on, const UiTree&, const Fields& f) {
    // Falls back to a fixed linear easing, not to the component's own value as the other functions
    // do.
    on->AddComponent<game::ButtonAnimation>()->effectType = EaseOf(f, "ease", engine::Ease::Linear);
}

void AddUIBase(GameObject* on, const UiTree& ui, const Fields& f) {
    auto* m = on->AddComponent<game::UIBase>();
    // Several keys differ from the fields they fill: "fade" goes to onlyFadeElements, "pulse" to
    // AnimElements and "grow" to scaleElements. An element named in two lists ends up in both.
    m->topElements = Elements(ui, f, "top");
    m->bottomElements = Elements(ui, f, "bottom");
    m->leftElements = Elements(ui, f, "left");
    m->rightElements = Elements(ui, f, "right");
    m->onlyFadeElements = Elements(ui, f, "fade");
    m->AnimElements = Elements(ui, f, "pulse");
    m->scaleElements = Elements(ui, f, "grow");
    m->distance = f.Number("distance", m->distance);
    m->time = f.Number("time", m->time, kSeconds);
    m->Delay = f.Number("delay", m->Delay, kSeconds);
    m->onlyFadeDelay = f.Number("fadeDelay", m->onlyFadeDelay, kSeconds);
    m->momentEaseIn = EaseOf(f, "easeIn", m->momentEaseIn);
    m->momentEaseOut = EaseOf(f, "easeOut", m->momentEaseOut);
    // The key and the field have unlike names: "moveTop" in the layout is what sets
    // needBtnOpenSound.
    m->needBtnOpenSound = f.Flag("moveTop", m->needBtnOpenSound);
    m->outDelay = f.Number("outDelay", m->outDelay, kSeconds);
    m->needFade = f.Flag("fadeIn", m->needFade);
    m->IsScaleAnim = f.Flag("pulseOn", m->IsScaleAnim);
}

using Adder = void (*)(GameObject*, const UiTree&, const Fields&);
// Names are compared exactly, capitals included, which is what separates "PingPong" from
// "Pingpong". A new motion needs a function with the Adder signature and a row here.
const std::pair<const char*, Adder> kKinds[] = {
    {"MoveUI", AddMoveUI},
    {"ScaleMe", AddScaleMe},
    {"CrossFade", AddCrossFade},
    {"PingPong", AddPingPong},
    {"Pingpong", AddPingpong},
    {"LoopMoveTween", AddLoopMoveTween},
    {"ButtonAnimation", AddButtonAnimation},
    {"UIBase", AddUIBase},
};

}  // namespace

engine::Ease EaseOf(const Fields& f, const char* key, engine::Ease fallback) {
    // The fallback covers only a missing key. A name that is present but unknown fails, so a
    // misspelling cannot pass for the default.
    if (!f.Has(key)) return fallback;
    const std::string name = f.Text(key);
    if (auto ease = engine::EaseFromName(name)) return *ease;
    f.Fail(key, "unknown easing \"" + name + "\"");
}

std::vector<std::string> Names(const Fields& f, const char* key) {
    std::vector<std::string> names;
    if (!f.Has(key)) return names;
    const nlohmann::json& list = f.Raw(key);
    if (!list.is_array()) f.Fail(key, "must be a list of names");
    // Tested before copying, so an oversized list is refused as a whole.
    if (list.size() > Fields::kMaxList) f.Fail(key, "has too many names");
    for (const nlohmann::json& n : list) {
        if (!n.is_string()) f.Fail(key, "must be a list of names");
        names.push_back(n.get<std::string>());
    }
    return names;
}

void AddMotions(const UiTree& ui, const nlohmann::json& layout, const std::string& file) {
    const Fields root(layout, file);
    for (const Fields& f : root.List("motions")) {
        const std::string kind = f.Text("kind");
        const auto it = std::find_if(std::begin(kKinds), std::end(kKinds),
                                     [&](const auto& k) { return kind == k.first; });
        if (it == std::end(kKinds)) f.Fail("kind", "unknown motion \"" + kind + "\"");
        // Each target gets a component of its own: two names under "on" and three under "elements"
        // make two components, each pointing to the same three elements. With no "on" the entry
        // adds nothing, and its other settings are not read.
        for (GameObject* on : Elements(ui, f, "on")) it->second(on, ui, f);
    }
}

}  // namespace scenes
