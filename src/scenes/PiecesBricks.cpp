/*
 * Builds every campaign brick from a type, a variant and a size in cells. The public templates
 * capture those numbers and call buildBrick, which makes the body and picture, picks a solid or
 * trigger collider, adds shield rails where the type has them, places the number and finally
 * attaches Block. Child order is part of the result, since bricks walk their children by index.
 * The triangle variants are shared by colliders, rails and number placement, so those have to
 * change together.
 */
#include "scenes/PiecesBricks.h"

#include <algorithm>

#include "art/ArtPaths.h"
#include "pieces/Block.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "pieces/PieceAnimation.h"

namespace {
constexpr float half = 0.55f;       // a brick is 1.1 wide, leaving a seam in its 1.2 cell
constexpr float railHalf = 0.07f;   // shield rails are 0.14 thick, centred on the brick's edge

using Piece = PolygonCollider2D::Piece;

// Right angle at bottom-left, bottom-right, top-right, top-left for variants 0..3.
Piece triangle(int variant, float h) {
    // The corner order in each case matters: railPiece keeps a table of where the right angle
    // stands in these lists. The mask keeps the variant in 0..3.
    const Vector2 bl{-h, -h}, br{h, -h}, tr{h, h}, tl{-h, h};
    switch (variant & 3) {
        case 0: return {tl, br, bl};
        case 1: return {tr, br, bl};
        case 2: return {tl, tr, br};
        default: return {tl, tr, bl};
    }
}

// The shielded sides of a shield type: 0 bottom, 1 right, 2 top, 3 left, -1 the diagonal.
std::vector<int> shieldSides(int type, int variant) {
    // Type 14 has one shielded side, named by its variant. Type 15 has two opposite sides for
    // variants 0 and 1; its later variants, like type 16, are triangles shielded on the slanted
    // side.
    if (type == 14) return {variant & 3};
    if (type == 15 && variant < 2) return variant == 0 ? std::vector<int>{0, 2} : std::vector<int>{1, 3};
    return {-1};
}

// Returns a thin rectangle along one edge from a to b. out is the unit normal pointing away from
// the brick, so the rail lies half inside and half outside: the bottom rail covers y -0.62 to
// -0.48.
Piece railPiece(int side, int triangleVariant) {
    Vector2 a, b, out;
    switch (side) {
        case 0: a = {-half, -half}, b = {half, -half}, out = {0, -1}; break;
        case 1: a = {half, -half}, b = {half, half}, out = {1, 0}; break;
        case 2: a = {-half, half}, b = {half, half}, out = {0, 1}; break;
        case 3: a = {-half, -half}, b = {-half, half}, out = {-1, 0}; break;
        default: {
            const Piece t = triangle(triangleVariant, half);
            // Index of the right-angle corner in each list returned by triangle. The other two
            // corners are then the ends of the slanted side.
            static constexpr int rightAngle[4] = {2, 1, 1, 0};
            const int r = rightAngle[triangleVariant & 3];
            a = t[static_cast<std::size_t>((r + 1) % 3)];
            b = t[static_cast<std::size_t>((r + 2) % 3)];
            // The direction from the right angle to the middle of the slanted side is its outward
            // normal, because both legs are equal. For variant 0 the corner is (-0.55, -0.55) and
            // the middle (0, 0), which gives about (0.71, 0.71).
            out = ((a + b) * 0.5f - t[static_cast<std::size_t>(r)]).normalized();
        }
    }
    return {a + out * railHalf, b + out * railHalf, b - out * railHalf, a - out * railHalf};
}

// size and fallback count just when the picture is missing. A found picture leaves both at the
// component's defaults, so a caller that needs a fixed size has to set it afterwards.
SpriteRenderer* addSprite(GameObject* g, const std::string& path, Vector2 size, int order, Color fallback = Color::white()) {
    auto* sr = g->addComponent<SpriteRenderer>();
    sr->sprite = PiecesBricks::sprite(path);
    sr->sortingOrder = order;
    if (!sr->sprite) {
        sr->size = size;
        sr->color = fallback;
    }
    return sr;
}

// Gives the holder its solid shape and the tag Block. Types without a case of their own, shielded
// type 14 among them, get the full 1.1 square.
void addSolid(GameObject* holder, int type, int variant) {
    holder->tag = "Block";
    switch (type) {
        case 1: case 16: case 18: {
            auto* c = holder->addComponent<PolygonCollider2D>();
            // Type 18 is a smaller triangle with legs of 0.76 instead of 1.1; placeNumber uses the
            // same 0.38.
            c->setPoints(triangle(variant, type == 18 ? 0.38f : half));
            break;
        }
        case 15:
            // Variants 2 and 3 of type 15 are triangles 0 and 1, hence the minus 2. Variants 0 and
            // 1 fall to the square below.
            if (variant >= 2) {
                holder->addComponent<PolygonCollider2D>()->setPoints(triangle(variant - 2, half));
                break;
            }
            holder->addComponent<BoxCollider2D>()->setSize({2 * half, 2 * half});
            break;
        case 2: holder->addComponent<PolygonCollider2D>()->setPoints(PolygonCollider2D::regularPolygon(6, 0.58f, 0)); break;
        case 3: holder->addComponent<PolygonCollider2D>()->setPieces(PolygonCollider2D::star(8, 0.57f, 0.38f, 90)); break;
        case 6: case 9: case 10:
            holder->addComponent<PolygonCollider2D>()->setPoints(PolygonCollider2D::regularPolygon(8, 0.59f, 22.5f));
            break;
        default: holder->addComponent<BoxCollider2D>()->setSize({2 * half, 2 * half}); break;
    }
}

// A trigger reports overlaps without bouncing the ball. Bricks built with it get no solid
// collider, so balls pass through them.
void addTrigger(GameObject* holder, const char* tag, float radius) {
    GameObject* t = GameObject::create("Trigger", holder);
    t->tag = tag;
    t->layer = PiecesBricks::brickLayer;
    auto* c = t->addComponent<CircleCollider2D>();
    c->setRadius(radius);
    c->setTrigger(true);
}

// The rails sit on their own object with the tag Ground, the same tag the arena's walls carry, so
// a hit on a rail can be told from a hit on the Block holder.
void addShield(GameObject* holder, int type, int variant) {
    GameObject* box = GameObject::create("Box", holder);
    box->tag = "Ground";
    box->layer = PiecesBricks::brickLayer;
    addSprite(box, ArtPaths::shieldBox(type, variant), {0, 0}, 3, Color::rgb(120, 144, 156));
    // For type 15 variants 0 and 1 this is negative, but their sides are 0 to 3 and railPiece
    // reads the triangle variant just for the diagonal.
    const int triVariant = type == 15 ? variant - 2 : variant;
    std::vector<Piece> rails;
    for (int side : shieldSides(type, variant)) rails.push_back(railPiece(side, triVariant));
    // One collider takes all rails as separate pieces, so two opposite rails leave the space
    // between them open.
    box->addComponent<PolygonCollider2D>()->setPieces(rails);
    GameObject* plate = GameObject::create("Shield", holder);
    addSprite(plate, ArtPaths::shieldPlate(type, variant), {0, 0}, 4, Color::rgb(179, 229, 252, 200));
}

// Four groups of 1..4 digits centred at `at`; longer numbers get smaller digits so that they stay
// inside the brick. The digit pictures are white with a dark outline.
void addNumberDisplay(GameObject* root, float digitHeight, float width, Vector2 at = {}) {
    GameObject* text = GameObject::create("Text", root);
    text->transform().localPosition = Vector3(at);
    for (int g = 0; g < 4; ++g) {
        GameObject* group = GameObject::create("Group" + std::to_string(g), text);
        // The digit height is capped by the room for the whole group. A plain brick passes 0.56
        // and width 0.9, giving 0.56 for one and two digits, about 0.48 for three and 0.36 for
        // four.
        const float h = std::min(digitHeight, width / (0.62f * static_cast<float>(g + 1)));
        const float w = h * 0.75f;
        const float pitch = h * 0.62f;  // the pictures carry side margins; overlap them a little
        for (int i = 0; i <= g; ++i) {
            GameObject* d = GameObject::create("Digit", group);
            // Spreads the digits evenly about the centre; four of them stand at -1.5, -0.5, 0.5
            // and 1.5 pitches.
            d->transform().localPosition = {(static_cast<float>(i) - static_cast<float>(g) * 0.5f) * pitch, 0, 0};
            auto* sr = addSprite(d, ArtPaths::digit(0), {w, h}, 10, Color::black());
            // Set again because addSprite leaves the size alone when the picture is found, and the
            // digits have to follow the computed height.
            sr->size = {w, h};
        }
        group->setActive(g == 0);
    }
}

// Where a brick's number sits and how big it may be. Triangles carry it at their centroid,
// inside the incircle (a third of the way from the right angle towards the middle), so it never
// spills over the slanted side; a boss carries it on a plate at its lower edge, clear of its face.
void placeNumber(GameObject* root, int type, int variant, int size, float cellWorld) {
    const bool triangle = type == 1 || type == 16 || type == 18 || (type == 15 && variant >= 2);
    if (triangle) {
        const float h = type == 18 ? 0.38f : half;
        // The same shift as in addSolid, so the number lands in the corner that the collider
        // fills.
        const int v = type == 15 ? variant - 2 : variant;
        // Right-angle corners of variants 0..3: bottom-left, bottom-right, top-right, top-left.
        static constexpr float cornerX[4] = {-1, 1, 1, -1}, cornerY[4] = {-1, -1, 1, 1};
        const Vector2 centroid{cornerX[v & 3] * h / 3, cornerY[v & 3] * h / 3};
        // For a right triangle the incircle's diameter is the two legs minus the slanted side.
        // Legs of 1.1 give about 0.64, and type 18's legs of 0.76 give about 0.45.
        const float incircle = 2 * h * (2 - 1.41421356f);  // diameter for legs of 2h
        addNumberDisplay(root, type == 18 ? 0.34f : 0.46f, incircle, centroid);
        return;
    }
    if (type == 19 || type == 20) {
        // The lower edge of the boss's picture: size 2 has a 2.4 cell, so the edge is at -1.15 and
        // the plate's centre at -1.11.
        const float edge = -(cellWorld - 0.1f) * 0.5f;
        const Vector2 plateSize{size == 2 ? 1.3f : 1.6f, size == 2 ? 0.62f : 0.74f};
        addNumberDisplay(root, plateSize.y * 0.78f, plateSize.x - 0.2f, {0, edge + 0.04f});
        // After the number: the brick walks its children by index (0 body, 1 number).
        GameObject* plate = GameObject::create("NumberPlate", root);
        plate->transform().localPosition = {0, edge + 0.04f, 0};
        auto* sr = plate->addComponent<SpriteRenderer>();
        sr->sprite = PiecesBricks::sprite(ArtPaths::panel());
        sr->size = plateSize;
        sr->color = Color::rgb(30, 24, 44, 230);
        // Between the body's picture at 1 and the digits at 10, so the number stays readable on
        // the plate.
        sr->sortingOrder = 9;
        return;
    }
    addNumberDisplay(root, size > 1 ? 0.9f : 0.56f, cellWorld - 0.3f);
}

// The holder is created before the number, which makes them children 0 and 1 of the root. The
// kinematic body on the holder carries the solid, trigger and rail colliders below it.
GameObject* buildBrick(Scene& scene, int type, int variant, int size) {
    GameObject* root = GameObject::create("Brick", scene);
    root->layer = PiecesBricks::brickLayer;
    GameObject* holder = GameObject::create("BoxCollision", root);
    holder->layer = PiecesBricks::brickLayer;
    auto* body = holder->addComponent<Rigidbody2D>();
    body->setBodyType(RigidbodyType2D::KINEMATIC);
    GameObject* vis = GameObject::create("Visual", holder);
    // A cell is 1.2 wide, and the picture is 0.1 smaller to leave the seam: 1.1 for a normal
    // brick, 2.3 and 3.5 for the bosses, matching their box colliders.
    const float cellWorld = 1.2f * static_cast<float>(size);
    addSprite(vis, ArtPaths::brick(type, variant), {cellWorld - 0.1f, cellWorld - 0.1f}, 1, Color::rgb(200, 200, 210));
    GameObject* skeleton = GameObject::create("Skeleton", vis);
    PieceAnimation::addBrickAnimations(skeleton);
    // Types 22, 24 and 25 get a trigger circle, 19 and 20 are the large boss boxes, and the rest
    // go to addSolid.
    switch (type) {
        case 22: addTrigger(holder, "Electric", half); break;
        case 25: addTrigger(holder, "Fan", half); break;
        case 24: addTrigger(holder, "Block", 0.4f); break;
        case 19: holder->tag = "Block"; holder->addComponent<BoxCollider2D>()->setSize({2.3f, 2.3f}); break;
        case 20: holder->tag = "Block"; holder->addComponent<BoxCollider2D>()->setSize({3.5f, 3.5f}); break;
        default: addSolid(holder, type, variant); break;
    }
    if (type == 14 || type == 15 || type == 16) addShield(holder, type, variant);
    placeNumber(root, type, variant, size, cellWorld);
    Block* block = root->addComponent<Block>();
    block->size = size;
    block->IdBrick = static_cast<IDBricks>(type);
    return root;
}
}  // namespace

