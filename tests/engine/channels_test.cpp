#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Action.h"

using namespace engine;

namespace {
struct Listener {
    std::vector<int>* out;
    int id;
    void On(int v) { out->push_back(id * 100 + v); }
    void Other(int v) { out->push_back(-(id * 100 + v)); }
};
}  // namespace

TEST(Channels, OrderDuplicatesAndRemovalByIdentity) {
    std::vector<int> got;
    Listener a{&got, 1}, b{&got, 2};
    Action<int> ch;
    EXPECT_FALSE(ch.IsSet());
    ch.Add(&a, &Listener::On);
    ch.Add(&b, &Listener::On);
    ch.Add(&a, &Listener::On);  // duplicate: called twice
    ch.Invoke(5);
    EXPECT_EQ(got, (std::vector<int>{105, 205, 105}));
    got.clear();
    ch.Remove(&a, &Listener::Other);  // not there: nothing happens
    ch.Remove(&a, &Listener::On);     // removes the last one added
    ch.Invoke(1);
    EXPECT_EQ(got, (std::vector<int>{101, 201}));
    ch.RemoveAll(&a);
    ch.Remove(&b, &Listener::On);
    EXPECT_FALSE(ch.IsSet());
}

TEST(Channels, AddAndRemoveDuringRaiseApplyFromNextRaise) {
    Action<> ch;
    int owner1 = 0, owner2 = 0;
    std::vector<std::string> got;
    ch.Add(&owner1, [&] {
        got.push_back("first");
        ch.Remove(&owner2);
        ch.Add(&owner1, [&] { got.push_back("added"); }, 7);
    });
    ch.Add(&owner2, [&] { got.push_back("second"); });
    ch.Invoke();
    EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));
    got.clear();
    ch.Invoke();
    EXPECT_EQ(got, (std::vector<std::string>{"first", "added"}));
}

TEST(Channels, WholeFieldAssignmentReplacesHandlers) {
    Action<int> ch;
    int calls = 0, owner = 0;
    ch.Add(&owner, [&](int) { calls += 10; });
    ch = [&](int) { calls += 1; };
    ch.Invoke(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ch.Count(), 1);
}

TEST(Getters, SetClearByOwner) {
    Getter<int*> g;
    EXPECT_FALSE(g.IsSet());
    int a = 3, b = 4;
    g.Set(&a, [&] { return &a; });
    EXPECT_EQ(*g(), 3);
    g.Clear(&b);  // another provider cannot clear it
    EXPECT_TRUE(g.IsSet());
    g.Clear(&a);
    EXPECT_FALSE(g.IsSet());
}
