/*
 * Parses XML with pugixml and converts attribute texts into strings, numbers and lists joined by
 * underscores. Load has to succeed before the readers can find anything, because lookups start at
 * root_. A typed read takes its text from Present, which logs an absent attribute, and passes it
 * to a parse function; Refuse logs text that does not convert. Conversion goes to a local first,
 * so a field changes only once the whole value has been accepted.
 */
#include "promo/ConfigDocument.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

constexpr const char* kRoot = "BriskoGames";

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view Trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// from_chars takes no leading '+'; a sign followed by another sign stays refused.
std::string_view WithoutPlus(std::string_view s) {
    // "+5" becomes "5" and "+.5" becomes ".5", while "+-5" keeps its plus and is then refused by
    // from_chars.
    if (s.size() > 1 && s.front() == '+' && (Digit(s[1]) || s[1] == '.')) s.remove_prefix(1);
    return s;
}

std::optional<int> Integer(std::string_view s) {
    s = WithoutPlus(s);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it cannot use, so the end is compared as well:
    // "12abc" stops after 12 and is refused. 2147483648 is refused through ec as out of range.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<float> Number(std::string_view s) {
    s = WithoutPlus(s);
    float value = 0;
    // The fixed format takes no exponent: "1e5" stops at the "e" and fails the end check below.
    // from_chars does accept "inf" and "nan", hence the isfinite test.
    const auto [end, ec] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Splits at each underscore and converts piece by piece. An empty piece does not convert, so "",
// "1_" and "1__2" are all refused and a returned list has at least one entry. Pieces are not
// trimmed, so "1_ 2" is refused too.
template <class T, class Convert>
std::optional<std::vector<T>> List(std::string_view text, Convert convert) {
    std::vector<T> out;
    for (;;) {
        const std::size_t cut = text.find('_');
        const std::optional<T> piece = convert(text.substr(0, cut));
        if (!piece) return std::nullopt;
        out.push_back(*piece);
        // No further underscore means the piece just added was the last; substr with npos had
        // taken all the remaining text.
        if (cut == std::string_view::npos) return out;
        text.remove_prefix(cut + 1);
    }
}

}  // namespace

std::optional<int> ParseConfigInteger(std::string_view text) {
    return Integer(Trimmed(text));
}

std::optional<float> ParseConfigNumber(std::string_view text) {
    return Number(Trimmed(text));
}

std::optional<std::vector<float>> ParseNumberList(std::string_view text) {
    return List<float>(Trimmed(text), Number);
}

std::optional<std::vector<int>> ParseIntegerList(std::string_view text) {
    return List<int>(Trimmed(text), Integer);
}

bool ConfigDocument::Load(std::string_view text, std::string& error) {
    // Cleared first because load_buffer discards the old tree. After a failed Load the null node
    // makes lookups find nothing instead of reaching freed nodes.
    root_ = pugi::xml_node();
    const pugi::xml_parse_result parsed =
        doc_.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
        error = std::string("not a readable XML document (") + parsed.description() + " at byte " +
                std::to_string(parsed.offset) + ")";
        return false;
    }
    const pugi::xml_node root = doc_.document_element();
    if (std::string_view(root.name()) != kRoot) {
        error = std::string("the root element is \"") + root.name() + "\", not \"" + kRoot + "\"";
        return false;
    }
    root_ = root;
    return true;
}

std::optional<std::string> ConfigDocument::Attribute(const char* element,
                                                     const char* attribute) const {
    // pugixml returns null handles for a missing child or attribute and accepts calls on them, so
    // one test at the end covers both cases.
    const pugi::xml_attribute a = root_.child(element).attribute(attribute);
    if (!a) return std::nullopt;
    return std::string(a.value());
}

std::optional<std::string> ConfigDocument::Present(const char* element,
                                                   const char* attribute) const {
    std::optional<std::string> value = Attribute(element, attribute);
    if (!value)
        std::fprintf(stderr, "configuration: %s/%s/@%s is missing; keeping the earlier value\n",
                     kRoot, element, attribute);
    return value;
}

void ConfigDocument::Refuse(const char* element, const char* attribute, const std::string& value,
                            const char* form) {
    // At most 60 bytes of the value are printed, which keeps a long junk value from flooding the
    // log.
    std::fprintf(stderr,
                 "configuration: %s/%s/@%s \"%.60s\" is not %s; keeping the earlier value\n", kRoot,
                 element, attribute, value.c_str(), form);
}

void ConfigDocument::ReadText(const char* element, const char* attribute,
                              std::string& field) const {
    // An attribute that is present but empty counts as a value, so it replaces the field with
    // empty text.
    if (std::optional<std::string> v = Present(element, attribute)) field = std::move(*v);
}

void ConfigDocument::ReadInteger(const char* element, const char* attribute, int& field) const {
    const std::optional<std::string> v = Present(element, attribute);
    if (!v) return;
    if (const std::optional<int> n = ParseConfigInteger(*v)) {
        field = *n;
    } else {
        Refuse(element, attribute, *v, "a 32-bit integer");
    }
}

void ConfigDocument::ReadNumber(const char* element, const char* attribute, float& field) const {
    const std::optional<std::string> v = Present(element, attribute);
    if (!v) return;
    if (const std::optional<float> n = ParseConfigNumber(*v)) {
        field = *n;
    } else {
        Refuse(element, attribute, *v, "a finite number");
    }
}

void ConfigDocument::ReadNumberList(const char* element, const char* attribute, std::string& text,
                                    std::vector<float>& list) const {
    const std::optional<std::string> v = Present(element, attribute);
    if (!v) return;
    if (std::optional<std::vector<float>> l = ParseNumberList(*v)) {
        // Text and list are assigned only after every piece has converted, so they always describe
        // the same value: "1_x" leaves both untouched.
        text = *v;
        list = std::move(*l);
    } else {
        Refuse(element, attribute, *v, "a list of numbers joined by \"_\"");
    }
}

void ConfigDocument::ReadIntegerList(const char* element, const char* attribute, std::string& text,
                                     std::vector<int>& list) const {
    const std::optional<std::string> v = Present(element, attribute);
    if (!v) return;
    if (std::optional<std::vector<int>> l = ParseIntegerList(*v)) {
        text = *v;
        list = std::move(*l);
    } else {
        Refuse(element, attribute, *v, "a list of integers joined by \"_\"");
    }
}

}  // namespace game
