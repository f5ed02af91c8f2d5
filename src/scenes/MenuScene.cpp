/*
 * Puts the menu scene together from two JSON documents, one for the interface and one for the
 * backdrops behind it. The backdrops are built first, because the garage page is handed the
 * vehicles standing in its backdrop. The page binders, the shared click dispatcher and the motions
 * then work on one element tree, and the page switcher receives its pointers at the end. An
 * element name missing from the layout throws and ends the build.
 */
#include "scenes/MenuScene.h"

#include "frontend/AudioClipManager.h"
#include "frontend/PageHandler.h"
#include "frontend/UIInputHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "scenes/MenuBackdrops.h"
#include "scenes/MenuPages.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiMotions.h"
#include "scenes/content/Clips.h"

namespace scenes {

using engine::GameObject;

namespace {

const std::string kLayout = "ui/menu.json";
const std::string kBackdrop = "ui/menu_backdrop.json";

void BuildSounds(const Fields& layout) {
    auto* table = GameObject::Create("AudioClipManager")->AddComponent<game::AudioClipManager>();
    for (const std::string& clip : Names(layout, "sounds")) {
        if (!Content::IsPlainName(clip))
            layout.Fail("sounds", "must name sounds in audio/, without a folder");
        table->Sounds.push_back(Clips::Get(clip));
    }
}

// Every button the layout lists goes through one dispatcher with its own name.
void BindDispatcher(const UiTree& ui, const Fields& layout) {
    // One handler on the canvas root serves the listed buttons and tells them apart by the string
    // it is given.
    auto* input = ui.root()->AddComponent<game::UIInputHandler>();
    input->effectType = EaseOf(layout, "dispatchEase", input->effectType);
    for (const std::string& name : Names(layout, "dispatch")) {
        // The name is captured by value, since the list it comes from is gone once the loop ends.
        ui.ButtonOf(name)->AddOnClick([input, name] { input->StringName(name); });
    }
}

}  // namespace

void MenuScene::Build(engine::Scene&) {
    const nlohmann::json layoutDoc = Content::LoadJson(kLayout);
    const nlohmann::json backdropDoc = Content::LoadJson(kBackdrop);
    const Fields layout(layoutDoc, Content::Path(kLayout).string());
    const Fields backdrop(backdropDoc, Content::Path(kBackdrop).string());

    BuildSounds(layout);
    GameObject* menuEnvironment = BuildMenuEnvironment(backdrop);
    const GarageBackdrop garage = BuildUpgradeEnvironment(backdrop);

    // Made from the document already read above, which AddMotions goes through again for its
    // "motions" list.
    UiTree ui(layoutDoc, Content::Path(kLayout).string());
    BindMenuPage(ui);
    BindGaragePage(ui, layout, garage.vehicles, backdrop);
    BindLevelSelectionPage(ui, layout);
    BindSettingsPage(ui, layout);
    BindDispatcher(ui, layout);
    AddMotions(ui, layoutDoc, kLayout);

    // Last, so that every page and backdrop exists when it opens the first one.
    auto* pages = GameObject::Create("PageHandler")->AddComponent<game::PageHandler>();
    pages->menuPage = ui.Object("menuPage");
    pages->upgradePage = ui.Object("upgradePage");
    pages->settingsPages = ui.Object("settingsPages");
    pages->levelSelectionPage = ui.Object("levelSelectionPage");
    pages->menuEnvironment = menuEnvironment;
    pages->upgradeEnvironment = garage.root;
}

}  // namespace scenes
