/*
 * Builds the free-gift popup from its layout file and wires a GiftHandler to it. The handler sits
 * on the popup's own object and gets its objects, texts and coin amounts before the buttons are
 * bound to it. The ads pointer must not be null, as the popup is stored there first and reached
 * through it.
 */
#include "scenes/FreeGiftPopup.h"

#include "ads/AdScript.h"
#include "frontend/GiftHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "scenes/UiBuilder.h"

namespace scenes {

void BuildFreeGiftPopUp(engine::GameObject* root, game::AdScript* ads) {
    const std::string file = "ui/freegift.json";
    UiTree ui(file, root);
    ads->freeGiftPopUp = ui.Object("freeGiftPopUp");
    auto* gifts = ads->freeGiftPopUp->AddComponent<game::GiftHandler>();
    gifts->popup = ui.Object("popup");
    gifts->fbLike = ui.Object("Like");
    gifts->share = ui.Object("Share");
    gifts->Subscribe = ui.Object("Subscribe");
    gifts->likeText = ui.TextOf("likeText");
    gifts->shareText = ui.TextOf("shareText");
    gifts->subscribeText = ui.TextOf("subscribeText");
    gifts->videoText = ui.TextOf("videoText");

    const nlohmann::json doc = Content::LoadJson(file);
    const Fields coins = Fields(doc, file).Object("gifts");
    coins.OnlyKeys({"fbLikeCoins", "fbShareCoins", "subscribeCoins"});
    gifts->fbLikeCoins = coins.Integer("fbLikeCoins", gifts->fbLikeCoins);
    gifts->fbShareCoins = coins.Integer("fbShareCoins", gifts->fbShareCoins);
    gifts->subscribeCoins = coins.Integer("subscribeCoins", gifts->subscribeCoins);

    // The names are string literals, which live as long as the program, so a callback may keep the
    // bare pointer after the loop ends. The handler is held as a bare pointer too and must still
    // exist when a button is clicked.
    for (const char* name : {"Like", "Share", "Subscribe", "ShareMenu", "WatchVideo", "CloseBtn"})
        ui.ButtonOf(name)->AddOnClick([gifts, name] { gifts->Gifts(name); });
}

}  // namespace scenes
