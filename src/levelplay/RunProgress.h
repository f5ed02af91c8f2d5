#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The HUD's progress bar: how far the vehicle has come from the start to the finish line, in
// whole percent, with the level's save points marked along it.
class RunProgress : public engine::Component {
  public:
    engine::Text* progressBar = nullptr;    // "0 %" ... "100 %"
    engine::Image* progressFill = nullptr;  // filled to the same share
    engine::GameObject* track = nullptr;    // the bar the marks sit on
    engine::Prefab saveMark;                // one mark a save point
    int percent = 0;

    static inline engine::Ref<RunProgress> _instance;

    void Awake() override { _instance = this; }
    void Start() override;
    void LateUpdate() override;

    // Percent text as the bar and the fail page show it.
    static std::string Format(int percent);

  private:
    float startZ_ = 0;
    float finishZ_ = 0;
};

}  // namespace game
