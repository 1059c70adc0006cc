#include "app/LevelTally.h"

#include <cmath>

#include "app/LevelFlow.h"
#include "board/GameplayController.h"
#include "pieces/Joysticks.h"
#include "platform/core/Time.h"

void LevelTally::tick() {
    lastTick = Time::time;
    if (endSeen) return;
    const LevelFlow::State state = LevelFlow::state();
    if (!started) {
        if (state == LevelFlow::State::NoBoard) return;
        started = true;
        levelStart = Time::time;
    }
    if (auto* joy = Joysticks::instance) {
        gun = static_cast<int>(joy->IDGun);
        skills = joy->skillsFired;
    }
    if (auto* board = GameplayController::instance) items = board->itemsUsed;
    const bool shooting = Joysticks::instance && Joysticks::instance->isShooting;
    if (shooting && !wasShooting) ++volleys;
    wasShooting = shooting;
    if (state != LevelFlow::State::Won && state != LevelFlow::State::Lost) return;
    auto* gc = GameplayController::instance;
    endSeen = true;
    won = state == LevelFlow::State::Won;
    stars = won && gc ? GameplayController::starsForBlood(gc->bloodCharacter) : 0;
    chapters = gc ? gc->turnChapter : 0;
    gold = gc ? gc->goldLevel : 0;
    gear = gc ? gc->gearLevel : 0;
    endTime = Time::time;
}

nlohmann::ordered_json LevelTally::result() const {
    nlohmann::ordered_json line;
    line["result"] = won ? "win" : "lost";
    line["level"] = levelIndex;
    line["stars"] = won ? stars : 0;
    line["chapters"] = chapters;
    line["volleys"] = volleys;
    line["gold"] = gold;
    line["gear"] = gear;
    const double end = endSeen ? endTime : lastTick;
    line["gameSeconds"] = std::round((end - (started ? levelStart : end)) * 100.0) / 100.0;
    line["gun"] = gun;
    line["skills"] = skills;
    line["items"] = items;
    return line;
}
