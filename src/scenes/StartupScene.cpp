/*
 * Builds the start-up canvas with its loading page, ad popups and prompts, all below one root
 * object that outlives the scene. The AdScript component is the hub: the popup builders look up
 * their elements, store pointers in it, add the popup's own component and connect the buttons to
 * that. Settings are copied in once both the hub and the XML reader exist, and the root is marked
 * to persist as the last step. LoadingColour stands apart: it reads the layout file directly,
 * creates no scene objects and answers with nothing where the build would throw.
 */
#include "scenes/StartupScene.h"

#include "ads/AdScript.h"
#include "ads/AdsetupDummyUI.h"
#include "ads/AdsetupMenu.h"
#include "ads/SessionStatsStart.h"
#include "ads/ToastView.h"
#include "art/Art.h"
#include "frontend/Loading.h"
#include "frontend/Notify.h"
#include "frontend/TimeMaster.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/services/Services.h"
#include "platform/services/settings/Settings.h"
#include "promo/BriskoXMLReader.h"
#include "promo/ExitPage.h"
#include "promo/InternalAdHandler.h"
#include "promo/MenuAdHandler.h"
#include "promo/MoreGamesPopUP.h"
#include "promo/PrivacyPolicy.h"
#include "promo/RatePopUp.h"
#include "promo/ShareApp.h"
#include "promo/SharePopUp.h"
#include "promo/ToastMessage.h"
#include "scenes/FreeGiftPopup.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiMotions.h"
#include "scenes/content/Content.h"

