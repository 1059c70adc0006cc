#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/StaticVar.h"
#include "pieces/PointRaycast.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

class AnimationPlayer;
class GameObject;
class SpriteRenderer;

/// The aim-and-shoot controller of the campaign board: turns a drag into an aim, draws the
/// predicted path, fires the volley ball by ball, counts the balls back, speeds up a long volley
/// and closes the turn (bricks step down, balls gather, plastic bricks split). One live instance;
/// a second one destroys its own object.
///
/// Scene wiring (GunTemplates::buildGunHolder documents the gun holder):
///   ballList   the holder of the player's balls (the board's bulletList)
///   posBullet  the gun holder; child 0 the gun (= bow), child 1/child 0 the aiming pivot,
///              gun child 0 the models by IDGun name, gun child 3 the muzzle
///   circle     the aim indicator; arrowEffect its three segment renderers
class Joysticks : public Behaviour {
public:
    /// The gun's skill; empty when the gun has none (or no skill is set up yet).
    using SkillGun = std::function<void()>;
    using LayerMask = std::uint32_t;

    static inline Joysticks* instance = nullptr;

    GameObject* ballList = nullptr;
    GameObject* posBullet = nullptr;
    GameObject* bow = nullptr;
    Vector2 begin;
    Vector2 posShoot;
    bool hold = false;
    bool isShooting = false;
    GameObject* circle = nullptr;
    std::array<SpriteRenderer*, 3> arrowEffect{};
    float radius = 0.23f;
    /// Every layer but the balls' (Physics2D::ballLayer 8): balls waiting at the gun are not walls.
    LayerMask layerArrow = ~(LayerMask{1} << 8);
    bool isDown = false;
    float force = StaticVar::speed;
    int lengthPath = 3;
    ::IDGun IDGun = ::IDGun::GUN_NORMAL;
    bool isScaleGun = false;
    int rateSkillGun = 0;  ///< percent
    AnimationPlayer* gunSkeleton = nullptr;
    float offset = 0.4f;
    RoutineHandle shootCoroutine;
    int countShoot = 0;
    bool isFirstBallDown = false;
    float minDistance = 1.5f;
    RoutineHandle iEnumeratorDoneShoot;
    SkillGun skillGun;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

    void setIsDown(bool b) { isDown = b; }
    void setIsShooting(bool b) { isShooting = b; }
    /// Shows the selected gun's model (GUN_NORMAL when none is selected).
    void loadGun();
    /// A ball of the volley is back (landed or used up).
    void downCountShoot();
    /// Every moving ball's velocity x StaticVar::speedUp, once per volley; switches on the
    /// balls' flight corrections (board isX2Speed).
    void increaseSpeed();
    /// Turn close, part one (1.0 s after the last ball): bricks step down or stay frozen, balls gather.
    void delayResetBall();
    /// Turn close, part two (0.75 s later): end-of-turn skill roll, plastic split, turn handed back.
    void checkBrickPlastic();
    /// Chooses skillGun for IDGun. Gun skills are not built yet: every gun gets none, so the
    /// skill rolls of a volley do nothing.
    void setSkillGun();

    Routine shoot(float force, Vector2 direction, float timeDelay);
    Routine doneShoot(float delay);
    Routine delayRunFunc(float timeDelay, std::function<void()> e);

    /// Predicts `length` path points of a ball of `radius` leaving `center` along `direction`
    /// (circle casts against layerArrow, reflecting off every surface, ending at the floor "Down").
    std::vector<PointRaycast> raycastCaculator(Vector2 center, Vector2 direction, float radius, int length) const;
    /// Draws the aiming line (segments 0..2) from a predicted path.
    void setArrowEffect(const std::vector<PointRaycast>& vec, Vector2 center);
    void checkMove();
    void drawArrow();
    void setAnim(const std::string& nameAnimation, AnimationPlayer* animx, bool b);

    // For the autoplay bot and tests.
    /// The launch point (the gun's world position).
    Vector2 gunPosition() const;
    /// The predicted path of a volley fired along `direction` now (lengthPath points).
    std::vector<PointRaycast> predictPath(Vector2 direction) const;
    /// True when a volley may be fired now (ready, balls at the gun, board not over).
    bool canShoot() const;
    /// Turns the bow to `direction` and fires the volley as a release would. False (nothing
    /// happens) when canShoot() is false or the direction does not point above the gun line.
    bool aimAndFire(Vector2 direction);

private:
    bool rollSkill() const;
    void runSkill();
    void splitPlasticBricks();
    GameObject* gun() const;
    GameObject* muzzle() const;
    GameObject* pivot() const;
    float gunLineY() const;
    void hideAim();
    void startVolley(Vector2 direction);
};
