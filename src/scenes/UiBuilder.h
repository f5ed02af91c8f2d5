#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "scenes/content/Content.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace scenes {

// Builds a canvas and its elements from a layout file in content/ui/. Every element carries
// the name the layout gives it; lookups below fail loudly when the layout lacks a name the
// scene needs.
class UiTree {
  public:
    UiTree(const std::string& layoutFile, engine::GameObject* parent = nullptr);
    // From a layout already read; `layoutFile` (its path) names it in errors.
    UiTree(const nlohmann::json& doc, const std::string& layoutFile,
           engine::GameObject* parent = nullptr);

    engine::GameObject* root() const { return root_; }
    engine::GameObject* Object(const std::string& name) const;
    engine::Text* TextOf(const std::string& name) const;
    engine::Image* ImageOf(const std::string& name) const;
    engine::Button* ButtonOf(const std::string& name) const;

    // Builds one element (and its children) from a layout object, for templates.
    static engine::GameObject* BuildElement(const Fields& f, engine::GameObject* parent);

  private:
    std::string file_;
    engine::GameObject* root_ = nullptr;
};

}  // namespace scenes
