#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace scenes {

// A fault in a shipped content file, naming the file and the field.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the game's content lives; set once by the app.
class Content {
  public:
    static void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
    static const std::filesystem::path& root() { return root_; }
    static std::filesystem::path Path(const std::string& relative) { return root_ / relative; }
    // Parses a JSON file under the content folder; ContentError on any fault.
    static nlohmann::json LoadJson(const std::string& relative);
    // The same for a file anywhere (the content folder may not be set yet).
    static nlohmann::json LoadJsonFile(const std::filesystem::path& file);
    // A file's text, with the same faults for a file that cannot be read.
    static std::string LoadText(const std::filesystem::path& file);
    // Parses JSON text that came from `file`; ContentError on any fault, including nesting
    // deeper than any content needs (a deep document would otherwise exhaust the stack in the
    // recursive copies and dumps that follow).
    static nlohmann::json ParseJson(std::string_view text, const std::string& file);
    static constexpr int kMaxDepth = 32;
    static constexpr std::size_t kMaxFileBytes = 1 << 20;  // the largest file today is 15 KB
    // A name that stays inside its content folder: letters, digits, '_', '-' and '.', not
    // starting with a '.'.
    static bool IsPlainName(std::string_view name);

  private:
    static inline std::filesystem::path root_ = "content";
};

// Numbers in content are finite and at most this far from 0 (content needs no more, and the
// float a number becomes stays exact enough to compute with); a field's range narrows that.
inline constexpr double kMaxContentNumber = 1e6;
struct NumberRange {
    double lo = -kMaxContentNumber, hi = kMaxContentNumber;
};

// Reads fields of one JSON object and names the file and field path in every error: of the
// library's document, or of a plain text read flat (FlatJson.h), with the same checks.
template <class Doc>
class BasicFields {
  public:
    BasicFields(const Doc& j, std::string where)
        : j_(j), where_(std::make_shared<const std::string>(std::move(where))) {}

    static constexpr double kMaxMagnitude = kMaxContentNumber;
    using Range = NumberRange;
    // Lists hold at most this many entries unless the caller says less.
    static constexpr std::size_t kMaxList = 10000;

    bool Has(const char* key) const { return Find(key) != nullptr; }
    float Number(const char* key, Range range = {}) const;
    float Number(const char* key, float fallback, Range range = {}) const;
    int Integer(const char* key, int fallback, int lo = -1000000, int hi = 1000000) const;
    bool Flag(const char* key, bool fallback) const;
    std::string Text(const char* key) const;
    std::string Text(const char* key, const std::string& fallback) const;
    engine::Vec2 Pair(const char* key, engine::Vec2 fallback) const;
    engine::Vec3 Triple(const char* key, engine::Vec3 fallback) const;
    engine::Color Colour(const char* key, engine::Color fallback) const;
    const Doc& Raw(const char* key) const;
    BasicFields Object(const char* key) const;
    // The elements of an array field (an absent field is an empty list).
    std::vector<BasicFields> List(const char* key, std::size_t max = kMaxList) const;
    [[noreturn]] void Fail(const char* key, const std::string& what) const;
    // Refuses any field not in the list, so that a misspelt or unknown entry is named rather
    // than silently left out.
    void OnlyKeys(std::initializer_list<const char*> known) const;
    // Where this field is, as a fault names it: the file, then the keys and indices to it.
    std::string where() const;
    const Doc& doc() const { return j_; }

  private:
    // The field's value, or null when it is absent (or this is no object).
    const Doc* Find(const char* key) const;
    const Doc& Get(const char* key) const;
    double Checked(const char* key, const Doc& v, Range range, const char* what) const;
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
    // An element of a list, named by the list's path and its index only when a fault needs the
    // name: a level lists a few hundred elements, which all share the one path.
    BasicFields(const Doc& j, std::shared_ptr<const std::string> list, std::size_t index)
        : j_(j), where_(std::move(list)), index_(index) {}
    const Doc& j_;
    std::shared_ptr<const std::string> where_;  // this field's path, or its list's
    std::size_t index_ = kNoIndex;
};

using Fields = BasicFields<nlohmann::json>;

}  // namespace scenes
