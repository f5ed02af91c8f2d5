/*
 * Turns a JSON layout into a canvas with nested elements and finds those elements again by name.
 * The constructor makes the root with its canvas, then BuildElement creates each child, reads its
 * placement, adds the image, text and button the layout asks for, and calls itself for the
 * children below. The lookups search the finished tree and throw a ContentError naming the layout
 * file, so callers can use the result without a null check.
 */
#include "scenes/UiBuilder.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace scenes {

using engine::GameObject;
using engine::Vec2;

namespace {

// A layout without "align" gets "center". The function has no return after Fail, so it relies on
// Fail not coming back; ParseFill does the same.
engine::TextAnchor ParseAlign(const Fields& f) {
    static const std::pair<const char*, engine::TextAnchor> kAligns[] = {
        {"upperLeft", engine::TextAnchor::UpperLeft},   {"upper", engine::TextAnchor::UpperCenter},
        {"upperRight", engine::TextAnchor::UpperRight}, {"left", engine::TextAnchor::MiddleLeft},
        {"center", engine::TextAnchor::MiddleCenter},   {"right", engine::TextAnchor::MiddleRight},
        {"lowerLeft", engine::TextAnchor::LowerLeft},   {"lower", engine::TextAnchor::LowerCenter},
        {"lowerRight", engine::TextAnchor::LowerRight},
    };
    const std::string a = f.Text("align", "center");
    for (const auto& [name, anchor] : kAligns) {
        if (a == name) return anchor;
    }
    f.Fail("align", "unknown alignment \"" + a + "\"");
}

engine::Image::FillMethod ParseFill(const Fields& f) {
    const std::string m = f.Text("fillMethod", "horizontal");
    if (m == "horizontal") return engine::Image::FillMethod::Horizontal;
    if (m == "vertical") return engine::Image::FillMethod::Vertical;
    if (m == "radial") return engine::Image::FillMethod::Radial360;
    f.Fail("fillMethod", "must be horizontal, vertical or radial");
}

}  // namespace

GameObject* UiTree::BuildElement(const Fields& f, GameObject* parent) {
    GameObject* g = GameObject::Create(f.Text("name"), parent);
    auto* rt = g->AddComponent<engine::RectTransform>();
    // "stretch" only sets new starting values: anchors at opposite corners and no extra size,
    // which fills the parent. The keys read below can still override them, so this has to come
    // first.
    if (f.Flag("stretch", false)) {
        rt->anchorMin = Vec2(0.0f);
        rt->anchorMax = Vec2(1.0f);
        rt->sizeDelta = Vec2(0.0f);
    }
    // "anchor" is shorthand for both anchors and the pivot, and the specific keys win over it.
    // With "anchor": [1, 0] and "pivot": [0.5, 0], both anchors become (1, 0) and the pivot (0.5,
    // 0). Without "anchor" the value read here goes unused and the current settings act as
    // defaults.
    const Vec2 anchor = f.Pair("anchor", rt->anchorMin);
    rt->anchorMin = f.Pair("anchorMin", f.Has("anchor") ? anchor : rt->anchorMin);
    rt->anchorMax = f.Pair("anchorMax", f.Has("anchor") ? anchor : rt->anchorMax);
    rt->pivot = f.Pair("pivot", f.Has("anchor") ? anchor : rt->pivot);
    rt->sizeDelta = f.Pair("size", rt->sizeDelta);
    const Vec2 pos = f.Pair("pos", Vec2(0.0f));
    g->transform.localPosition = engine::Vec3(pos, 0);
    const Vec2 scale = f.Pair("scale", Vec2(1.0f));
    g->transform.localScale = engine::Vec3(scale, 1);

    if (f.Has("image")) {
        const Fields im = f.Object("image");
        auto* image = g->AddComponent<engine::Image>();
        image->color = im.Colour("color", image->color);
        image->sprite = im.Text("sprite", "");
        // An empty name is let through, for an image that is only a coloured area.
        if (!image->sprite.empty() && !Content::IsPlainName(image->sprite))
            im.Fail("sprite", "must be a picture's name in images/, without a folder");
        image->cornerRadius = im.Number("radius", 0, {0, 10000});
        image->raycastTarget = im.Flag("raycast", true);
        image->preserveAspect = im.Flag("preserveAspect", false);
        // The mere presence of "fill" switches the image to the filled type. "fill": 0.25 without
        // a "fillMethod" gives a horizontal fill at a quarter; without "fill", a "fillMethod" is
        // not read.
        if (im.Has("fill")) {
            image->type = engine::Image::Type::Filled;
            image->fillMethod = ParseFill(im);
            image->SetFillAmount(im.Number("fill", {0, 1}));
        }
    }
    if (f.Has("text")) {
        const Fields tx = f.Object("text");
        auto* text = g->AddComponent<engine::Text>();
        text->text = tx.Text("text", "");
        text->fontSize = tx.Integer("size", text->fontSize, 1, 1000);
        text->color = tx.Colour("color", text->color);
        text->bold = tx.Flag("bold", false);
        text->alignment = ParseAlign(tx);
        text->shadowColor = tx.Colour("shadow", text->shadowColor);
        text->shadowOffset = tx.Pair("shadowOffset", text->shadowOffset);
    }
    if (f.Has("button")) {
        const Fields b = f.Object("button");
        auto* button = g->AddComponent<engine::Button>();
        button->interactable = b.Flag("interactable", true);
        button->focusFirst = b.Flag("first", false);
    }
    for (const Fields& child : f.List("children", 1000)) BuildElement(child, g);
    // Set after the components and children are in place, so an element that starts switched off
    // is still complete.
    g->SetActive(f.Flag("active", true));
    return g;
}

