#include "app/ModeAutoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

#include "modes/BlockBonus.h"
#include "modes/GameplayControllerBonus.h"
#include "modes/JoysticksBonus.h"
#include "modes/JoysticksPingPong.h"
#include "modes/ModeSwitch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/io/Json.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "presentation/UIController.h"
#include "services/TestAd.h"

namespace {
constexpr float inView = 6.8f;       // bricks above this are behind the top bar
constexpr float wallInside = 4.0f;   // where a ball's centre turns at the side walls
constexpr double leaveTimeout = 30.0;

double round2(double v) { return std::round(v * 100.0) / 100.0; }

bool pressNamed(GameObject* root, const std::string& name) {
    if (!root) return false;
    GameObject* found = nullptr;
    root->walk([&](GameObject& g) {
        if (!found && g.name() == name && g.activeInHierarchy() && g.getComponent<Button>()) found = &g;
    });
    return found && found->getComponent<Button>()->press();
}

GameObject* canvas() {
    UIController* ui = UIController::instance;
    return ui ? ui->gameObject() : nullptr;
}

/// x of a ball at height `y` along its straight path, folded between the side walls.
float foldedX(float x, float vx, float t) {
    const float span = 2 * wallInside;
    float p = std::fmod(x + wallInside + vx * t, 2 * span);
    if (p < 0) p += 2 * span;
    return (p <= span ? p : 2 * span - p) - wallInside;
}
}  // namespace

ModeAutoplay::ModeAutoplay(Options options, std::ostream& output) : opt(std::move(options)), out(output) {}

bool ModeAutoplay::bonusTarget(Vector2& target) {
    auto* gc = GameplayControllerBonus::instance;
    if (!gc || !gc->blockList) return false;
    bool found = false;
    for (GameObject* g : gc->blockList->childList()) {
        if (g->isDestroyQueued() || !g->getComponent<BlockBonus>()) continue;
        const Vector2 p = g->transform().position();
        if (p.y > inView) continue;
        if (!found || p.y < target.y || (p.y == target.y && std::fabs(p.x) < std::fabs(target.x))) target = p;
        found = true;
    }
    return found;
}

float ModeAutoplay::paddleTarget() {
    auto* j = JoysticksPingPong::instance;
    if (!j || !j->posBullet) return 0;
    const float paddleTop = j->posBullet->transform().position().y + 0.36f;
    float best = std::numeric_limits<float>::max(), x = j->posBullet->transform().position().x;
    bool any = false;
    if (j->ballList)
        for (GameObject* b : j->ballList->childList()) {
            auto* body = b->activeSelf() ? b->getComponent<Rigidbody2D>() : nullptr;
            if (!body) continue;
            const Vector2 v = body->velocity();
            const Vector3 p = b->transform().position();
            if (v.y >= -0.5f || p.y < paddleTop) continue;
            const float t = (p.y - paddleTop) / -v.y;
            if (t < best) {
                best = t;
                x = foldedX(p.x, v.x, t);
                any = true;
            }
        }
    if (any) {
        // Meet the ball a little off the paddle's centre, so it leaves at an angle towards the middle.
        return x + (x > 0 ? 0.25f : -0.25f);
    }
    Vector2 lowest;
    return bonusTarget(lowest) ? lowest.x : x;
}

void ModeAutoplay::hold(Vector2 world) {
    auto* input = Engine::current().system<InputSystem>();
    if (!input) return;
    input->injectPointerWorld(holding ? PointerEventKind::Move : PointerEventKind::Press, world);
    holding = true;
}

void ModeAutoplay::releasePointer() {
    auto* input = Engine::current().system<InputSystem>();
    if (!input || !holding) return;
    input->injectPointerWorld(PointerEventKind::Release, input->pointerWorldPosition());
    holding = false;
}

