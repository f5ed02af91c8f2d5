#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenes {

// Plain JSON text read into one list of values, each container followed by what it holds, with
// no allocation per value: the library's document for a level file costs several allocations for
// every field, all freed again once the level is checked. Takes only the plainest texts: strings
// of printable ASCII without escapes, and the numbers the quick reader (PlainJson.h) takes; for
// anything else Read gives nullopt and the caller reads the text as before. A value answers the
// questions `Fields` asks of the library's document, with the same answers.
class FlatJson {
    class Reader;

  public:
    class Value {
      public:
        bool is_object() const { return kind_ == Kind::kObject; }
        bool is_array() const { return kind_ == Kind::kArray; }
        bool is_string() const { return kind_ == Kind::kString; }
        bool is_boolean() const { return kind_ == Kind::kTrue || kind_ == Kind::kFalse; }
        bool is_number() const { return kind_ == Kind::kWhole || kind_ == Kind::kFraction; }
        bool is_number_integer() const { return kind_ == Kind::kWhole; }

        // As the library converts: get<double>, get<std::int64_t>, get<bool>, get<std::string>.
        template <class T>
        T get() const;

        // A list's length, and its items.
        std::size_t size() const { return count_; }
        const Value& operator[](std::size_t i) const;
        // An object's field by its name, the last one where a name is given twice (as the
        // library keeps it), or null; and each of its names, in the text's order.
        const Value* Find(std::string_view key) const;
        template <class F>
        void ForEachKey(F&& f) const {
            const Value* member = this + 1;
            for (std::uint32_t i = 0; i < count_; ++i) {
                f(member->text_);
                member = member + 1 + member[1].span_;
            }
        }
        // This value as the library's document.
        nlohmann::json ToJson() const;

      private:
        friend class FlatJson;
        friend class Reader;
        enum class Kind : std::uint8_t {
            kNull,
            kTrue,
            kFalse,
            kWhole,
            kFraction,
            kString,
            kArray,
            kObject
        };
        const Value* Next() const { return this + span_; }

        Kind kind_ = Kind::kNull;
        std::uint32_t count_ = 0;  // a container's items (an object's: its fields)
        std::uint32_t span_ = 1;   // this value and all it holds, an object's names included
        double number_ = 0;
        std::int64_t whole_ = 0;
        std::string_view text_;  // a string's characters, a number's, a container's whole text
    };

    static std::optional<FlatJson> Read(std::string_view text, int maxDepth);
    const Value& root() const { return values_.front(); }

  private:
    std::vector<Value> values_;
};

template <>
inline double FlatJson::Value::get<double>() const {
    return number_;
}
template <>
inline std::int64_t FlatJson::Value::get<std::int64_t>() const {
    return whole_;
}
template <>
inline bool FlatJson::Value::get<bool>() const {
    return kind_ == Kind::kTrue;
}
template <>
inline std::string FlatJson::Value::get<std::string>() const {
    return std::string(text_);
}

}  // namespace scenes