// An empty path gives null without a lookup, and addSprite then uses its fallback look.
const Sprite* PiecesBricks::sprite(const std::string& path) { return path.empty() ? nullptr : SpriteLibrary::find(path); }

Template PiecesBricks::brick(int type, int variant) {
    return [type, variant](Scene& scene) { return buildBrick(scene, type, variant, 1); };
}

// Zero gives the boss of 2 by 2 cells; another value gives the 3 by 3 one. Neither is in
// blockList.
Template PiecesBricks::boss(int which) {
    const int type = which == 0 ? 19 : 20;
    const int size = which == 0 ? 2 : 3;
    return [type, size](Scene& scene) { return buildBrick(scene, type, 0, size); };
}

// A template's position is its number, so the order here is fixed: type 0 is 0, type 1 takes 1 to
// 4, types 2 to 13 take 5 to 16, type 14 takes 17 to 20 and type 15 takes 21 and 22. A new entry
// in the middle would renumber those after it.
std::vector<Template> PiecesBricks::blockList() {
    std::vector<Template> out;
    auto add = [&](int type, int variant = 0) { out.push_back(brick(type, variant)); };
    add(0);
    for (int v = 0; v < 4; ++v) add(1, v);
    for (int type = 2; type <= 13; ++type) add(type);
    for (int v = 0; v < 4; ++v) add(14, v);
    add(15, 0);
    add(15, 1);
    for (int v = 0; v < 4; ++v) add(16, v);  // templates 23 and 24 are also type 15 variants 2 and 3
    // These take 27 to 30, ahead of type 17 at 31, so the list does not follow type order here.
    // The last entry, type 25, is 35.
    for (int v = 0; v < 4; ++v) add(18, v);
    add(17);
    add(22);
    add(23);
    add(24);
    add(25);
    return out;
}
