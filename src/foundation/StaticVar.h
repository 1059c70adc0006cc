#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Json.h"

/// Campaign brick types; the number is what level files and save data hold.
enum class IDBricks : std::int32_t {
    BRICK_SQUARE = 0,
    BRICK_TRIANGLE = 1,
    BRICK_HEXAGON = 2,
    BRICK_STAR_8_POINTED = 3,
    BRICK_PLASTIC = 4,
    BRICK_SQUARE_ICE_MOVE = 5,
    BRICK_OCTAGON_ICE_MOVE = 6,
    BRICK_SQUARE_ICE_ROTATE = 7,
    BRICK_SQUARE_ICE_ROTATE_MOVE = 8,
    BRICK_OCTAGON_ICE_ROTATE = 9,
    BRICK_OCTAGON_ICE_ROTATE_MOVE = 10,
    BRICK_TILES_1 = 11,
    BRICK_TILES_2 = 12,
    BRICK_BOOM = 13,
    BRICK_SQUARE_SHIELD = 14,
    BRICK_SQUARE_2SHIELD = 15,
    BRICK_TRIANGLE_SHIELD = 16,
    BRICK_SQUARE_BULLET = 17,
    BRICK_TRIANGLE_SMALL = 18,
    BRICK_BOSS_2x2 = 19,
    BRICK_BOSS_3x3 = 20,
    NONE = 21,  ///< the empty cell; the game's data calls it NULL, which C++ reserves as a macro
    BRICK_ELECTRIC = 22,
    BRICK_SQUARE_SHADOW = 23,
    BRICK_BULLET = 24,
    BRICK_FAN = 25,
};

/// Campaign ball types (index into PrefapsList::balls).
enum class IDBalls : std::int32_t {
    BALL_NORMAL = 0,
    BALL_POWER_X2 = 1,
    BALL_POWER_X3 = 2,
    BALL_DAMAGE_HORIZONTAL_3 = 3,
    BALL_DAMAGE_HORIZONTAL_5 = 4,
    BALL_DAMAGE_HORIZONTAL_7 = 5,
    BALL_DAMAGE_VERTICAL_3 = 6,
    BALL_DAMAGE_VERTICAL_5 = 7,
    BALL_DAMAGE_VERTICAL_7 = 8,
    BALL_CLEAR_HORIZONTAL = 9,
    BALL_CLEAR_VERTICAL = 10,
    BALL_CLEAR_3X3 = 11,
    BALL_CLEAR_5X5 = 12,
    BALL_CLEAR_7X7 = 13,
    BALL_CLEAR_SQUARE_3X3 = 14,
    BALL_CLEAR_SQUARE_5X5 = 15,
    BALL_CLEAR_SQUARE_7X7 = 16,
};

/// The guns, in the order of the gun table; the gun files name them by member name (see gunName).
enum class IDGun : std::int32_t {
    GUN_NORMAL = 0,
    GUN_HEAL = 1,
    GUN_ROCKET = 2,
    GUN_PUSH = 3,
    GUN_FREEZE = 4,
    GUN_BOOM = 5,
    GUN_DAMAGE = 6,
    GUN_BUFF = 7,
};

// Side modes. Their empty cell is 0, unlike IDBricks; NONE stands for the data's NULL.
enum class IDBricksBonus : std::int32_t { NONE = 0, BRICK_SQUARE = 1, BRICK_BOX = 2 };
enum class IDBricksPingpong : std::int32_t { NONE = 0, BRICK_SQUARE = 1 };
enum class IDBallsBonus : std::int32_t { BALL_NORMAL = 0 };
enum class IDBallsPingpong : std::int32_t { BALL_NORMAL = 0 };

