#include "app/CoreCommands.h"

#include <climits>
#include <ostream>

#include "app/ScriptDriver.h"
#include "platform/store/StoreSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Json.h"
#include "platform/render/Text.h"
#include "platform/core/Time.h"

namespace {
using Step = ScriptDriver::Step;

OrderedJsonNode objectTree(GameObject& g) {
    OrderedJsonNode node = {{"name", g.name()}, {"active", g.activeSelf()}};
    if (auto* t = g.getComponent<Text>()) node["text"] = t->text;
    if (g.childCount() > 0) {
        OrderedJsonNode children = OrderedJsonNode::array();
        for (GameObject* c : g.childList()) children.push_back(objectTree(*c));
        node["children"] = std::move(children);
    }
    return node;
}
}  // namespace

OrderedJsonNode saveDump(KeyValueStore& store) {
    OrderedJsonNode values = OrderedJsonNode::object();
    for (auto& e : store.entries()) {
        if (auto* i = std::get_if<std::int32_t>(&e.value)) values[e.key] = *i;
        else values[e.key] = std::get<std::string>(e.value);
    }
    return {{"dump", "save"}, {"values", values}};
}

void registerCoreCommands(ScriptDriver& driver, Engine& engine) {
    driver.addCommand("frames", 1, 1, [](const ScriptDriver::Line& l) {
        auto n = ScriptDriver::integer(l.args[0]);
        if (!n || *n < 0) return Step::fail("needs a frame count (0 or more), got '" + l.args[0] + "'");
        // A count past the frames left in a long long waits for ever rather than wrapping round.
        const long long target = *n > LLONG_MAX - Time::frameCount ? LLONG_MAX : Time::frameCount + *n;
        return Step::wait([target] { return Time::frameCount >= target; });
    });
    driver.addCommand("seconds", 1, 1, [](const ScriptDriver::Line& l) {
        auto s = ScriptDriver::number(l.args[0]);
        if (!s || *s < 0) return Step::fail("needs seconds (0 or more), got '" + l.args[0] + "'");
        double target = Time::time + *s;
        return Step::wait([target] { return Time::time >= target - 1e-9; });
    });
    driver.addCommand("until-scene", 1, 2, [&engine](const ScriptDriver::Line& l) {
        std::string name = l.args[0];
        double limit = 60;
        if (l.args.size() == 2) {
            auto s = ScriptDriver::number(l.args[1]);
            if (!s || *s < 0) return Step::fail("needs a maximum of seconds, got '" + l.args[1] + "'");
            limit = *s;
        }
        double deadline = Time::realtimeSinceStartup + limit;
        return Step::wait([&engine, name] { return engine.scenes().activeScene()->name() == name; },
                          [deadline] { return Time::realtimeSinceStartup > deadline; },
                          "scene '" + name + "' not reached within " + l.args.back() + " s");
    });
    driver.addCommand("store set-int", 2, 2, [&engine](const ScriptDriver::Line& l) {
        auto v = ScriptDriver::integer(l.args[1]);
        if (!v || *v < INT32_MIN || *v > INT32_MAX) return Step::fail("needs a 32-bit integer, got '" + l.args[1] + "'");
        if (!StoreSystem::of(engine).store().setInt(l.args[0], static_cast<std::int32_t>(*v))) return Step::fail("the store refused the write", 1);
        return Step::next();
    });
    driver.addCommand("store set-string", 1, -1, [&engine](const ScriptDriver::Line& l) {
        // The text is the rest of the line after the key, blanks included; a quoted text loses its quotes.
        std::string text = l.raw.substr(std::min(l.raw.size(), l.raw.find(l.args[0]) + l.args[0].size()));
        auto b = text.find_first_not_of(" \t");
        text = b == std::string::npos ? "" : text.substr(b);
        if (l.args.size() == 2 && text.size() >= 2 && text.front() == '"' && text.back() == '"') text = l.args[1];
        if (!StoreSystem::of(engine).store().setString(l.args[0], text)) return Step::fail("the store refused the write", 1);
        return Step::next();
    });
    driver.addCommand("store delete", 1, 1, [&engine](const ScriptDriver::Line& l) {
        StoreSystem::of(engine).store().deleteKey(l.args[0]);
        return Step::next();
    });
    driver.addCommand("dump save", 0, 0, [&engine, &driver](const ScriptDriver::Line&) {
        driver.out() << Json::dump(saveDump(StoreSystem::of(engine).store())) << std::endl;
        return Step::next();
    });
    driver.addCommand("dump scene", 0, 0, [&engine, &driver](const ScriptDriver::Line&) {
        OrderedJsonNode scenes = OrderedJsonNode::array();
        for (Scene* s : engine.scenes().loadedScenes()) {
            OrderedJsonNode objects = OrderedJsonNode::array();
            for (GameObject* r : s->roots()) objects.push_back(objectTree(*r));
            scenes.push_back({{"name", s->name()}, {"objects", objects}});
        }
        Scene* active = engine.scenes().activeScene();
        driver.out() << Json::dump(OrderedJsonNode{{"dump", "scene"}, {"active", active ? active->name() : ""}, {"scenes", scenes}})
                     << std::endl;
        return Step::next();
    });
    driver.addCommand("quit", 0, 0, [](const ScriptDriver::Line&) { return Step{Step::Kind::Quit}; });
}
