#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// Something drawn on a canvas with a colour; a raycast target catches the pointer.
class Graphic : public Component {
  public:
    Graphic() : Component(Passive{}) {}
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 32;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // A copy of the glyphs drawn first, offset and tinted, so that a caption reads over a busy
    // picture; none while its alpha is 0.
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{3, -3};  // canvas units
};

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    std::string sprite;  // picture name; empty draws a plain coloured rectangle
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool preserveAspect = false;
    float cornerRadius = 0;  // rounded corners, in canvas units

    void SetFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
};

}  // namespace engine
