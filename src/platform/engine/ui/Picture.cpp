/*
 * Keeps run-time pictures by name, each Put taking the next serial; a name holding a null picture
 * counts as absent.
 */
#include "platform/engine/ui/Picture.h"

namespace engine {

void RuntimePictures::Put(const std::string& name, std::shared_ptr<const Picture> picture) {
    entries_[name] = Entry{std::move(picture), ++lastSerial_};
}

const RuntimePictures::Entry* RuntimePictures::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() || !it->second.picture ? nullptr : &it->second;
}

}  // namespace engine
