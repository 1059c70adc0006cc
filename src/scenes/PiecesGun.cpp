/*
 * Builds the object tree of the gun with its aiming marks, then hands the parts to the
 * aim-and-shoot controller. The two steps are tied by child order alone: wiring takes child 0 of
 * the holder as the bow and child 2 as the aim circle, so the build order is part of the contract.
 * Pictures come from SpriteLibrary, and plain coloured rects stand in for those it lacks.
 */
#include "scenes/PiecesGun.h"

#include "art/ArtPaths.h"
#include "pieces/Joysticks.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "pieces/PieceAnimation.h"

namespace {
// The aiming line is tiled left to right from its object, so its picture needs its pivot on the
// left edge: a copy of the aim dot (0.25 units) with that pivot.
const Sprite* pathSprite() {
    static const std::string path = "Sprites/Aim/PathDots";
    // The copy is registered under this path, so it is built once and later calls find it here.
    if (const Sprite* s = SpriteLibrary::find(path)) return s;
    const Sprite* dot = SpriteLibrary::find(ArtPaths::effect("AimDot"));
    PixelImage image = dot ? dot->image : PixelImage(8, 8, 0xFFFFFFFFu);
    // Scales by height: an 8 pixel image gives 8 / 0.25 = 32 pixels per unit, so the line is 0.25
    // units thick at any resolution.
    const float ppu = static_cast<float>(image.height) / 0.25f;
    return SpriteLibrary::add(path, std::move(image), ppu, {0.f, 0.5f});
}

// Size and fallback apply only when no sprite is found. A tint meant for both cases has to be set
// on the returned renderer.
SpriteRenderer* addSprite(GameObject* g, const std::string& path, Vector2 size, int order, Color fallback) {
    auto* sr = g->addComponent<SpriteRenderer>();
    sr->sprite = path.empty() ? nullptr : SpriteLibrary::find(path);
    sr->sortingOrder = order;
    if (!sr->sprite) {
        sr->size = size;
        sr->color = fallback;
    }
    return sr;
}
}  // namespace

GameObject* PiecesGun::buildGunHolder(GameObject* parent, Vector2 position) {
    GameObject* holder = GameObject::create("PosBullet", parent);
    holder->transform().setPosition(position);
    GameObject* gun = GameObject::create("Gun", holder);
    GameObject* models = GameObject::create("Models", gun);
    for (int g = 0; g < ArtPaths::gunCount; ++g) {
        GameObject* model = GameObject::create(ArtPaths::gunName(g), models);
        addSprite(model, ArtPaths::gunModel(g), {1.4f, 1.8f}, 30, Color::rgb(96, 125, 139));
        PieceAnimation::addGunAnimations(model);
        model->setActive(g == 0);
    }
    GameObject* base = GameObject::create("Base", gun);
    // Set after the call, so the alpha is 0.35 with or without the picture.
    addSprite(base, ArtPaths::effect("Glow"), {0.9f, 0.9f}, 29, Color::white().withAlpha(0.2f))->color.a = 0.35f;
    GameObject* shadow = GameObject::create("ShadowState", gun);
    addSprite(shadow, ArtPaths::effect("Glow"), {1.6f, 1.6f}, 31, Color::black().withAlpha(0.5f))->color = Color::rgb(40, 20, 60, 160);
    shadow->setActive(false);
    GameObject* muzzle = GameObject::create("Muzzle", gun);
    muzzle->transform().localPosition = {0, muzzleDistance, 0};
    // Has to be created between the gun and the circle, which makes the circle child 2.
    GameObject* pivotHolder = GameObject::create("PivotHolder", holder);
    GameObject::create("Pivot", pivotHolder);
    GameObject* circle = GameObject::create("AimCircle", holder);
    addSprite(circle, ArtPaths::effect("AimDot"), {0.3f, 0.3f}, 28, Color::white());
    for (int i = 0; i < 3; ++i) {
        GameObject* seg = GameObject::create("Segment" + std::to_string(i), circle);
        auto* sr = seg->addComponent<SpriteRenderer>();
        sr->sprite = pathSprite();
        sr->tiled = true;
        sr->size = {0, 0};
        sr->sortingOrder = 27;
        sr->color = Color::white().withAlpha(0.9f);
    }
    circle->setActive(false);
    return holder;
}

// A null holder is accepted and leaves every one of these fields null.
void PiecesGun::wire(Joysticks& joysticks, GameObject* gunHolder) {
    joysticks.posBullet = gunHolder;
    joysticks.bow = gunHolder ? gunHolder->child(0) : nullptr;
    joysticks.circle = gunHolder ? gunHolder->child(2) : nullptr;
    for (int i = 0; i < 3; ++i)
        joysticks.arrowEffect[static_cast<std::size_t>(i)] =
            joysticks.circle && joysticks.circle->child(i) ? joysticks.circle->child(i)->getComponent<SpriteRenderer>() : nullptr;
}