namespace scenes {

using engine::GameObject;

namespace {

const std::string kFile = "ui/startup.json";

// An element of one popup by its path below the popup: the prompts reuse names ("Bg").
GameObject* Below(GameObject* popup, const std::string& path) {
    GameObject* g = popup->FindChild(path);
    if (!g)
        throw ContentError(Content::Path(kFile).string() + ": " + popup->name + " lacks \"" + path +
                           "\"");
    return g;
}

// Never returns null: a missing element throws in Below, and an element without a button throws
// here with a message of its own.
engine::Button* ButtonBelow(GameObject* popup, const std::string& path) {
    auto* b = Below(popup, path)->GetComponent<engine::Button>();
    if (!b)
        throw ContentError(Content::Path(kFile).string() + ": " + popup->name + "/" + path +
                           " is not a button");
    return b;
}

// T is deduced from both the component and the operation, so the operation has to be declared in
// the component's own class; one inherited from a base would not compile. The click handler keeps
// a bare pointer, which works because the callers put the component on the popup that also holds
// the button.
template <class T>
void Bind(GameObject* popup, const std::string& button, T* component, void (T::*operation)()) {
    ButtonBelow(popup, button)->AddOnClick([component, operation] { (component->*operation)(); });
}

void BuildMenuAd(const UiTree& ui, game::AdScript* ads) {
    ads->MenuAd = ui.Object("MenuAd");
    ads->MenuAdImage = ui.ImageOf("MenuAdImage");
    auto* handler = ads->MenuAd->AddComponent<game::MenuAdHandler>();
    // Buttons are found by their path below the popup, so moving one out of menuAdPanel breaks the
    // build even if its name stays the same. The lookups through ui go by name alone.
    Bind(ads->MenuAd, "menuAdPanel/MenuAdImageClick", handler,
         &game::MenuAdHandler::MenuAdImageClick);
    Bind(ads->MenuAd, "menuAdPanel/CloseMenuAd", handler, &game::MenuAdHandler::CloseMenuAd);
}

void BuildExitPage(const UiTree& ui, game::AdScript* ads) {
    ads->exitPopUp = ui.Object("exitPopUp");
    ads->ExitAdImage = ui.ImageOf("ExitAdImage");
    auto* page = ads->exitPopUp->AddComponent<game::ExitPage>();
    // The first entry spells out std::pair and so fixes the element type for the rest. An
    // operation with another signature cannot join this list.
    for (auto [name, operation] : {std::pair{"Yes", &game::ExitPage::Yes},
                                   {"No", &game::ExitPage::No},
                                   {"RateUs", &game::ExitPage::RateUs},
                                   {"MoreGamesLink", &game::ExitPage::MoreGamesLink},
                                   {"ExitGameLink", &game::ExitPage::ExitGameLink}}) {
        Bind(ads->exitPopUp, std::string("exitPanel/") + name, page, operation);
    }
}

void BuildMoreGames(const UiTree& ui, game::AdScript* ads) {
    ads->moreGamesPopup = ui.Object("moreGamesPopup");
    ads->MoreGamesImg1 = ui.ImageOf("MoreGamesImg1");
    ads->MoreGamesImg2 = ui.ImageOf("MoreGamesImg2");
    auto* popup = ads->moreGamesPopup->AddComponent<game::MoreGamesPopUP>();
    // The same text serves twice: as the last part of the button's path and as the argument by
    // which the popup tells its buttons apart. Renaming a button in the layout therefore means
    // changing what OnButtonClick is given.
    for (const char* name : {"MoreGamesBtn1", "MoreGamesBtn2", "CloseBtn"}) {
        ButtonBelow(ads->moreGamesPopup, std::string("moreGamesPanel/") + name)
            ->AddOnClick([popup, name] { popup->OnButtonClick(name); });
    }
}

void BuildRatePrompt(const UiTree& ui, game::AdScript* ads) {
    GameObject* root = ads->ratePopup = ui.Object("ratePopup");
    auto* rate = root->AddComponent<game::RatePopUp>();
    rate->Bg = Below(root, "Bg");
    rate->popup = Below(root, "popup");
    rate->rateDescription = Below(root, "popup/rateDescription")->GetComponent<engine::Text>();
    // Below proves only that the element exists. Whether it carries a text is a separate question,
    // so it is checked before the pointer is used.
    if (!rate->rateDescription)
        throw ContentError(Content::Path(kFile).string() + ": rateDescription has no text");
    rate->tapToContinueBtn = Below(root, "popup/tapToContinueBtn");
    rate->rateBtn = Below(root, "popup/rateBtn");
    // Stars count from 1 in the layout and in StarClicked, but from 0 in the list: for n = 1 the
    // path is "popup/Star1", its "lit" child becomes stars[0], and a click reports 1. The last
    // star is stars[4] and reports 5.
    for (int n = 1; n <= 5; ++n) {
        const std::string star = "popup/Star" + std::to_string(n);
        rate->stars.push_back(Below(root, star + "/lit"));
        ButtonBelow(root, star)->AddOnClick([rate, n] { rate->StarClicked(n); });
    }
    Bind(root, "popup/rateBtn", rate, &game::RatePopUp::RateYes);
    Bind(root, "popup/tapToContinueBtn", rate, &game::RatePopUp::RateClose);
}

void BuildSharePrompt(const UiTree& ui, game::AdScript* ads) {
    GameObject* root = ads->sharePopup = ui.Object("sharePopup");
    auto* share = root->AddComponent<game::SharePopUp>();
    // "Bg" and "popup" also exist in the rating prompt, so these have to be looked up below this
    // root; a search by name through the whole tree would stop at whichever came first.
    share->Bg = Below(root, "Bg");
    share->popup = Below(root, "popup");
    share->shareDescription = Below(root, "popup/shareDescription")->GetComponent<engine::Text>();
    if (!share->shareDescription)
        throw ContentError(Content::Path(kFile).string() + ": shareDescription has no text");
    Bind(root, "popup/ShareYes", share, &game::SharePopUp::ShareYes);
    Bind(root, "popup/ShareClose", share, &game::SharePopUp::ShareClose);
}

void BuildPrivacyNotice(const UiTree& ui, game::AdScript* ads) {
    ads->privacyPopup = ui.Object("privacyPopup");
    auto* privacy = ads->privacyPopup->AddComponent<game::PrivacyPolicy>();
    Bind(ads->privacyPopup, "privacyPanel/CloseMe", privacy, &game::PrivacyPolicy::CloseMe);
    Bind(ads->privacyPopup, "privacyPanel/CloseApp", privacy, &game::PrivacyPolicy::CloseApp);
}

// The in-house advert popup, on a canvas of its own over the game, with the pictures and
// captions of the sister games from content/promo.
void BuildInternalAd(GameObject* root, game::AdScript* ads) {
    const std::string file = "ui/internalad.json";
    // This tree is only a means of lookup. It goes away when the function returns, while the
    // elements stay, held by the root object they were built under.
    UiTree ui(file, root);
    ads->internalAdPopup = ui.Object("internalAdPopup");
    auto* handler = ads->internalAdPopup->AddComponent<game::InternalAdHandler>();
    handler->internalAd = ui.ImageOf("internalAd");
    handler->motivationalText = ui.TextOf("motivationalText");
    handler->closeBtn = ui.Object("closeBtn");
    handler->bg = ui.Object("bg");
    const std::string adverts = "promo/internal_ads.json";
    const nlohmann::json doc = Content::LoadJson(adverts);
    const Fields f(doc, adverts);
    // Without an index in the file the value is -1, which is no position in the advert list.
    handler->currentGameIndex = f.Integer("currentGameIndex", -1);
    for (const Fields& a : f.List("adverts")) {
        a.OnlyKeys({"picture", "title", "caption"});
        // Picture and caption are added together, so the same index in both lists belongs to the
        // same advert. Adding to one list alone would shift the captions against the pictures.
        handler->internalAdSprites.push_back(a.Text("picture"));
        handler->motivationsTextStr.push_back(a.Text("caption"));
    }
    // Checked after the loop, so that the handler is not left without a picture to show.
    if (handler->internalAdSprites.empty()) f.Fail("adverts", "needs at least one advert");
    // The advert picture is itself the button, so the layout has to give "internalAd" both an
    // image and a button.
    ui.ButtonOf("internalAd")->AddOnClick([handler] { handler->AdClick(); });
    ui.ButtonOf("closeBtn")->AddOnClick([handler] { handler->CloseAd(); });
}

// The ad test panels: dummy pages that report as the real ones do, and single operations.
void BuildAdTest(GameObject* root, game::AdScript* ads) {
    UiTree adsCanvas("ui/adtest_ads.json", root);
    UiTree ui("ui/adtest.json", root);
    ads->debugTxt = ui.TextOf("debugTxt");
    auto* dummy = ui.root()->AddComponent<game::AdsetupDummyUI>();
    // No null check is needed, because the UiTree constructor puts a canvas on its root.
    dummy->AdsCanvas = adsCanvas.root()->GetComponent<engine::Canvas>();
    dummy->menu = ui.Object("menu");
    dummy->upgrade = ui.Object("upgrade");
    dummy->levelselection = ui.Object("levelselection");
    dummy->ingame = ui.Object("ingame");
    dummy->levelcomplete = ui.Object("levelcomplete");
    dummy->levelfail = ui.Object("levelfail");
    auto* menu = ui.root()->AddComponent<game::AdsetupMenu>();
    using D = game::AdsetupDummyUI;
    for (auto [name, op] : {std::pair{"OpenMenuPage", &D::OpenMenuPage},
                            {"OpenUpgradePage", &D::OpenUpgradePage},
                            {"OpenLevelSelectionPage", &D::OpenLevelSelectionPage},
                            {"OpenInGame", &D::OpenInGame},
                            {"ShowLevelCompletePage", &D::ShowLevelCompletePage},
                            {"ShowLevelFailPage", &D::ShowLevelFailPage},
                            {"RateClicked", &D::RateClicked}}) {
        // The operation is captured as op = op because a structured binding cannot be captured by
        // its plain name before C++20.
        ui.ButtonOf(name)->AddOnClick([dummy, op = op] { (dummy->*op)(); });
    }
    using M = game::AdsetupMenu;
    // A table of its own, since pointers to members of another class have a different type and
    // cannot share the list above.
    for (auto [name, op] : {std::pair{"RequestAdNetAInterstial", &M::RequestAdNetAInterstial},
                            {"ShowAdNetAInterstial", &M::ShowAdNetAInterstial},
                            {"ShowAdNetBAd", &M::ShowAdNetBAd},
                            {"ShowAdNetBRewardedAd", &M::ShowAdNetBRewardedAd},
                            {"LoadAdNetC", &M::LoadAdNetC},
                            {"ShowAdNetC", &M::ShowAdNetC},
                            {"InitializeAdNetCIds", &M::InitializeAdNetCIds},
                            {"ValidateAdNetCAd", &M::ValidateAdNetCAd},
                            {"ShowAdNetCRewardedVideo", &M::ShowAdNetCRewardedVideo}}) {
        ui.ButtonOf(name)->AddOnClick([menu, op = op] { (menu->*op)(); });
    }
}

// Copies the values once, while the scene is built, so a later change in the settings does not
// reach these components by this route. Both pointers must already be set.
void ApplySettings(game::AdScript* ads, game::BriskoXMLReader* reader) {
    const services::Settings& s = services::Services::settings();
    ads->isTestingIds = s.isTestingIds;
    ads->adNetAID = s.adNetAID;
    ads->adNetARewardedID = s.adNetARewardedID;
    ads->adNetBID = s.adNetBID;
    ads->adNetBVideoAd = s.adNetBVideoAd;
    ads->adNetBRewardedVideoAd = s.adNetBRewardedVideoAd;
    ads->adNetCID = s.adNetCID;
    ads->adNetATestID = s.adNetATestID;
    ads->adNetARewardedTestID = s.adNetARewardedTestID;
    ads->adNetBTestID = s.adNetBTestID;
    ads->AdtoAdDelay = s.AdtoAdDelay;
    ads->menuAdDelay = s.menuAdDelay;
    ads->videoRewardCoins = s.videoRewardCoins;
    reader->gameXmlName = s.gameXmlName;
    reader->XMLLink = s.XMLLink;
}

}  // namespace

void StartupScene::Build(engine::Scene&) {
    // Made first because the canvases are built as its children, which lets one call at the end
    // keep the whole group alive.
    GameObject* root = GameObject::Create("AdScript");

    const nlohmann::json layout = Content::LoadJson(kFile);
    UiTree ui(layout, Content::Path(kFile).string(), root);
    auto* ads = root->AddComponent<game::AdScript>();
    ads->loadingPage = ui.Object("loadingPage");
    ui.Object("loadingPage")->AddComponent<game::Loading>()->loadingtxt = ui.TextOf("loadingText");
    BuildMenuAd(ui, ads);
    BuildExitPage(ui, ads);
    BuildMoreGames(ui, ads);
    BuildRatePrompt(ui, ads);
    BuildSharePrompt(ui, ads);
    BuildPrivacyNotice(ui, ads);
    BuildInternalAd(root, ads);
    BuildFreeGiftPopUp(root, ads);
    // The flag is read only at this point, so setting it after the scene has been built adds no
    // panels.
    if (adTest) BuildAdTest(root, ads);
    root->AddComponent<game::ShareApp>();
    root->AddComponent<game::ToastMessage>();
    root->AddComponent<game::SessionStatsStart>();

    auto* toasts = root->AddComponent<game::ToastView>();
    toasts->panel = ui.Object("toast");
    toasts->toastText = ui.TextOf("toastText");
    // Motions can name only elements of this tree. The internal advert and the test panels hang
    // below the root object in trees of their own, out of reach of its lookups.
    AddMotions(ui, layout, kFile);

    root->AddComponent<game::TimeMaster>();
    const nlohmann::json texts = Content::LoadJson("notify.json");
    const Fields f(texts, "notify.json");
    f.OnlyKeys({"pauseNotificationContent", "content"});
    auto* notify = root->AddComponent<game::Notify>();
    notify->pauseNotificationContent = f.Text("pauseNotificationContent");
    for (const Fields& line : f.List("content")) {
        // The entries are bare strings, not objects with keys, so the value is read straight from
        // the JSON. Without the check, get would throw the JSON library's own exception and not a
        // ContentError naming the file.
        if (!line.doc().is_string()) throw ContentError("notify.json: content holds a non-text");
        notify->content.push_back(line.doc().get<std::string>());
    }

    // The reader comes after the ad manager, whose creation it relies on.
    auto* reader = root->AddComponent<game::BriskoXMLReader>();
    ApplySettings(ads, reader);
    // Kept alive only once it is whole: kept-alive objects wake as soon as they are made.
    engine::World::Current().DontDestroyOnLoad(root);
}

// Works on plain JSON and not through Fields, whose failures throw, because a missing or odd value
// here must only mean "no colour". The folder comes from the argument, so the path is joined by
// hand.
std::optional<engine::Color> StartupScene::LoadingColour(const std::filesystem::path& content) {
    // A field of an object, or nothing.
    const auto field = [](const nlohmann::json& j, const char* key) -> const nlohmann::json* {
        if (!j.is_object()) return nullptr;
        const auto it = j.find(key);
        // Points into the document passed in, so the result is good only while that document
        // lives; layout below outlasts every use.
        return it == j.end() ? nullptr : &*it;
    };
    nlohmann::json layout;
    try {
        layout = Content::LoadJsonFile(content / kFile);
    } catch (const ContentError&) {
        return std::nullopt;
    }
    const nlohmann::json* children = field(layout, "children");
    if (!children || !children->is_array()) return std::nullopt;
    for (const nlohmann::json& child : *children) {
        const nlohmann::json* name = field(child, "name");
        // Only direct children of the canvas are looked at. A name that is not a string compares
        // unequal and is passed over.
        if (!name || *name != "loadingPage") continue;
        const nlohmann::json* image = field(child, "image");
        const nlohmann::json* colour = image ? field(*image, "color") : nullptr;
        // The first child named "loadingPage" decides: if it has no colour text the search ends
        // here, even if another child of that name follows.
        if (!colour || !colour->is_string()) return std::nullopt;
        // A marker outside the range of real colours, so that unreadable text can be told from a
        // genuine colour such as black or full transparency.
        const engine::Color none{-1, -1, -1, -1};
        const engine::Color c = art::ParseColor(colour->get<std::string>(), none);
        if (c == none) return std::nullopt;
        return c;
    }
    return std::nullopt;
}

}  // namespace scenes
