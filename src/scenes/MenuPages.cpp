/*
 * Connects the menu's finished element tree to the game components that run its pages. Each
 * binding function adds a component to its page, hands it the elements it works with, found by
 * name, and takes texts, colors and distances from the layout. Button handlers keep plain pointers
 * to those components and pages, so these must live as long as the buttons. "CarSelect" gets
 * handlers from both the garage and the level page, which together remember the vehicle and open
 * the levels.
 */
#include "scenes/MenuPages.h"

#include "ads/AdScript.h"
#include "frontend/GiftHandler.h"
#include "frontend/LevelSelection.h"
#include "frontend/Loading.h"
#include "frontend/Menu.h"
#include "frontend/SettingsPage.h"
#include "frontend/Upgrade.h"
#include "frontend/motion/ButtonAnimation.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Graphic.h"
#include "promo/CheckRateButton.h"
#include "scenes/PromoWidgets.h"
#include "scenes/UiMotions.h"
#include "scenes/content/LevelCatalog.h"

namespace scenes {

using engine::GameObject;
using game::AdScript;

namespace {

// An element below a page, by its path there: pages reuse names such as "totalCoinsText".
template <class T>
T* Below(const UiTree& ui, const std::string& page, const std::string& path) {
    // The search starts at the page, so equal names on other pages cannot be picked up by mistake.
    // A missing element and one without the wanted component end in the same error, which names
    // the page and path.
    GameObject* g = ui.Object(page)->FindChild(path);
    T* found = g ? g->GetComponent<T>() : nullptr;
    if (!found)
        throw ContentError(Content::Path("ui/menu.json").string() + ": " + page + " lacks \"" +
                           path + "\"");
    return found;
}

GameObject* LoadingPanel(const UiTree& ui, const std::string& panel, const std::string& text) {
    // The text is found by its name in the tree as a whole, not below the panel, so it needs a
    // name of its own.
    ui.Object(panel)->AddComponent<game::Loading>()->loadingtxt = ui.TextOf(text);
    return ui.Object(panel);
}

// The dispatcher is looked up at the moment of the click, so it may be created after the page is
// bound. Without one the click does nothing.
void OnAds(void (AdScript::*action)()) {
    if (AdScript* ads = AdScript::_instance.get()) (ads->*action)();
}

}  // namespace

void BindMenuPage(const UiTree& ui) {
    auto* menu = ui.Object("menuPage")->AddComponent<game::Menu>();
    menu->totalCoinsText = Below<engine::Text>(ui, "menuPage", "coinBar/totalCoinsText");
    menu->screenFader = ui.ImageOf("screenFader");
    // These buttons also pass through the dispatcher for its press effect.
    ui.ButtonOf("Rate")->AddOnClick([] { OnAds(&AdScript::RateApp); });
    ui.ButtonOf("Share")->AddOnClick([] { OnAds(&AdScript::Share); });
    ui.ButtonOf("FreeGift")->AddOnClick([] {
        // The popup is shown first and its panel slid in afterwards. If the dispatcher, popup or
        // handler is absent, the second step is skipped.
        OnAds(&AdScript::ShowFreeGiftPopUp);
        // The same button slides the popup's panel in, by the name its handler knows.
        if (AdScript* ads = AdScript::_instance.get(); ads && ads->freeGiftPopUp) {
            if (auto* gifts = ads->freeGiftPopUp->GetComponent<game::GiftHandler>())
                gifts->Gifts("FreeGiftBtn");
        }
    });
    ui.Object("Rate")->AddComponent<game::CheckRateButton>();
    BindMoreGamesIcons(ui.Object("menuIcons"), "ui/menu.json");
}

void BindGaragePage(const UiTree& ui, const Fields& layout,
                    const std::vector<GameObject*>& vehicles, const Fields& backdrop) {
    auto* garage = ui.Object("upgradePage")->AddComponent<game::Upgrade>();
    // Vehicles, prices and names are parallel lists that share one index. The caller must pass the
    // vehicles in catalog order, as the garage backdrop builds them.
    garage->myChar = vehicles;
    for (const VehicleDef& v : Catalog::vehicles()) {
        garage->charCostArray.push_back(v.price);
        garage->charNames.push_back(v.name);
    }
    garage->priceText = ui.TextOf("priceText");
    garage->carNameText = ui.TextOf("carNameText");
    // The labels start with the first vehicle, the one the backdrop leaves visible. This needs a
    // catalog that is not empty.
    garage->priceText->text = std::to_string(garage->charCostArray.front());
    garage->carNameText->text = garage->charNames.front();
    garage->nextBtn = ui.Object("NextCar");
    garage->previousBtn = ui.Object("PreviousCar");
    garage->buyBtn = ui.Object("CarBuy");
    garage->selectBtn = ui.Object("selectBtn");
    garage->totalCoinsText =
        Below<engine::Text>(ui, "upgradePage", "upgradeCoinBar/totalCoinsText");
    garage->animsStr = Names(backdrop.Object("garage"), "animsStr");
    // The panel gets its loading component here, and the garage keeps the panel's object.
    garage->loading = LoadingPanel(ui, "upgradeLoading", "upgradeLoadingText");
    garage->pricePanel = ui.ImageOf("pricePanel");
    garage->priceIcon = ui.Object("priceIcon");
    garage->priceState = ui.TextOf("priceState");
    const Fields pill = layout.Object("pricePill");
    garage->ownedText = pill.Text("owned");
    garage->selectedText = pill.Text("selected");
    // The colors fall back to the component's own defaults, while the two texts above are read
    // without a fallback.
    garage->refusedColor = pill.Colour("refusedColor", garage->refusedColor);
    garage->ownedColor = pill.Colour("ownedColor", garage->ownedColor);
    garage->selectedColor = pill.Colour("selectedColor", garage->selectedColor);
    ui.ButtonOf("Continue")->AddOnClick([garage] { garage->SelectClick(); });
    ui.ButtonOf("CarSelect")->AddOnClick([garage] { garage->RememberSelected(); });
}

void BindLevelSelectionPage(const UiTree& ui, const Fields& layout) {
    GameObject* page = ui.Object("levelSelectionPage");
    auto* levels = page->AddComponent<game::LevelSelection>();
    levels->levelsParent = ui.Object("levelsParent");
    levels->totalCoinText =
        Below<engine::Text>(ui, "levelSelectionPage", "levelCoinBar/totalCoinText");
    levels->loading = LoadingPanel(ui, "levelLoading", "levelLoadingText");

    // The strip slides to negative offsets, so the last offset divided by the width gives minus
    // the number of steps. A width of 1000 and a last offset of -4000 give 1 + 4 = 5 pages.
    constexpr int kPages =
        1 - game::LevelSelection::kLastPageOffset / game::LevelSelection::kPageWidth;
    // This is whole-number division, so the level count should divide evenly by the pages. With 25
    // levels and 4 pages it gives 6, and level 25 would land on a fifth page that the strip does
    // not reach.
    constexpr int perPage = Catalog::kLevelCount / kPages;
    const float spacing = layout.Object("levelStrip").Number("spacing");
    const Fields button = layout.Object("levelButton");
    for (int n = 1; n <= Catalog::kLevelCount; ++n) {
        GameObject* g = UiTree::BuildElement(button, levels->levelsParent);
        auto* image = g->GetComponent<engine::Image>();
        auto* b = g->GetComponent<engine::Button>();
        // The order of the children is part of the layout's contract: number text first, lock
        // overlay second. The count is tested before a child is fetched.
        if (!image || !b || g->childCount() < 2 || !g->GetChild(0)->GetComponent<engine::Text>()) {
            button.Fail(
                "children",
                "a level button needs an image, a button, a number text and a lock overlay");
        }
        g->name = "Level" + std::to_string(n);
        const int pageIndex = (n - 1) / perPage;
        // Columns are centered on the page. With 5 per page, level 7 has page index 1 and column 1
        // - 2 = -1, so it stands one spacing left of the second page's middle. An even number
        // gives half columns.
        const float column =
            static_cast<float>((n - 1) % perPage) - static_cast<float>(perPage - 1) / 2;
        g->transform.localPosition.x =
            static_cast<float>(pageIndex * game::LevelSelection::kPageWidth) + column * spacing;
        g->GetChild(0)->GetComponent<engine::Text>()->text = std::to_string(n);
        // n is captured by value, so each button keeps its own level number after the loop moves
        // on.
        b->AddOnClick([levels, n] { levels->SelectLevel(n); });
        // While the level is locked its overlay takes the taps and makes the same choice, which
        // only clicks; for the player it is that level's button, so it carries its name.
        GameObject* lock = g->GetChild(1);
        lock->name = g->name;
        auto* lockButton = lock->GetComponent<engine::Button>();
        if (!lockButton) button.Fail("children", "a level's lock overlay must be a button");
        lockButton->AddOnClick([levels, n] { levels->SelectLevel(n); });
        // Unlike the text and the lock, the mark is found by name, so its place among the children
        // is free.
        GameObject* done = g->FindChild("levelDone");
        if (!done) button.Fail("children", "a level button needs its \"levelDone\" mark");
        g->AddComponent<game::ButtonAnimation>();
        // Both lists grow once per level, so index n - 1 in either belongs to level n.
        levels->levels.push_back(image);
        levels->doneMarks.push_back(done);
    }
    ui.ButtonOf("NextPage")->AddOnClick([levels] { levels->NextClick(); });
    ui.ButtonOf("PreviousPage")->AddOnClick([levels] { levels->PreviousClick(); });
    // The button that leads here shows the page; the garage hides it when "BackBtn" opens it.
    ui.ButtonOf("CarSelect")->AddOnClick([page] { page->SetActive(true); });
}

void BindSettingsPage(const UiTree& ui, const Fields& layout) {
    auto* settings = ui.Object("settingsPages")->AddComponent<game::SettingsPage>();
    settings->dot = ui.Object("dot");
    settings->patch = ui.ImageOf("patch");
    settings->soundText = ui.TextOf("soundText");
    settings->coinsText = ui.TextOf("coinsText");
    const Fields sw = layout.Object("soundSwitch");
    // One position and one pair of colors are stored, although the page has two switches. Values
    // missing from the layout leave the component's defaults.
    settings->onPos = sw.Number("onPos", settings->onPos);
    settings->onColor = sw.Colour("onColor", settings->onColor);
    settings->offColor = sw.Colour("offColor", settings->offColor);
    // The second switch has the same three parts as the first: dot, patch and text.
    settings->motionDot = ui.Object("motionDot");
    settings->motionPatch = ui.ImageOf("motionPatch");
    settings->motionText = ui.TextOf("motionText");
    ui.ButtonOf("ToggleReducedMotion")->AddOnClick([settings] { settings->ToggleReducedMotion(); });
}

}  // namespace scenes
