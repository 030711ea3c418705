// Each game context is a world of its own: its random source, clock, preferences,
// components and kept values are untouched by another bound on the same thread meanwhile
// or on another thread at the same time, and a scope puts back the context it found.
#include "engine/Context.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"

namespace velmor::engine {
namespace {

// Values a piece of code keeps between its objects, as a screen's static fields name them.
struct Kept {
    int count = 0;
    struct Inner {
        int level = 0;
    } inner;
};
class Keeper {
  public:
    static constexpr HeldMember<&Kept::count> count{};
    static constexpr HeldMember<&Kept::inner, &Kept::Inner::level> level{};
    static constexpr InstanceOf<Keeper> instance{};
};

class Ticker : public Component {
  public:
    int frames = 0;

  protected:
    void EveryFrame() override { ++frames; }
};

std::vector<float> Draws(std::uint32_t seed, int n) {
    Random::Seed(seed);
    std::vector<float> draws;
    for (int i = 0; i < n; ++i) {
        draws.push_back(Random::Value());
    }
    return draws;
}

TEST(GameContext, AnotherContextBoundMeanwhileLeavesThisOneAsItWas) {
    Context& mine = Context::Active();
    Random::Seed(3);
    const float firstDraw = Random::Value();
    Keeper::count = 5;
    Keeper::level = 2;
    Keeper keeper;
    Keeper::instance = &keeper;
    Preferences::SetInt("Difficulty", 4);
    Scheduler::Main().Advance(1.5);
    Ticker ticker;
    ticker.Show();
    {
        Context other;
        const Context::Scope bound(other);
        EXPECT_EQ(&Context::Active(), &other);
        // A fresh world: nothing of the first shows here.
        EXPECT_EQ(Keeper::count, 0);
        EXPECT_EQ(Keeper::level, 0);
        EXPECT_EQ(Keeper::instance, nullptr);
        EXPECT_EQ(Preferences::GetInt("Difficulty"), 0);
        EXPECT_EQ(Scheduler::Main().Now(), 0.0);
        Keeper::count = 9;
        Draws(77, 10);
        Preferences::SetInt("Difficulty", 1);
        Component::RunFrame();  // the first context's component is not this one's
    }
    EXPECT_EQ(&Context::Active(), &mine);
    EXPECT_EQ(ticker.frames, 0);
    EXPECT_EQ(Keeper::count, 5);
    EXPECT_EQ(Keeper::level, 2);
    EXPECT_EQ(Keeper::instance, &keeper);
    EXPECT_EQ(Preferences::GetInt("Difficulty"), 4);
    EXPECT_EQ(Scheduler::Main().Now(), 1.5);
    // The generator goes on from its own second draw.
    Random::Seed(3);
    EXPECT_EQ(Random::Value(), firstDraw);
    Component::RunFrame();
    EXPECT_EQ(ticker.frames, 1);
}

TEST(GameContext, ContextsOnTwoThreadsDrawAsEachWouldAlone) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a page has one thread";
#endif
    constexpr int kDraws = 200000;
    const std::vector<float> sevenAlone = Draws(7, kDraws);
    const std::vector<float> nineAlone = Draws(9, kDraws);
    ASSERT_NE(sevenAlone, nineAlone);
    std::vector<float> seven, nine;
    const auto play = [](std::uint32_t seed, std::vector<float>& out) {
        Context own;
        const Context::Scope bound(own);
        out = Draws(seed, kDraws);
    };
    std::thread one(play, 7u, std::ref(seven));
    std::thread two(play, 9u, std::ref(nine));
    one.join();
    two.join();
    EXPECT_EQ(seven, sevenAlone);
    EXPECT_EQ(nine, nineAlone);
}

}  // namespace
}  // namespace velmor::engine