// The parsed document is a temporary that lasts until the other constructor is done. That is
// enough, as the tree keeps only the file name and the root.
UiTree::UiTree(const std::string& layoutFile, GameObject* parent)
    : UiTree(Content::LoadJson(layoutFile), Content::Path(layoutFile).string(), parent) {}

UiTree::UiTree(const nlohmann::json& doc, const std::string& layoutFile, GameObject* parent)
    : file_(layoutFile) {
    const Fields f(doc, layoutFile);
    // The root is not built by BuildElement: only its name, sorting order and children are read,
    // so placement or image keys at the top level have no effect.
    root_ = GameObject::Create(f.Text("name"), parent);
    root_->AddComponent<engine::RectTransform>();
    root_->AddComponent<engine::Canvas>()->sortingOrder = f.Integer("sortingOrder", 0);
    for (const Fields& child : f.List("children")) BuildElement(child, root_);
}

GameObject* UiTree::Object(const std::string& name) const {
    GameObject* found = nullptr;
    // The visit goes on after a match, so the test on found makes the first element win when a
    // name occurs twice. The cast is needed because the visitor is given const objects, while
    // callers go on to change what they get.
    root_->Visit(true, [&](const GameObject& g) {
        if (!found && g.name == name) found = const_cast<GameObject*>(&g);
    });
    if (!found) throw ContentError(file_ + ": no element named \"" + name + "\"");
    return found;
}

engine::Text* UiTree::TextOf(const std::string& name) const {
    auto* t = Object(name)->GetComponent<engine::Text>();
    if (!t) throw ContentError(file_ + ": \"" + name + "\" has no text");
    return t;
}

engine::Image* UiTree::ImageOf(const std::string& name) const {
    auto* i = Object(name)->GetComponent<engine::Image>();
    if (!i) throw ContentError(file_ + ": \"" + name + "\" has no image");
    return i;
}

engine::Button* UiTree::ButtonOf(const std::string& name) const {
    auto* b = Object(name)->GetComponent<engine::Button>();
    if (!b) throw ContentError(file_ + ": \"" + name + "\" is not a button");
    return b;
}

}  // namespace scenes
