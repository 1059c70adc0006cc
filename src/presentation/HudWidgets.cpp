/*
 * Builds interface objects in layers: stretched and boxed make the bare rectangles, image and
 * label add something to draw, and button, popup, icon and iconButton combine these. Child order
 * is part of the result, because iconButton and the users of a popup reach parts by index.
 */
#include "presentation/HudWidgets.h"

#include <algorithm>

#include "art/ArtPaths.h"
#include "platform/ui/Button.h"
#include "platform/render/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprite.h"
#include "platform/render/Text.h"

GameObject* HudWidgets::rootCanvas(const std::string& name, Scene& scene, float match, int sortingOrder) {
    GameObject* g = GameObject::create(name, scene);
    auto* rect = g->addComponent<RectTransform>();
    // Anchors at opposite corners with a zero sizeDelta make the rectangle follow its parent's
    // size exactly.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* canvas = g->addComponent<Canvas>();
    canvas->matchWidthOrHeight = match;
    canvas->sortingOrder = sortingOrder;
    return g;
}

GameObject* HudWidgets::stretched(const std::string& name, GameObject* parent) {
    GameObject* g = GameObject::create(name, parent);
    auto* rect = g->addComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    return g;
}

// Leaves the anchors at the RectTransform defaults, so position and size are taken as given and do
// not stretch with the parent.
GameObject* HudWidgets::boxed(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* g = GameObject::create(name, parent);
    auto* rect = g->addComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return g;
}

Image* HudWidgets::image(GameObject* g, Color color, const std::string& spritePath) {
    auto* img = g->addComponent<Image>();
    img->color = color;
    // Without a path no sprite is looked up; popup uses this for its plain dimmed backdrop.
    if (!spritePath.empty()) img->sprite = SpriteLibrary::find(spritePath);
    return img;
}

Text* HudWidgets::label(const std::string& name, GameObject* parent, const std::string& text, Vector2 position,
                        int fontSize, Vector2 size) {
    GameObject* g = boxed(name, parent, position, size);
    auto* t = g->addComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = Color::white();
    // A soft drop shadow keeps white text readable on the bright buttons and the board.
    t->shadow.enabled = true;
    return t;
}

GameObject* HudWidgets::button(const std::string& name, GameObject* parent, const std::string& caption, Vector2 position,
                               Vector2 size, const std::string& colour, std::function<void(GameObject*)> onClick) {
    GameObject* g = boxed(name, parent, position, size);
    image(g, Color::white(), ArtPaths::button(colour));
    auto* b = g->addComponent<Button>();
    // Calling an empty std::function throws, so a button without an action gets no handler.
    if (onClick) b->onClick.add(std::move(onClick));
    // The caption must stay the first child, since iconButton finds it as child 0. It is created
    // even when the caption is empty.
    label("Text", g, caption, {0, 0}, 48, size);
    return g;
}

GameObject* HudWidgets::popup(const std::string& name, GameObject* parent, Vector2 panelSize) {
    GameObject* root = stretched(name, parent);
    image(root, Color::rgb(0, 0, 0, 170));
    GameObject* panel = boxed("Content", root, {0, 0}, panelSize);
    image(panel, Color::white(), ArtPaths::panel());
    // Hiding the root takes the panel with it, so callers can fill child 0 before the popup is
    // first shown, and must activate the root rather than the panel.
    root->setActive(false);
    return root;
}

GameObject* HudWidgets::icon(GameObject* parent, const char* name, const std::string& art, Vector2 at, Vector2 size) {
    GameObject* g = boxed(name, parent, at, size);
    // The icon lies over the button, so it must not be a press target or it would catch presses
    // meant for the button.
    image(g, Color::white(), art)->raycastTarget = false;
    return g;
}

// Extends a plain button: the caption moves right to make room, and the icon is added after it as
// child 1.
GameObject* HudWidgets::iconButton(const std::string& name, GameObject* parent, const std::string& caption,
                                   const char* iconName, Vector2 at, Vector2 size, const std::string& colour,
                                   std::function<void(GameObject*)> onClick) {
    GameObject* b = button(name, parent, caption, at, size, colour, std::move(onClick));
    // The icon takes 62% of the button height up to 80: a height of 100 gives 62, while 160 would
    // give 99.2 and is held at 80.
    const float side = std::min(size.y * 0.62f, 80.f);
    if (Text* t = b->child(0)->getComponent<Text>()) {
        t->bold = true;
        if (!caption.empty()) b->child(0)->getComponent<RectTransform>()->anchoredPosition = {side * 0.6f, 0};
    }
    // Puts the icon's left edge 26 pixels inside the button. For a 400 x 100 button, side is 62
    // and x is -200 + 31 + 26 = -143, while the caption moves right by 37.2.
    const float x = caption.empty() ? 0.f : -size.x * 0.5f + side * 0.5f + 26.f;
    icon(b, "Icon", ArtPaths::icon(iconName), {x, 4}, {side, side});
    return b;
}
