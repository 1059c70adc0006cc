#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

/// Holder of the shuffled random pool that StaticVar::randomNumber draws from. One lives for the
/// whole run on the persistent object; a second one destroys its own object.
class Mode : public Behaviour {
public:
    static constexpr int poolSize = 50000;
    /// The live holder, or null.
    static inline Mode* instance = nullptr;

    /// The pool: 0 .. poolSize-1 in shuffled order, built once when the holder registers.
    std::vector<int> randomNumber;

    /// Fills the pool with 0 .. poolSize-1 and shuffles it from the top down to index 2, each slot
    /// swapped with a uniform position of the whole list (the game's shuffle; not Fisher-Yates).
    void setRandomNumber();
    /// The weighted pick over this pool (StaticVar::randomNumber routes here): a uniform position of
    /// the pool, its number modulo k, then chooseIndex. k must be positive (otherwise 0, logged).
    /// With an empty pool the number is drawn uniformly from 0 .. poolSize-1 (same distribution).
    int pick(const std::vector<int>& weights, int k) const { return pickFrom(randomNumber, weights, k); }
    static int pickFrom(const std::vector<int>& pool, const std::vector<int>& weights, int k);
    /// The first index whose running sum of weights exceeds v; 0 when none does.
    static int chooseIndex(const std::vector<int>& weights, int v);

    void awake() override;
    void onDestroy() override;
};
