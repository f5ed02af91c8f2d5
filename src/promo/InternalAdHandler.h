#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The in-house advert on `internalAdPopup`: a picture and a caption of one of the publisher's
// other games, chosen at random without repeats within a cycle or in the configured order.
// Tapping the picture opens that game's store page; the close button hides the popup.
class InternalAdHandler : public engine::Component {
  public:
    static inline engine::Ref<InternalAdHandler> instance;
    static InternalAdHandler* Instance();

    int currentGameIndex = -1;
    engine::Image* internalAd = nullptr;
    std::vector<std::string> internalAdSprites;
    static inline int internalAdIndex = 0;
    engine::Text* motivationalText = nullptr;
    std::vector<std::string> motivationsTextStr;
    engine::GameObject* closeBtn = nullptr;
    engine::GameObject* bg = nullptr;
    std::vector<int> showIndexList;
    int currentXmlIndex = 0;

    void Awake() override;
    void OnEnable() override;

    void ShowInternalAd();
    void ShowInternalAdFromXml();
    void AdClick();
    void CloseAd();

  private:
    bool ShowPicture(int index);
    engine::Vec3 popupScale_{1.0f}, closeScale_{1.0f};
};

}  // namespace game
