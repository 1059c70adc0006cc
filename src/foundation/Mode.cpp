/*
 * Makes weighted random choices from a shuffled pool of the numbers 0 to poolSize - 1. The object
 * that claims the instance builds the pool; pickFrom then draws one number, reduces it modulo k
 * and lets chooseIndex turn the remainder into an index.
 */
#include "foundation/Mode.h"
#include "platform/core/SingleInstance.h"

#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

void Mode::setRandomNumber() {
    randomNumber.resize(poolSize);
    for (int i = 0; i < poolSize; ++i) randomNumber[static_cast<std::size_t>(i)] = i;
    // Only swaps are made, so the pool still holds each number exactly once.
    for (int i = poolSize - 1; i > 1; --i) {
        const int j = Random::range(0, poolSize - 1);
        std::swap(randomNumber[static_cast<std::size_t>(i)], randomNumber[static_cast<std::size_t>(j)]);
    }
}

int Mode::pickFrom(const std::vector<int>& pool, const std::vector<int>& weights, int k) {
    // Checked before the modulo below, since a remainder by zero is undefined.
    if (k <= 0) {
        Log::error("randomNumber called with modulus " + std::to_string(k));
        return 0;
    }
    int number;
    if (!pool.empty()) {
        number = pool[static_cast<std::size_t>(Random::range(0, static_cast<int>(pool.size()) - 1))];
    } else {
        Log::warning("randomNumber called before the random pool was built");
        number = Random::range(0, poolSize - 1);
    }
    return chooseIndex(weights, number % k);
}

int Mode::chooseIndex(const std::vector<int>& weights, int v) {
    long long sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Running sums mark where each weight's share ends: with weights 50, 30, 20 a v of 73
        // passes 50 and falls below 80, giving index 1. A v at or above the total gives 0.
        sum += weights[i];
        if (v < sum) return static_cast<int>(i);
    }
    return 0;
}

void Mode::awake() {
    if (!claimInstance(instance, this)) return;
    // Built at registration rather than at start so that no awake or start of the first frame can
    // draw before the pool exists.
    setRandomNumber();
}

void Mode::onDestroy() {
    if (instance == this) instance = nullptr;
}
