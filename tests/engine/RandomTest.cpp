/*
 * Checks the shared random source in two modes. Seeded draws must stay in range and replay from a
 * seed or a saved state, while a ScriptedRandom in scope feeds fixed values to the same static
 * calls. Scripts nest like a stack, and one that cannot answer a draw ends the process.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace velmor::engine {
namespace {

TEST(Random, DrawsStayInTheirRangesAndReachBothEnds) {
    Random::Seed(7);
    std::set<int> dice;
    bool low = false, high = false;
    for (int i = 0; i < 20000; ++i) {
        const int d = Random::Range(1, 6);
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 6);
        dice.insert(d);
        const float f = Random::Range(-0.01f, 0.03f);
        ASSERT_GE(f, -0.01f);
        ASSERT_LE(f, 0.03f);
        const float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        // Each end band is a thousandth of the range, so 20000 draws put about 20 in each, and the
        // fixed seed makes the outcome repeatable.
        low = low || u < 0.001f;
        high = high || u > 0.999f;
    }
    EXPECT_EQ(dice.size(), 6u);
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}

TEST(Random, SeedAndStateReplayTheSameSequence) {
    Random::Seed(2018);
    const Random::State saved = Random::GetState();
    const float a = Random::Value();
    const int b = Random::Range(0, 74);
    const float c = Random::Range(0.1f, 0.67f);

    Random::SetState(saved);
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(0, 74), b);
    EXPECT_EQ(Random::Range(0.1f, 0.67f), c);

    Random::Seed(2018);
    EXPECT_EQ(Random::Value(), a);
    Random::Seed(2019);
    EXPECT_NE(Random::GetState(), saved);
}

TEST(Random, ScriptedDrawsComeInOrderAndNestedScriptsRestore) {
    ScriptedRandom outer({0.25});
    {
        ScriptedRandom inner({0.98, 12, 0.03});
        EXPECT_EQ(Random::Value(), 0.98f);
        EXPECT_EQ(Random::Range(5, 14), 12);
        EXPECT_EQ(Random::Range(-0.01f, 0.03f), 0.03f);
        EXPECT_EQ(inner.Remaining(), 0u);
        EXPECT_EQ(inner.Taken(), 3u);
    }
    // Queued behind the 0.25, which the inner script's draws left untouched.
    outer.Add({0.5});
    EXPECT_EQ(Random::Value(), 0.25f);
    EXPECT_EQ(Random::Value(), 0.5f);
}

// A process that dies is a desktop one: the browser build's test programs have no fork.
#if GTEST_HAS_DEATH_TEST
TEST(RandomDeathTest, AScriptFailsLoudly) {
    // The threadsafe style starts the test program anew for each child instead of carrying on from
    // a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ScriptedRandom script({0.5});
            Random::Value();
            Random::Value();
        },
        "ran out of scripted draws");
    // Both ends of an integer range count, so 15 is the first value past Range(5, 14).
    EXPECT_DEATH(
        {
            ScriptedRandom script({15});
            Random::Range(5, 14);
        },
        "outside its range");
    EXPECT_DEATH(
        {
            ScriptedRandom script({7.5});
            Random::Range(5, 14);
        },
        "not whole");
}
#endif

}  // namespace
}  // namespace velmor::engine
