/*
 * Puts one component on the icon pair and connects its two buttons and pictures to it, throwing
 * when either is absent.
 */
#include "scenes/PromoWidgets.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Graphic.h"
#include "promo/MoreGamesIcon.h"
#include "scenes/content/Content.h"

namespace scenes {

void BindMoreGamesIcons(engine::GameObject* pair, const std::string& layoutFile) {
    auto* icons = pair->AddComponent<game::MoreGamesIcon>();
    for (const char* name : {"MoreGamesIcon1", "MoreGamesIcon2"}) {
        engine::GameObject* icon = pair->FindChild(name);
        auto* button = icon ? icon->GetComponent<engine::Button>() : nullptr;
        auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
        if (!button || !image)
            throw ContentError(Content::Path(layoutFile).string() + ": " + pair->name +
                               " needs a button with a picture named " + name);
        // Capturing the bare pointer is enough: it points to a string literal, which lives as long
        // as the program.
        button->AddOnClick([icons, name] { icons->OnButtonClick(name); });
        (icon->name == "MoreGamesIcon1" ? icons->mgIconImg_1 : icons->mgIconImg_2) = image;
    }
}

}  // namespace scenes
