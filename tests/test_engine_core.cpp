/*
 * Pins down the rules the engine gives its objects: callback order, waking and activation,
 * deferred destruction, world positions, scene loading and adding systems during a frame. Recorder
 * components write their callbacks into a journal vector, which a test compares and clears between
 * actions, so a stray or missing callback shows up as a difference. Frames pass only when a test
 * calls runFrames, and objects created without a scene depend on the Engine that is alive at that
 * moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
// Records every callback it receives into a shared journal, named by its tag.
struct Recorder : Behaviour {
    std::vector<std::string>* journal;
    std::string label;
    Recorder(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
    void note(const char* what) { journal->push_back(label + ":" + what); }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
};

// Keeps the order of the entries it leaves. The fragment is matched against the label as well, so
// a label must not contain it.
std::vector<std::string> without(const std::vector<std::string>& all, const std::string& fragment) {
    std::vector<std::string> out;
    for (auto& s : all)
        if (s.find(fragment) == std::string::npos) out.push_back(s);
    return out;
}
}  // namespace

TEST(EngineCore, CallbacksFollowTheFrameOrder) {
    std::vector<std::string> j;  // outlives the engine, which reports onDestroy at shutdown
    Engine engine;
    GameObject* g = GameObject::create("g");
    g->addComponent<Recorder>(&j, "a");
    EXPECT_EQ(j, (std::vector<std::string>{"a:awake", "a:onEnable"}));
    j.clear();
    engine.runFrames(1);  // 1/60 s < fixed step: no fixedUpdate yet
    EXPECT_EQ(j, (std::vector<std::string>{"a:start", "a:update", "a:lateUpdate"}));
    j.clear();
    engine.runFrames(1);  // accumulated 2/60 s > 0.02 s: one fixed step before update
    EXPECT_EQ(j, (std::vector<std::string>{"a:fixedUpdate", "a:update", "a:lateUpdate"}));
    j.clear();
    GameObject::destroy(g);
    EXPECT_NE(g->name(), "");  // still alive until the end of the frame
    // About 0.0133 s was left over and this frame adds 0.0167 s, so a fixed step falls due here
    // too; the comparison below ignores fixedUpdate.
    engine.runFrames(1);
    // A queued object gets no more updates, only its farewell callbacks.
    EXPECT_EQ(without(j, "fixedUpdate"), (std::vector<std::string>{"a:onDisable", "a:onDestroy"}));
}

TEST(EngineCore, BuildScopeWakesAWholeTreeAfterItIsBuilt) {
    std::vector<std::string> j;  // outlives the engine, which reports onDestroy at shutdown
    Engine engine;
    struct LooksAtChild : Behaviour {
        bool sawChild = false;
        void awake() override { sawChild = gameObject()->find("child") != nullptr; }
    };
    LooksAtChild* probe = nullptr;
    Template tpl = [&](Scene& scene) {
        GameObject* root = GameObject::create("root", scene);
        // The component is added before the child exists. Waking it at once would leave sawChild
        // false, so the awake calls must wait until the whole tree is built.
        probe = root->addComponent<LooksAtChild>();
        GameObject::create("child", root)->addComponent<Recorder>(&j, "c");
        return root;
    };
    GameObject* holder = GameObject::create("holder");
    GameObject* made = instantiate(tpl, Vector3{1, 2, 0}, holder);
    EXPECT_TRUE(probe->sawChild);
    EXPECT_EQ(made->parent(), holder);
    EXPECT_FLOAT_EQ(made->transform().position().x, 1);
    EXPECT_EQ(j, (std::vector<std::string>{"c:awake", "c:onEnable"}));
}

TEST(EngineCore, ActivationTogglesEnableAndDefersAwakeOfInactiveObjects) {
    std::vector<std::string> j;  // outlives the engine, which reports onDestroy at shutdown
    Engine engine;
    GameObject* parent = GameObject::create("p");
    GameObject* child = GameObject::create("c", parent);
    parent->setActive(false);
    child->addComponent<Recorder>(&j, "c");
    EXPECT_TRUE(j.empty());
    engine.runFrames(2);
    EXPECT_TRUE(j.empty());
    parent->setActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"c:awake", "c:onEnable"}));
    j.clear();
    child->setActive(false);
    parent->setActive(false);  // already inactive below: no second onDisable
    EXPECT_EQ(j, (std::vector<std::string>{"c:onDisable"}));
    j.clear();
    child->setActive(true);  // parent still off
    EXPECT_TRUE(j.empty());
}

TEST(EngineCore, DestroyingAParentTakesItsChildrenAndWeakRefsClear) {
    Engine engine;
    GameObject* parent = GameObject::create("p");
    GameObject* child = GameObject::create("c", parent);
    Weak<GameObject> weakChild(child);
    // The whole branch is marked at once, but the objects live until the frame ends, so the weak
    // reference still holds.
    GameObject::destroy(parent);
    EXPECT_TRUE(child->isDestroyQueued());
    EXPECT_TRUE(weakChild);
    engine.runFrames(1);
    EXPECT_FALSE(weakChild);
    EXPECT_EQ(engine.scenes().activeScene()->rootCount(), 0);
}

TEST(EngineCore, TreeQueriesAndReparentingKeepWorldPosition) {
    Engine engine;
    GameObject* a = GameObject::create("a");
    a->transform().localPosition = {2, 0, 0};
    a->transform().localScale = {2, 2, 1};
    GameObject* b = GameObject::create("b", a);
    GameObject* c = GameObject::create("c", b);
    c->transform().localPosition = {1, 1, 0};
    EXPECT_EQ(a->find("b/c"), c);
    EXPECT_EQ(a->find("b/x"), nullptr);
    EXPECT_EQ(engine.scenes().find("a/b/c"), c);
    // a sits at x 2 with scale 2, so c's local (1, 1) becomes 2 + 1 * 2 = 4 and 0 + 1 * 2 = 2.
    EXPECT_FLOAT_EQ(c->transform().position().x, 4);
    EXPECT_FLOAT_EQ(c->transform().position().y, 2);
    c->setParent(nullptr);
    EXPECT_FLOAT_EQ(c->transform().position().x, 4);
    // With no parent left to scale it, c takes over the factor 2 in its own scale.
    EXPECT_FLOAT_EQ(c->transform().localScale.x, 2);
    GameObject* d = GameObject::create("d", a);
    EXPECT_EQ(d->siblingIndex(), 1);
    d->setSiblingIndex(0);
    EXPECT_EQ(a->child(0), d);
    EXPECT_EQ(a->child(5), nullptr);
}

TEST(EngineCore, ScenesLoadAsynchronouslyAndPersistentObjectsSurvive) {
    Engine engine;
    int builds = 0;
    engine.scenes().registerScene("One", [&](Scene& s) {
        ++builds;
        GameObject::create("inOne", s);
    });
    engine.scenes().loadImmediately("One");
    GameObject* keeper = GameObject::create("keeper");
    engine.scenes().dontDestroyOnLoad(keeper);
    Weak<GameObject> inOne(engine.scenes().find("inOne"));
    ASSERT_TRUE(inOne);
    // Loading the scene that is already open builds it a second time and destroys its old objects,
    // apart from the keeper.
    auto op = engine.scenes().loadSceneAsync("One");
    std::vector<float> progress;
    while (!op->isDone) {
        engine.runFrames(1);
        progress.push_back(op->progress);
        ASSERT_LT(progress.size(), 20u);
    }
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(inOne);
    EXPECT_EQ(engine.scenes().find("keeper"), keeper);
    // The last entry is left out: it was taken in the frame that finished the load, when progress
    // may pass 0.9.
    for (std::size_t i = 0; i + 1 < progress.size(); ++i) {
        EXPECT_LE(progress[i], 0.9f);
        EXPECT_LE(progress[i], progress[i + 1]);
    }
    LogCapture log;
    auto bad = engine.scenes().loadSceneAsync("Nope");
    engine.runFrames(5);
    // A load of an unknown name hands back an operation that does not complete, so a loop waiting
    // on isDone needs its own limit.
    EXPECT_FALSE(bad->isDone);
    EXPECT_TRUE(log.contains("Nope"));
}

TEST(EngineCore, ASystemMayAddAnotherWhileTheFrameRuns) {
    // Services made on first use (device, audio) can be created from inside a hook.
    struct Counter : EngineSystem {
        int steps = 0;
        void fixedStep(float) override { ++steps; }
    };
    struct Spawner : EngineSystem {
        void fixedStep(float) override {
            // Sixteen additions per fixed step make a growing container likely to move its
            // elements while the engine is still going through them, which iterators into a vector
            // would not survive.
            for (int i = 0; i < 16; ++i) Engine::current().addSystem(std::make_unique<Counter>());
        }
    };
    Engine engine;
    engine.addSystem(std::make_unique<Spawner>());
    // Fixed steps fall due in the second and third frames, so counters added in the second have
    // run by the end of the third.
    engine.runFrames(3);
    auto* first = engine.system<Counter>();
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->steps, 0);
}