ModeAutoplay::Status ModeAutoplay::tick() {
    if (done) return Status::Finished;
    Engine& engine = Engine::current();
    const auto scene = ModeSwitch::sceneOf(opt.mode);
    switch (phase) {
        case Phase::Entering:
            // The first frame builds the run-long objects; then the mode opens as from the menu.
            if (Time::frameCount >= 1 && scene) {
                ModeSwitch::enter(*scene);
                phase = Phase::Starting;
            }
            break;
        case Phase::Starting: {
            Scene* active = engine.scenes().activeScene();
            if (!active || !scene || active->name() != *scene || ModeFlow::state() != ModeFlow::State::Waiting) break;
            if (pressNamed(canvas(), "PlayButton")) {
                roundStart = Time::time;
                phase = Phase::Playing;
            }
            break;
        }
        case Phase::Playing: play(); break;
        case Phase::Leaving: {
            if (TestAd::instance && TestAd::instance->isShowing()) TestAd::instance->close();
            Scene* active = engine.scenes().activeScene();
            if ((active && active->name() == "Menu") || Time::time - leftAt > leaveTimeout) {
                report(won);
                return Status::Finished;
            }
            if (!homePressed && Time::time >= leftAt) {
                UIController* ui = UIController::instance;
                homePressed = pressNamed(ui ? (won ? ui->winPanel : ui->lostPanel) : nullptr, "Home");
                if (!homePressed) {
                    ModeSwitch::menu();
                    homePressed = true;
                }
            }
            break;
        }
    }
    return done ? Status::Finished : Status::Running;
}

void ModeAutoplay::play() {
    const ModeFlow::State s = ModeFlow::state();
    if (s == ModeFlow::State::Won || s == ModeFlow::State::Lost) {
        finishRound(s == ModeFlow::State::Won);
        return;
    }
    if (Time::time - roundStart > opt.gameSecondsLimit) {
        Log::warning("autoplay: the round ran past its time limit; counted as lost");
        finishRound(false);
        return;
    }
    if (opt.mode == "pingpong") playPingpong();
    else playBonus();
}

void ModeAutoplay::playBonus() {
    auto* j = JoysticksBonus::instance;
    if (!j || j->isShooting) return;
    Vector2 target;
    if (!bonusTarget(target)) return;
    // A point on the line from the muzzle through the brick, held well above the muzzle, as a
    // finger would hold it.
    const Vector2 m = j->muzzlePosition();
    Vector2 d = target - m;
    if (d.y < 1.5f) d.y = 1.5f;
    Vector2 point = m + d.normalized() * 4.f;
    point.y = std::max(point.y, m.y + 1.2f);
    hold(point);
}

void ModeAutoplay::playPingpong() {
    auto* j = JoysticksPingPong::instance;
    if (!j || !j->posBullet) return;
    const float y = j->posBullet->transform().position().y - 0.3f;
    hold({paddleTarget(), y});
    // One press per half second at most, as a finger would.
    if (j->ballsReady() > 0 && Time::time >= nextLaunch && pressNamed(canvas(), "LaunchButton")) nextLaunch = Time::time + 0.5;
}

void ModeAutoplay::finishRound(bool roundWon) {
    releasePointer();
    won = roundWon;
    auto* gc = GameplayControllerBonus::instance;
    bricks = gc ? gc->bricksBroken() : 0;
    roundEnd = Time::time;
    leftAt = Time::time + 1.5;
    phase = Phase::Leaving;
    Log::info(std::string("autoplay: ") + opt.mode + (roundWon ? " won" : " lost"));
}

void ModeAutoplay::abort(const std::string& why) {
    if (done) return;
    Log::warning("autoplay: " + why + "; counted as lost");
    if (phase != Phase::Leaving) {
        auto* gc = GameplayControllerBonus::instance;
        bricks = gc ? gc->bricksBroken() : 0;
        roundEnd = Time::time;
        if (phase != Phase::Playing) roundStart = roundEnd;
        won = false;
    }
    report(won);
}

void ModeAutoplay::report(bool roundWon) {
    if (done) return;
    done = true;
    nlohmann::ordered_json line;
    line["result"] = roundWon ? "win" : "lost";
    line["mode"] = opt.mode;
    line["bricks"] = bricks;
    line["gameSeconds"] = round2(roundEnd - roundStart);
    out << line.dump() << std::endl;
}
