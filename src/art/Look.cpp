/*
 * Reads typed fields of a look from JSON, trying the given object first, then a section of the
 * default looks, then the caller's own value. The defaults are one shared document, replaced whole
 * by LoadDefaultLooks or SetDefaultLooks. A Look holds pointers into both documents, not copies,
 * so it must not outlive the given object or a change of the defaults.
 */
#include "art/Look.h"

#include <cmath>
#include <fstream>

#include "art/Art.h"

namespace art {

namespace {

// Made on first use, so it is ready even for a caller that runs during static initialisation.
nlohmann::json& MutableDefaults() {
    static nlohmann::json defaults = nlohmann::json::object();
    return defaults;
}

// Compares whole entries: for "box|ball" and "ball" it tests "box", drops four characters, then
// tests the rest. An empty list allows nothing.
bool HasChoice(std::string_view allowed, std::string_view value) {
    while (!allowed.empty()) {
        const std::size_t bar = allowed.find('|');
        if (allowed.substr(0, bar) == value) return true;
        if (bar == std::string_view::npos) break;
        allowed.remove_prefix(bar + 1);
    }
    return false;
}

}  // namespace

const nlohmann::json& DefaultLooks() {
    return MutableDefaults();
}

bool LoadDefaultLooks(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object either,
    // so the test below catches both. The old defaults stay in place on failure.
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (!parsed.is_object()) {
        if (error) *error = path + " is not a JSON object";
        return false;
    }
    MutableDefaults() = std::move(parsed);
    return true;
}

void SetDefaultLooks(nlohmann::json looks) {
    MutableDefaults() = std::move(looks);
}

Look::Look(const nlohmann::json& given, std::string_view section)
    : given_(given.is_object() ? &given : nullptr), defaults_(nullptr) {
    const nlohmann::json* node = &DefaultLooks();
    // Goes one level down for each part: "obstacles/gate" looks up "obstacles", then "gate" inside
    // it. A missing part makes `node` null and ends the walk without defaults.
    while (node && !section.empty()) {
        const std::size_t slash = section.find('/');
        node = Field(node->is_object() ? node : nullptr,
                     std::string(section.substr(0, slash)).c_str());
        section = slash == std::string_view::npos ? std::string_view{} : section.substr(slash + 1);
    }
    if (node && node->is_object()) defaults_ = node;
}

const nlohmann::json* Look::Field(const nlohmann::json* from, const char* key) const {
    if (!from) return nullptr;
    const auto it = from->find(key);
    return it == from->end() ? nullptr : &*it;
}

engine::Color Look::Color(const char* key, engine::Color builtin) const {
    for (const nlohmann::json* from : {given_, defaults_}) {
        const nlohmann::json* f = Field(from, key);
        if (!f || !f->is_string()) continue;
        // A colour that does not parse must not pass for a good one: try the next source.
        const engine::Color miss{-1, -1, -1, -1};
        const engine::Color c = ParseColor(f->get<std::string>(), miss);
        if (!(c == miss)) return c;
    }
    return builtin;
}

int Look::Int(const char* key, int builtin, int lo, int hi) const {
    for (const nlohmann::json* from : {given_, defaults_}) {
        const nlohmann::json* f = Field(from, key);
        if (!f || !f->is_number()) continue;
        const double v = f->get<double>();
        // The range is tested before rounding, so with `lo` 1 a value of 0.6 falls through instead
        // of becoming 1, while 2.6 gives 3.
        if (std::isfinite(v) && v >= lo && v <= hi) return static_cast<int>(std::lround(v));
    }
    return builtin;
}

bool Look::Bool(const char* key, bool builtin) const {
    for (const nlohmann::json* from : {given_, defaults_}) {
        const nlohmann::json* f = Field(from, key);
        if (f && f->is_boolean()) return f->get<bool>();
    }
    return builtin;
}

std::string Look::Choice(const char* key, std::string_view allowed, std::string builtin) const {
    for (const nlohmann::json* from : {given_, defaults_}) {
        const nlohmann::json* f = Field(from, key);
        if (f && f->is_string() && HasChoice(allowed, f->get_ref<const std::string&>())) {
            return f->get<std::string>();
        }
    }
    return builtin;
}

}  // namespace art
