/*
 * Starts an engine and checks that an object outlives two frames.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"

TEST(Smoke, EngineRunsAFrame) {
    Engine engine;
    GameObject* g = GameObject::create("a");
    engine.runFrames(2);
    EXPECT_EQ(g->name(), "a");
}
