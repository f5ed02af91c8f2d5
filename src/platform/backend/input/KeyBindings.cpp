/*
 * Translates the player's named bindings into the map that InputMapper::SetKeyBindings takes.
 * Names are looked up in a fixed table and keys through SDL; what is not recognised is added to
 * the caller's list of problems, and reading goes on.
 */
#include "platform/backend/input/KeyBindings.h"

namespace backend {

namespace {

struct NamedAction {
    const char* name;
    Action action;
};

// An action missing from this table, such as PageBack or the focus moves, is refused as unknown.
constexpr NamedAction kBindable[] = {{"steer_left", Action::SteerLeft},
                                     {"steer_right", Action::SteerRight},
                                     {"pause", Action::Pause},
                                     {"submit", Action::Submit},
                                     {"back", Action::Back}};

}  // namespace

std::map<Action, std::vector<SDL_Scancode>> ReadKeyBindings(
    const std::map<std::string, std::vector<std::string>>& named,
    std::vector<std::string>& problems) {
    std::map<Action, std::vector<SDL_Scancode>> bindings;
    for (const auto& [name, keys] : named) {
        const NamedAction* found = nullptr;
        for (const NamedAction& a : kBindable)
            if (name == a.name) found = &a;
        if (!found) {
            problems.push_back("keys." + name + ": no such action");
            continue;
        }
        // This creates the entry even if no key turns out valid, hence the erase below:
        // InputMapper drops the default keys of an action that has an entry, even an empty one.
        std::vector<SDL_Scancode>& codes = bindings[found->action];
        for (const std::string& key : keys) {
            const SDL_Scancode code = SDL_GetScancodeFromName(key.c_str());
            if (code == SDL_SCANCODE_UNKNOWN)
                problems.push_back("keys." + name + ": no key is called \"" + key + "\"");
            else
                codes.push_back(code);
        }
        // An action whose keys are all unknown keeps its usual ones rather than none.
        if (codes.empty()) bindings.erase(found->action);
    }
    return bindings;
}

}  // namespace backend
