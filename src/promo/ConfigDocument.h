#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace game {

// The value forms of the remote configuration document. Each answers nothing for text that
// is not wholly of its form, so that a junk value never reaches a field.
//   integer: optionally signed decimal digits that fit 32 bits;
//   number: a finite decimal number with "." as the point, within float range;
//   list: pieces joined by "_", each of the list's form; one bad piece refuses the list.
// Spaces around a value (not inside a list) are allowed.
std::optional<int> ParseConfigInteger(std::string_view text);
std::optional<float> ParseConfigNumber(std::string_view text);
std::optional<std::vector<float>> ParseNumberList(std::string_view text);
std::optional<std::vector<int>> ParseIntegerList(std::string_view text);

// One configuration document: its values are attributes of the root's direct children, the
// first child of a name counting. Each Read leaves its field alone (and says so on the log)
// when the element or attribute is missing or its value does not convert.
class ConfigDocument {
  public:
    // False, with the reason, when the text is not XML or its root is not "BriskoGames".
    bool Load(std::string_view text, std::string& error);

    std::optional<std::string> Attribute(const char* element, const char* attribute) const;

    void ReadText(const char* element, const char* attribute, std::string& field) const;
    void ReadInteger(const char* element, const char* attribute, int& field) const;
    void ReadNumber(const char* element, const char* attribute, float& field) const;
    // The list's text and its converted entries, both or neither.
    void ReadNumberList(const char* element, const char* attribute, std::string& text,
                        std::vector<float>& list) const;
    void ReadIntegerList(const char* element, const char* attribute, std::string& text,
                         std::vector<int>& list) const;

  private:
    std::optional<std::string> Present(const char* element, const char* attribute) const;
    static void Refuse(const char* element, const char* attribute, const std::string& value,
                       const char* form);

    pugi::xml_document doc_;
    pugi::xml_node root_;
};

}  // namespace game
