#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "scenes/UiBuilder.h"
#include "scenes/content/Content.h"

namespace scenes {

// Each page of the menu layout gets its component, wired to the page's own elements.
void BindMenuPage(const UiTree& ui);
void BindGaragePage(const UiTree& ui, const Fields& layout,
                    const std::vector<engine::GameObject*>& vehicles, const Fields& backdrop);
void BindLevelSelectionPage(const UiTree& ui, const Fields& layout);
void BindSettingsPage(const UiTree& ui, const Fields& layout);

}  // namespace scenes
