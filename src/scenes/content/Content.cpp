#include "scenes/content/Content.h"

#include <fstream>
#include <iterator>

#include "art/Art.h"

namespace scenes {

using nlohmann::json;

json Content::LoadJson(const std::string& relative) {
    const std::filesystem::path file = Path(relative);
    std::ifstream in(file);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseJson(text, file.string());
}

json Content::ParseJson(std::string_view text, const std::string& file) {
    auto depthCap = [&file](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start ||
             event == json::parse_event_t::array_start) &&
            depth >= kMaxDepth) {
            throw ContentError(file + ": nested deeper than " + std::to_string(kMaxDepth) +
                               " levels");
        }
        return true;
    };
    try {
        return json::parse(text.begin(), text.end(), depthCap);
    } catch (const json::exception& e) {
        throw ContentError(file + ": not valid JSON (" + e.what() + ")");
    }
}

const json& Fields::Get(const char* key) const {
    if (!j_.is_object() || !j_.contains(key)) Fail(key, "is missing");
    return j_.at(key);
}

void Fields::Fail(const char* key, const std::string& what) const {
    throw ContentError(where_ + "." + key + ": " + what);
}

float Fields::Number(const char* key) const {
    const json& v = Get(key);
    if (!v.is_number()) Fail(key, "must be a number");
    return v.get<float>();
}

float Fields::Number(const char* key, float fallback) const {
    return Has(key) ? Number(key) : fallback;
}

int Fields::Integer(const char* key, int fallback) const {
    if (!Has(key)) return fallback;
    const json& v = Get(key);
    if (!v.is_number_integer()) Fail(key, "must be a whole number");
    return v.get<int>();
}

bool Fields::Flag(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    const json& v = Get(key);
    if (!v.is_boolean()) Fail(key, "must be true or false");
    return v.get<bool>();
}

std::string Fields::Text(const char* key) const {
    const json& v = Get(key);
    if (!v.is_string()) Fail(key, "must be a text");
    return v.get<std::string>();
}

std::string Fields::Text(const char* key, const std::string& fallback) const {
    return Has(key) ? Text(key) : fallback;
}

engine::Vec2 Fields::Pair(const char* key, engine::Vec2 fallback) const {
    if (!Has(key)) return fallback;
    const json& v = Get(key);
    if (v.is_number()) return engine::Vec2(v.get<float>());
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        Fail(key, "must be two numbers");
    }
    return {v[0].get<float>(), v[1].get<float>()};
}

engine::Vec3 Fields::Triple(const char* key, engine::Vec3 fallback) const {
    if (!Has(key)) return fallback;
    const json& v = Get(key);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number()) {
        Fail(key, "must be three numbers");
    }
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

engine::Color Fields::Colour(const char* key, engine::Color fallback) const {
    if (!Has(key)) return fallback;
    const std::string hex = Text(key);
    const engine::Color bad{-1, -1, -1, -1};
    const engine::Color c = art::ParseColor(hex, bad);
    if (c == bad) Fail(key, "must be a colour like \"#rrggbb\" or \"#rrggbbaa\"");
    return c;
}

const json& Fields::Raw(const char* key) const {
    return Get(key);
}

void Fields::OnlyKeys(std::initializer_list<const char*> known) const {
    if (!j_.is_object()) throw ContentError(where_ + ": must be an object");
    for (const auto& [key, value] : j_.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) throw ContentError(where_ + "." + key + ": is not a known field here");
    }
}

Fields Fields::Object(const char* key) const {
    const json& v = Get(key);
    if (!v.is_object()) Fail(key, "must be an object");
    return Fields(v, where_ + "." + key);
}

std::vector<Fields> Fields::List(const char* key) const {
    std::vector<Fields> items;
    if (!Has(key)) return items;
    const json& v = Get(key);
    if (!v.is_array()) Fail(key, "must be a list");
    for (std::size_t i = 0; i < v.size(); ++i) {
        items.emplace_back(v[i], where_ + "." + key + "[" + std::to_string(i) + "]");
    }
    return items;
}

}  // namespace scenes
