#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The chat bubble's content: a quip and a picture.
class FunTexts : public engine::Component {
  public:
    engine::Text* msgTxt = nullptr;
    engine::Image* EmojiImg = nullptr;
    std::vector<std::string> msgStr;
    std::vector<std::string> emojisSprite;
    std::string failEmoji;
    int msgIndex = 0;
    int emojiIndex = 0;
};

// Pops the chat bubble up with a random quip now and then, and with a fail message on a crash.
class FunTextController : public engine::Component {
  public:
    engine::GameObject* chatBox = nullptr;
    float scaletime = 0.5f;
    FunTexts* funtext = nullptr;

    void Start() override;
    void FailText();

  private:
    void ShowText();
    void HideText();
    engine::Vec3 fullScale_{1.0f};
};

}  // namespace game
