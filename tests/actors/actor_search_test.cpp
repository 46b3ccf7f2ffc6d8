// Finding children by name, index, path and predicate.
#include <gtest/gtest.h>

#include <functional>

#include "src/engine/actor.h"

namespace {

using Engine::Actor;

Actor* Named(Actor* parent, const std::string& name) {
    auto* child = new Actor();
    child->SetName(name);
    parent->AddChild(child);
    return child;
}

// root: a, 2, b, x; x: x0, y; b: deep, y (the breadth-first later match); deep: y.
struct SearchTree {
    Actor root;
    Actor *a, *two, *b, *x, *x0, *xy, *deep, *by, *deepY;
    SearchTree() {
        a = Named(&root, "a");
        two = Named(&root, "2");
        b = Named(&root, "b");
        x = Named(&root, "x");
        x0 = Named(x, "x0");
        xy = Named(x, "y");
        deep = Named(b, "deep");
        by = Named(b, "y");
        deepY = Named(deep, "y");
    }
};

TEST(FindChild, NamesIndicesAndPaths) {
    SearchTree tree;
    struct Case {
        const char* path;
        bool recursive;
        Actor* expected;
    };
    const Case cases[] = {
        {"2", false, tree.two},  // the name wins over the index
        {"0", false, tree.a},    // an index when no child has the name
        {"3", false, tree.x},
        {"4", false, nullptr},  // out of range for one part: nothing
        {"y", false, nullptr},  // not recursive: only the children
        {"y", true, tree.by},   // the shallowest match, first in index order ('b' before 'x')
        {"x0", true, tree.x0},
        {"x/1", false, tree.xy},  // an index part
        {"x/y", false, tree.xy},
        {"x/z", false, nullptr},         // no such name and no number
        {"b/deep/y", true, tree.deepY},  // recursive has no effect on paths
        {"b/0/0", false, tree.deepY},
        {"x//y", false, nullptr},                  // an empty part is never an index
        {"99999999999999999999", false, nullptr},  // too long for an int: a name
        {"x/99999999999999999999", false, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tree.root.FindChild(c.path, c.recursive), c.expected) << c.path << " " << c.recursive;
}

TEST(FindChild, AnIndexAppliesOnEveryLevelOfABreadthFirstSearch) {
    SearchTree tree;
    Actor* deepIndex = tree.deep->GetChild(0);
    // "0" matches child 0 of the root first; a level below, the first queued actor's child 0.
    EXPECT_EQ(tree.root.FindChild("0", true), tree.a);
    EXPECT_EQ(tree.b->FindChild("0", true), tree.deep);
    EXPECT_EQ(tree.deep->FindChild("0", true), deepIndex);
}

TEST(FindChildIf, BreadthFirstWithoutTheActorItself) {
    SearchTree tree;
    const auto named = [](const char* name) {
        return [name](Actor* actor) { return actor->GetName() == name; };
    };
    EXPECT_EQ(tree.root.FindChildIf(named("y"), true), tree.by);
    EXPECT_EQ(tree.root.FindChildIf(named("y"), false), nullptr);
    EXPECT_EQ(tree.x->FindChildIf(named("y"), false), tree.xy);
    EXPECT_EQ(tree.root.FindChildIf([](Actor*) { return true; }, true), tree.a);
}

TEST(ForEachChild, VisitsBreadthFirstAndStopsAtFalse) {
    SearchTree tree;
    std::vector<std::string> names;
    tree.root.ForEachChild(
        [&](Actor* actor) {
            names.push_back(actor->GetName());
            return true;
        },
        true);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "2", "b", "x", "deep", "y", "x0", "y", "y"}));
    names.clear();
    tree.root.ForEachChild(
        [&](Actor* actor) {
            names.push_back(actor->GetName());
            return actor->GetName() != "b";
        },
        true);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "2", "b"}));
    names.clear();
    tree.root.ForEachChild(
        [&](Actor* actor) {
            names.push_back(actor->GetName());
            return true;
        },
        false);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "2", "b", "x"}));
}

using FindChildDeathTest = testing::Test;

TEST(FindChildDeathTest, AnEmptyPathAndAnIndexOutOfRangeInAPathAreFatal) {
    SearchTree tree;
    Named(tree.a, "only");
    EXPECT_EXIT(
        tree.root.FindChild("", false), testing::ExitedWithCode(1),
        R"(Assertion failed\. Expression: "childPathParts\.size\(\) == 1" At file: ".*actor_search\.cpp")");
    EXPECT_EXIT(tree.root.FindChild("a/1", false), testing::ExitedWithCode(1),
                R"(Actor::FindChild: can't find actor: "a/1" At file: ".*actor_search\.cpp", line: [0-9]+)");
}

}  // namespace
