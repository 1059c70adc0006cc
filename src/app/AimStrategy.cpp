#include "app/AimStrategy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "foundation/StaticVar.h"
#include "pieces/Block.h"
#include "pieces/Joysticks.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"
#include "scenes/PiecesBricks.h"

namespace {
constexpr float degToRad = std::numbers::pi_v<float> / 180.f;
constexpr float cellSize = 1.2f;
constexpr float coarseStep = 1.f;   // degrees between the first samples
constexpr float fineStep = 0.25f;   // degrees between the samples around the best few
constexpr int refined = 4;          // how many of the best coarse samples are looked at closer
constexpr float tieEpsilon = 1e-4f;

// Later segments count less: the first bounce is what every ball of the volley shares; after it the
// balls spread as bricks break.
constexpr std::array<float, 4> segmentWeight{1.f, 0.55f, 0.3f, 0.2f};

float brickScore(const Block& b, int balls) {
    const float y = b.transform().position().y;
    const float bottom = static_cast<float>(b.size - 1) * 0.6f - 4.f;
    // Turns left before the brick passes the bottom line: the fewer, the more it matters.
    const float rowsLeft = std::max(0.f, (y - bottom) / cellSize);
    const float urgency = std::clamp(1.f - rowsLeft / 10.f, 0.f, 1.f);
    float s = 1.f + 4.f * urgency * urgency;
    if (b.value <= balls) s += 1.f;  // this volley can break it
    s += 0.15f * std::log2(1.f + static_cast<float>(std::max(0, b.value)));
    switch (b.IdBrick) {
        case IDBricks::BRICK_BOOM: s += 2.f; break;  // its blast hurts the neighbours
        case IDBricks::BRICK_BOSS_2x2:
        case IDBricks::BRICK_BOSS_3x3: s += 1.5f; break;  // breaking it clears the board
        case IDBricks::BRICK_SQUARE_SHADOW: s += 1.f; break;
        case IDBricks::BRICK_PLASTIC: s += 0.5f; break;
        default: break;
    }
    return s;
}

struct Sample {
    float angle;
    float score;
};

bool better(const Sample& a, const Sample& b) {
    if (a.score > b.score + tieEpsilon) return true;
    if (b.score > a.score + tieEpsilon) return false;
    const float da = std::fabs(a.angle - 90.f), db = std::fabs(b.angle - 90.f);
    if (da != db) return da < db;
    return a.angle < b.angle;
}

Vector2 directionOf(float angle) { return {std::cos(angle * degToRad), std::sin(angle * degToRad)}; }
}  // namespace

float AimStrategy::scorePath(const std::vector<PointRaycast>& path, int balls) {
    float total = 0;
    bool passedBrick = false;
    for (std::size_t i = 0; i < path.size() && i < segmentWeight.size(); ++i) {
        const Collider2D* c = path[i].collider;
        GameObject* g = c ? c->gameObject() : nullptr;
        if (!g) break;
        const float w = segmentWeight[i];
        if (g->tag == "Down") break;
        if (g->tag == "Block") {
            if (Block* b = g->getComponentInParent<Block>(); b && b->value > 0) {
                total += w * brickScore(*b, balls);
                passedBrick = true;
            }
        } else if (g->tag == "Ground" && g->layer == PiecesBricks::brickLayer) {
            total -= w * 0.8f;  // a shield rail: the ball bounces off without hurting the brick
        } else if (g->tag == "Ground" && g->name() == "Roof" && passedBrick) {
            total += w * 1.5f;  // behind the bricks: the balls bounce between the roof and their backs
        }
    }
    return total;
}

std::optional<AimStrategy::Choice> AimStrategy::choose(const Joysticks& joy) {
    const int balls = joy.ballList ? joy.ballList->childCount() : 0;
    auto evaluate = [&](float angle) { return scorePath(joy.predictPath(directionOf(angle)), balls); };

    std::vector<Sample> coarse;
    for (float a = minAngle; a <= maxAngle + 1e-3f; a += coarseStep) coarse.push_back({a, evaluate(a)});
    if (coarse.empty()) return std::nullopt;
    // A shot is only as good as its neighbours: a narrow gap the prediction threads may be missed by
    // the real balls, so each sample is blended with the two beside it.
    std::vector<Sample> smooth = coarse;
    for (std::size_t i = 0; i < coarse.size(); ++i) {
        const float l = coarse[i == 0 ? 0 : i - 1].score, r = coarse[std::min(i + 1, coarse.size() - 1)].score;
        smooth[i].score = 0.5f * coarse[i].score + 0.25f * (l + r);
    }
    std::vector<Sample> order = smooth;
    std::sort(order.begin(), order.end(), better);

    Sample best = order.front();
    bool any = false;
    for (int k = 0; k < refined && k < static_cast<int>(order.size()); ++k) {
        for (float d = -coarseStep * 0.5f; d <= coarseStep * 0.5f + 1e-4f; d += fineStep) {
            const float a = std::clamp(order[static_cast<std::size_t>(k)].angle + d, minAngle, maxAngle);
            // Fine samples keep the blend of their coarse parent so a lucky thread is not preferred.
            const Sample s{a, 0.5f * evaluate(a) + 0.5f * order[static_cast<std::size_t>(k)].score};
            if (!any || better(s, best)) best = s;
            any = true;
        }
    }
    return Choice{directionOf(best.angle), best.angle, best.score};
}
