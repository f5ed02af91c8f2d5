#include "scenes/StartupScene.h"

#include "ads/AdScript.h"
#include "ads/ToastView.h"
#include "frontend/Loading.h"
#include "frontend/Notify.h"
#include "frontend/TimeMaster.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiMotions.h"
#include "scenes/content/Content.h"

namespace scenes {

using engine::GameObject;

void StartupScene::Build(engine::Scene&) {
    GameObject* root = GameObject::Create("AdScript");
    engine::World::Current().DontDestroyOnLoad(root);

    const std::string file = "ui/startup.json";
    UiTree ui(file, root);
    auto* ads = root->AddComponent<game::AdScript>();
    ads->loadingPage = ui.Object("loadingPage");
    ui.Object("loadingPage")->AddComponent<game::Loading>()->loadingtxt = ui.TextOf("loadingText");

    auto* toasts = root->AddComponent<game::ToastView>();
    toasts->panel = ui.Object("toast");
    toasts->toastText = ui.TextOf("toastText");
    AddMotions(ui, Content::LoadJson(file), file);

    root->AddComponent<game::TimeMaster>();
    const nlohmann::json texts = Content::LoadJson("notify.json");
    const Fields f(texts, "notify.json");
    f.OnlyKeys({"pauseNotificationContent", "content"});
    auto* notify = root->AddComponent<game::Notify>();
    notify->pauseNotificationContent = f.Text("pauseNotificationContent");
    for (const Fields& line : f.List("content")) {
        if (!line.doc().is_string()) throw ContentError("notify.json: content holds a non-text");
        notify->content.push_back(line.doc().get<std::string>());
    }
}

}  // namespace scenes
