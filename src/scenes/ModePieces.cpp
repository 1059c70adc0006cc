/*
 * Supplies the side modes' bricks and balls as templates, which are functions that build a fresh
 * object tree in the scene they are given. Both balls share one builder and differ just in the
 * behaviour component added at the end. fill puts the brick templates and the digit pictures into
 * the prefab list, where their position is their number.
 */
#include "scenes/ModePieces.h"

#include <algorithm>

#include "art/ArtPaths.h"
#include "foundation/PrefapsList.h"
#include "foundation/StaticVar.h"
#include "modes/BallBonus.h"
#include "modes/BallPingpong.h"
#include "modes/BlockBonus.h"
#include "platform/core/GameObject.h"
#include "platform/physics/ArcadeBall.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/PiecesBricks.h"

namespace {
SpriteRenderer* addSprite(GameObject* g, const std::string& path, Vector2 size, int order, Color color) {
    auto* sr = g->addComponent<SpriteRenderer>();
    sr->sprite = SpriteLibrary::find(path);
    sr->sortingOrder = order;
    sr->size = size;
    sr->color = color;
    return sr;
}

// Builds three groups for numbers of one to three digits and shows the first. Digits shrink when a
// group would grow wider than 0.8: one and two digits keep height 0.56, while three get 0.8 /
// 1.86, about 0.43.
void addNumberDisplay(GameObject* root) {
    GameObject* text = GameObject::create("Text", root);
    for (int g = 0; g < 3; ++g) {
        GameObject* group = GameObject::create("Group" + std::to_string(g), text);
        const float h = std::min(0.56f, 0.8f / (0.62f * static_cast<float>(g + 1)));
        const float pitch = h * 0.62f;
        for (int i = 0; i <= g; ++i) {
            GameObject* d = GameObject::create("Digit", group);
            // Centres the group on its parent: with three digits the factors are -1, 0 and 1
            // pitch, with two they are -0.5 and 0.5.
            d->transform().localPosition = {(static_cast<float>(i) - static_cast<float>(g) * 0.5f) * pitch, 0, 0};
            addSprite(d, ArtPaths::digit(0), {h * 0.75f, h}, 10, Color::white());
        }
        group->setActive(g == 0);
    }
}

// BallType is the mode's behaviour component. The body, picture and trail are set up before it is
// added, so they are the same in both modes.
template <class BallType>
Template ballTemplate() {
    return [](Scene& scene) {
        GameObject* root = GameObject::create("Ball", scene);
        ArcadeBall::attach(*root, ModePieces::ballRadius);
        GameObject* visual = GameObject::create("Visual", root);
        addSprite(visual, ArtPaths::ball(0), {2 * ModePieces::ballRadius, 2 * ModePieces::ballRadius}, 20, Color::white());
        GameObject* trail = GameObject::create("Trail", visual);
        // The trail picture points up with its head at the pivot; the ball turns +x along its motion.
        trail->transform().localEulerAngles = {0, 0, -90};
        // Order 19 keeps the trail behind the ball's picture at 20. As a child of Visual it turns
        // with the ball.
        addSprite(trail, ArtPaths::trail(0), {0.25f, 0.8f}, 19, Color::white().withAlpha(0.35f));
        root->addComponent<BallType>();
        return root;
    };
}
}  // namespace

Template ModePieces::bonusBrick(int type) {
    return [type](Scene& scene) {
        GameObject* root = GameObject::create("Brick", scene);
        root->layer = PiecesBricks::brickLayer;
        GameObject* holder = GameObject::create("BoxCollision", root);
        holder->layer = PiecesBricks::brickLayer;
        holder->tag = "Block";
        holder->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::KINEMATIC);
        holder->addComponent<BoxCollider2D>()->setSize({1.1f, 1.1f});
        GameObject* visual = GameObject::create("Visual", holder);
        // The bonus types have their own enum, so the type is translated to a campaign brick
        // before the picture is looked up. A type other than BRICK_BOX gets the square brick.
        const int art = type == static_cast<int>(IDBricksBonus::BRICK_BOX) ? static_cast<int>(IDBricks::BRICK_TILES_1)
                                                                           : static_cast<int>(IDBricks::BRICK_SQUARE);
        addSprite(visual, ArtPaths::brick(art, 0), {1.1f, 1.1f}, 1, Color::white());
        // The number hangs on the root, after BoxCollision, which makes it child 1 of the brick.
        addNumberDisplay(root);
        root->addComponent<BlockBonus>();
        return root;
    };
}

Template ModePieces::bonusBall() { return ballTemplate<BallBonus>(); }
Template ModePieces::pingpongBall() { return ballTemplate<BallPingpong>(); }

void ModePieces::fill(PrefapsList& list) {
    // The order must match IDBricksBonus as documented in the header: 0 is the square, 1 the box.
    list.blocksBonus = {bonusBrick(static_cast<int>(IDBricksBonus::BRICK_SQUARE)),
                        bonusBrick(static_cast<int>(IDBricksBonus::BRICK_BOX))};
    // Cleared first so that a second call does not append ten more pictures; index d must stay the
    // picture of digit d.
    list.numberListSprites.clear();
    for (int d = 0; d < 10; ++d) list.numberListSprites.push_back(SpriteLibrary::find(ArtPaths::digit(d)));
}
