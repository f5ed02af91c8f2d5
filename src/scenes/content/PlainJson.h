#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace scenes {

// Reads JSON text in one pass, several times faster than the library's parser, into the very
// document that parser makes. Takes only what it can read exactly as the library does; for
// anything else (a fault, a \u escape, a number beyond 64 bits or out of a double's range,
// nesting deeper than `maxDepth`) it gives nothing, and the library's parser reads the text and
// names the fault.
std::optional<nlohmann::json> ReadPlainJson(std::string_view text, int maxDepth);

// A number as the quick readers take it, in the grammar's form, from `p` (left past it), kept as
// the library keeps it: a whole number as a signed 64-bit one when it is negative, else
// unsigned, and anything with a fraction or exponent as a double. Nothing where the text is no
// number, or one out of range (a whole number past 64 bits, which the library reads as a
// double; a double that overflows or underflows): that is the library's to read.
struct PlainNumber {
    enum class Kind : std::uint8_t { kSigned, kUnsigned, kFraction };
    Kind kind = Kind::kFraction;
    std::int64_t whole = 0;           // kSigned
    std::uint64_t unsignedWhole = 0;  // kUnsigned
    double fraction = 0;              // kFraction
};
std::optional<PlainNumber> ReadPlainNumber(const char*& p, const char* end);

// The text both quick readers walk: white space, the literals and the numbers read alike.
class PlainJsonText {
  protected:
    explicit PlainJsonText(std::string_view text)
        : p_(text.data()), end_(text.data() + text.size()) {}

    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    const char* p_;
    const char* end_;
};

}  // namespace scenes
