#pragma once

namespace backend::shaders {

// GLSL 3.30 bodies, without the #version line (the program builder adds it and any
// defines). Every program writes premultiplied colour, blended with (ONE,
// ONE_MINUS_SRC_ALPHA) where it blends at all. The scene program has a TEXTURED variant.
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kUiLayerVertex;
extern const char* const kUiLayerFragment;

inline constexpr int kMaxPointLights = 8;

}  // namespace backend::shaders
