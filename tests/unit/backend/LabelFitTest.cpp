/*
 * Walks the game's scenes through their own buttons and measures the button labels with TextCache,
 * to catch text that would wrap or run out of its button. Each stop calls Misfits, which answers
 * one line of text per label that does not fit, so an empty list is a pass. The presses build on
 * each other, from menu to settings to garage to level, and cannot be reordered freely. The labels
 * count guards against a pass that measured nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/PageHandler.h"
#include "platform/backend/render/TextCache.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "unit/frontend/FrontendFixture.h"

namespace {

using engine::Rect;
using engine::TextAnchor;

// Room a label keeps from each side of its button, in canvas units.
constexpr float kInset = 8;

// Joins the names from the root down to `g`, so that a failure tells apart objects of the same
// name. `g` must not be null.
std::string PathOf(const engine::GameObject* g) {
    std::string path = g->name;
    for (const engine::GameObject* p = g->parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

// Left edge of a line of the given width once it is aligned in `rect`. In a rect at x 100 and 200
// wide, a line of 120 starts at 100, 180 or 140 for left, right or centre.
float LineStart(const Rect& rect, float width, TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return rect.x;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return rect.x + rect.width - width;
        default:
            return rect.x + (rect.width - width) / 2;
    }
}

// Every label of every button in the real scenes, measured with the font the window draws it
// in: on one line, and inside its button.
class LabelFit : public FrontendFixture {
  protected:
    // Changes the live scene by resetting scales, and adds to `labels` on each call without
    // clearing it.
    std::vector<std::string> Misfits() {
        // Pop-ins and press effects scale a layout for a moment; it is measured at rest.
        for (engine::Component* c : world->components()) {
            if (dynamic_cast<engine::RectTransform*>(c))
                c->gameObject()->transform.localScale = engine::Vec3(1.0f);
        }
        std::vector<std::string> misfits;
        // Starts after every layout has been reset, so no rectangle is read while another is still
        // scaled.
        for (engine::Component* c : world->components()) {
            auto* button = dynamic_cast<engine::Button*>(c);
            const auto* frame =
                button ? button->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
            if (!frame) continue;
            const Rect box = frame->CanvasRect();
            for (const engine::Text* label :
                 button->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
                // Empty labels and labels of spaces only draw nothing, so they are neither
                // measured nor counted.
                if (label->text.find_first_not_of(' ') == std::string::npos) continue;
                ++labels;
                const auto size = texts.LineSize(label->text, label->fontSize, label->bold);
                if (!size) {
                    // Reported as a misfit so that a machine without the font fails the test
                    // instead of passing it unmeasured.
                    misfits.push_back("no font to measure with");
                    return misfits;
                }
                const Rect r =
                    label->gameObject()->GetComponent<engine::RectTransform>()->CanvasRect();
                const float x0 = LineStart(r, size->x, label->alignment);
                // The width is checked against the label's own rect, rounded to a whole unit: a
                // rect of 99.6 takes a line of 100.
                const bool oneLine =
                    label->text.find('\n') == std::string::npos && size->x <= std::round(r.width);
                // The button's frame is a second limit, as a label's rect may reach past it. With
                // a button at x 100 and 200 wide, the text must stay within 108 to 292. In height
                // it only has to be no taller than the button.
                const bool inside = x0 >= box.x + kInset &&
                                    x0 + size->x <= box.x + box.width - kInset &&
                                    size->y <= box.height;
                if (oneLine && inside) continue;
                std::ostringstream m;
                m << PathOf(label->gameObject()) << " \"" << label->text << "\": " << size->x
                  << " wide, its rect " << r.width << ", its button " << box.width << " x "
                  << box.height;
                misfits.push_back(m.str());
            }
        }
        return misfits;
    }

    static std::string Lines(const std::vector<std::string>& list) {
        std::string all;
        for (const std::string& s : list) all += "\n  " + s;
        return all;
    }

    backend::TextCache texts;
    int labels = 0;
};

TEST_F(LabelFit, EveryButtonLabelFitsOnOneLineInEveryScene) {
    OpenMenu();
    // Misfits after `<<` runs only when the expectation fails, since GoogleTest skips the message
    // otherwise. A passing check therefore counts each label once.
    Seconds(2);
    // The menu scene with the start-up scene's popups, which stay loaded.
    EXPECT_TRUE(Misfits().empty()) << Lines(Misfits());
    const int menuLabels = labels;
    EXPECT_GT(menuLabels, 40);

    // The switches' other texts.
    PressAndWait("SettingsOpen");
    PressAndWait("Sound");
    Press("ToggleReducedMotion");
    Seconds(0.5);
    EXPECT_TRUE(Misfits().empty()) << Lines(Misfits());

    // The garage with an owned vehicle and with one for sale.
    PressAndWait("SettingsClose");
    PressAndWait("Play");
    PressAndWait("NextCar");
    EXPECT_TRUE(Misfits().empty()) << Lines(Misfits());

    PressAndWait("PreviousCar");
    PressAndWait("CarSelect");
    Press("Level1");
    Seconds(1);
    ASSERT_EQ(world->activeScene()->name(), "InGame");
    // Counts afresh, so that the lower bound below speaks for the level alone.
    labels = 0;
    EXPECT_TRUE(Misfits().empty()) << Lines(Misfits());
    EXPECT_GT(labels, 15);

    // The first level's captions, each on one line in the caption's place.
    const engine::Text* caption = nullptr;
    for (engine::Component* c : world->components()) {
        // An object has several components, and the cast gives null for those that are not a Text,
        // so the search goes on until it meets the right one.
        if (c->gameObject()->name == "helpText") caption = dynamic_cast<engine::Text*>(c);
        if (caption) break;
    }
    ASSERT_NE(caption, nullptr);
    const float room =
        caption->gameObject()->GetComponent<engine::RectTransform>()->CanvasRect().width;
    // The texts are measured here directly, in the caption's own size and weight, without waiting
    // for the level to show them.
    for (const char* line : {"Turn Right -->", "<-- Turn Left", "Avoid obstacles,Reach Finish."}) {
        const auto size = texts.LineSize(line, caption->fontSize, caption->bold);
        ASSERT_TRUE(size);
        EXPECT_LE(size->x, room) << line;
    }
}

}  // namespace