/// The names, numbers and small helpers the whole game shares. Everything is read-only.
/// Indices of StaticVar::keySound, for the sound layer's play-by-index calls.
enum IDSound : int {
    SOUND_BUTTON,
    SOUND_ARROW_HIT,
    SOUND_BALL_DOWN,
    SOUND_BOOM_LARGE,
    SOUND_BOOM_SMALL,
    SOUND_BOUNCE,
    SOUND_CLAIM,
    SOUND_COIN,
    SOUND_COIN_FLY,
    SOUND_FIRE_WORK,
    SOUND_FREEZE_SKILL,
    SOUND_HEAL_SKILL,
    SOUND_HIT_BALL,
    SOUND_LIGHTING,
    SOUND_LIGHTING_DAMAGE,
    SOUND_MONSTER_DIE,
    SOUND_PUSH_SKILL,
    SOUND_RECEIVE,
    SOUND_ROLLING_CLAIM,
    SOUND_ROLLING_DOT,
    SOUND_SCORE_EFFECT,
    SOUND_STAR,
    SOUND_UNLOCK_GUN,
    SOUND_UPGRADES,
    SOUND_WIN,
    SOUND_HIT_BALL_BOSS,
    SOUND_CHEST_OPEN,
    SOUND_ARROW_RAIN_SKILL,
    SOUND_CONFETTI,
    SOUND_SAW,
    SOUND_SPIN,
    SOUND_CRYSTAL_COLLECTABLE,
};

class StaticVar {
public:
    StaticVar() = delete;

    /// Save store keys, in table order.
    static constexpr std::array<std::string_view, 15> keySaveGame = {
        "Gear",  "Gold", "LevelCampaign", "LevelSave",       "LevelBonusSave", "Sound",     "Music",    "Vibration",
        "Turtorial", "GiftBoxStar", "GunSave", "Item", "IsDoneTurtorial", "FaceLogin", "IntaLogin"};

    /// Sound names; the sound layer plays a sound by its index here.
    static constexpr std::array<std::string_view, 32> keySound = {
        "Button",     "ArrowHit",    "BallDown",  "BoomLarge",      "BoomSmall",   "Bounce",       "Claim",
        "Coin",       "CoinFly",     "FireWork",  "FreezeSkill",    "HealSkill",   "HitBall",      "Lighting",
        "LightingDamage", "MonsterDie", "PushSkill", "Receive",     "RollingClaim", "RollingDot",  "ScoreEffect",
        "Star",       "UnlockGun",   "Upgrades",  "Win",            "HitBallBoss", "ChestOpen",    "ArrowRainSkill",
        "Confetti",   "Saw",         "Spin",      "CrystalCollectable"};

    static constexpr std::array<std::string_view, 2> keyMusic = {"Menu", "InGame"};
    static constexpr std::array<std::string_view, 2> brickAnimationName = {"idle", "hit"};

    static constexpr float speed = 16;            ///< shot force of a campaign ball
    static constexpr float speedBonus = 18;       ///< shot force of a bonus-mode ball
    static constexpr float speedPingpong = 10;    ///< shot force of a pingpong ball
    static constexpr float timeDelay = 0.1f;      ///< seconds between two balls of a campaign volley
    static constexpr float timeDelayBonus = 0.064f;  ///< seconds between two balls of a bonus volley
    static constexpr float speedUp = 2.5f;        ///< velocity factor of the speed-up button
    static constexpr float startPosY = 6.55f;     ///< world height from which board rows are counted
    static constexpr int lastColumn = 6;          ///< the board is seven columns, 0 to 6
    static constexpr float boardViewTop = 7.0f;   ///< bricks below this world height are in view
    static constexpr float ballStallSpeed = 4.f;  ///< a ball slower than this counts as stalled
    static constexpr int ballStallSteps = 76;     ///< fixed steps a stalled ball waits before it drops
    /// Fixed steps (40 s) a sped-up ball may fly before it is sent down like a stalled one: a ball
    /// caught in a loop the flight corrections cannot break must not hold the volley open for ever.
    static constexpr int ballSpedUpFlightSteps = 2000;
    static constexpr float ballFlatAngle = 2.f;   ///< degrees from flat or upright that get a nudge
    static constexpr float ballFlatNudge = 1.5f;  ///< velocity taken off a sped-up ball flying flat
    static constexpr float aimBallRadius = 0.23f; ///< radius of the circle the aim path is cast with
    /// Gold price of one Boom, Freeze, Push and Heal item.
    static constexpr std::array<int, 4> costItem = {15000, 12000, 10000, 6000};
    /// Tutorial progress of a new player: 62 entries "0" joined by ",".
    static const std::string turtorialKey;

