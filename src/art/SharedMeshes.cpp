/*
 * Turns a mesh's name and parameters into one string, so requests with equal inputs find the same
 * cached mesh.
 */
#include "art/SharedMeshes.h"

#include <cstdio>

namespace art {

std::string MeshKey(std::string_view name, std::initializer_list<float> numbers,
                    std::initializer_list<engine::Color> colors) {
    std::string key(name);
    char text[32];
    for (float n : numbers) {
        // Keeps four significant digits: 12.341 and 12.344 both become ":12.34" and share a mesh.
        std::snprintf(text, sizeof text, ":%.4g", static_cast<double>(n));
        key += text;
    }
    for (const engine::Color& c : colors) {
        std::snprintf(text, sizeof text, ":%.3f,%.3f,%.3f,%.3f", static_cast<double>(c.r),
                      static_cast<double>(c.g), static_cast<double>(c.b), static_cast<double>(c.a));
        key += text;
    }
    return key;
}

}  // namespace art
