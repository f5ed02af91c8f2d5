/*
 * Keeps posted toasts in a process-wide list and passes each text to the presenter, if one is set;
 * Clear empties the list but leaves the presenter in place.
 */
#include "platform/services/device/Toasts.h"

namespace services {

namespace {
std::vector<Toast> gPosted;
std::function<void(const std::string&)> gPresenter;
}  // namespace

void Toasts::Post(double gameTime, const std::string& text) {
    gPosted.push_back(Toast{gameTime, text});
    if (gPresenter) gPresenter(text);
}

const std::vector<Toast>& Toasts::posted() {
    return gPosted;
}

void Toasts::SetPresenter(std::function<void(const std::string&)> presenter) {
    gPresenter = std::move(presenter);
}

void Toasts::Clear() {
    gPosted.clear();
}

}  // namespace services
