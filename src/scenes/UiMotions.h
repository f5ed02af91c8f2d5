#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Easing.h"
#include "scenes/UiBuilder.h"

namespace scenes {

// Puts the motion helpers on a canvas's elements as its layout's "motions" list says: each
// entry names a helper ("kind"), the element it sits on ("on") and its settings; the elements
// a helper moves are given by name.
void AddMotions(const UiTree& ui, const nlohmann::json& layout, const std::string& file);

// A layout field naming an easing curve ("easeOutBack"); absent gives the fallback.
engine::Ease EaseOf(const Fields& f, const char* key, engine::Ease fallback);
// A layout field that lists names (elements, clips, triggers); absent is an empty list.
std::vector<std::string> Names(const Fields& f, const char* key);

}  // namespace scenes