    /// The weighted pick every random decision goes through: a number v from the Mode pool modulo
    /// k falls to the first index whose running sum of weights exceeds it; values the weights leave
    /// uncovered give 0. k must be positive (otherwise 0, logged).
    static int randomNumber(const std::vector<int>& probabilityEnemy, int k);
    /// `name` followed by 20 random decimal digits.
    static std::string randomId(const std::string& name);
    /// The board row of world height posY: (posY - startPosY - 1.2) / 1.2 truncated toward zero.
    /// A quotient within 1e-4 of a whole number counts as that number, so row heights computed in
    /// floats (a hair below the whole row) still give their row.
    static int getYByPos(float posY);
    /// The whole text of a resource ("MapData\\GunData"); empty (logged) when missing.
    static std::string loadText(const std::string& path);
    /// loadText parsed; a null node (logged) when missing or invalid.
    static JsonNode loadTextData(const std::string& path);
    /// The static gun table "MapData\\GunData".
    static JsonNode getGunData();
    /// The player's gun state ("GunSave" of the save store). A missing or unreadable value is logged
    /// and the default state is returned instead.
    static JsonNode getGunSave();

    /// "GUN_NORMAL" for IDGun::GUN_NORMAL; the names the gun files use.
    static std::string_view gunName(IDGun gun);
    /// The gun of a member name; nullopt for any other text.
    static std::optional<IDGun> gunFromName(std::string_view name);
};

// The enumeration follows the table name by name.
static_assert(StaticVar::keySound[SOUND_BUTTON] == "Button");
static_assert(StaticVar::keySound[SOUND_ARROW_HIT] == "ArrowHit");
static_assert(StaticVar::keySound[SOUND_BALL_DOWN] == "BallDown");
static_assert(StaticVar::keySound[SOUND_BOOM_LARGE] == "BoomLarge");
static_assert(StaticVar::keySound[SOUND_BOOM_SMALL] == "BoomSmall");
static_assert(StaticVar::keySound[SOUND_BOUNCE] == "Bounce");
static_assert(StaticVar::keySound[SOUND_CLAIM] == "Claim");
static_assert(StaticVar::keySound[SOUND_COIN] == "Coin");
static_assert(StaticVar::keySound[SOUND_COIN_FLY] == "CoinFly");
static_assert(StaticVar::keySound[SOUND_FIRE_WORK] == "FireWork");
static_assert(StaticVar::keySound[SOUND_FREEZE_SKILL] == "FreezeSkill");
static_assert(StaticVar::keySound[SOUND_HEAL_SKILL] == "HealSkill");
static_assert(StaticVar::keySound[SOUND_HIT_BALL] == "HitBall");
static_assert(StaticVar::keySound[SOUND_LIGHTING] == "Lighting");
static_assert(StaticVar::keySound[SOUND_LIGHTING_DAMAGE] == "LightingDamage");
static_assert(StaticVar::keySound[SOUND_MONSTER_DIE] == "MonsterDie");
static_assert(StaticVar::keySound[SOUND_PUSH_SKILL] == "PushSkill");
static_assert(StaticVar::keySound[SOUND_RECEIVE] == "Receive");
static_assert(StaticVar::keySound[SOUND_ROLLING_CLAIM] == "RollingClaim");
static_assert(StaticVar::keySound[SOUND_ROLLING_DOT] == "RollingDot");
static_assert(StaticVar::keySound[SOUND_SCORE_EFFECT] == "ScoreEffect");
static_assert(StaticVar::keySound[SOUND_STAR] == "Star");
static_assert(StaticVar::keySound[SOUND_UNLOCK_GUN] == "UnlockGun");
static_assert(StaticVar::keySound[SOUND_UPGRADES] == "Upgrades");
static_assert(StaticVar::keySound[SOUND_WIN] == "Win");
static_assert(StaticVar::keySound[SOUND_HIT_BALL_BOSS] == "HitBallBoss");
static_assert(StaticVar::keySound[SOUND_CHEST_OPEN] == "ChestOpen");
static_assert(StaticVar::keySound[SOUND_ARROW_RAIN_SKILL] == "ArrowRainSkill");
static_assert(StaticVar::keySound[SOUND_CONFETTI] == "Confetti");
static_assert(StaticVar::keySound[SOUND_SAW] == "Saw");
static_assert(StaticVar::keySound[SOUND_SPIN] == "Spin");
static_assert(StaticVar::keySound[SOUND_CRYSTAL_COLLECTABLE] == "CrystalCollectable");
static_assert(StaticVar::keySound.size() == SOUND_CRYSTAL_COLLECTABLE + 1);
