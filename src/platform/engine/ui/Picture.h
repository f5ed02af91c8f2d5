#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Pixels made while the game runs (a downloaded picture): straight RGBA, 4 bytes a pixel, rows
// from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The world's pictures made at run time, by name. An Image whose sprite is such a name shows
// that picture (it wins over a content picture of the same name); putting a picture under a
// name again replaces it everywhere it is shown. The renderer uploads each one once per serial.
class RuntimePictures {
  public:
    struct Entry {
        std::shared_ptr<const Picture> picture;
        std::uint64_t serial = 0;  // new for every Put
    };

    void Put(const std::string& name, std::shared_ptr<const Picture> picture);
    // nullptr when no picture of that name was made.
    const Entry* Find(std::string_view name) const;
    bool empty() const { return entries_.empty(); }

  private:
    std::map<std::string, Entry, std::less<>> entries_;
    std::uint64_t lastSerial_ = 0;
};

}  // namespace engine
