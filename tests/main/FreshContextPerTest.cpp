// The test programs' main: every test plays in a world of its own, made fresh before it
// starts and dropped after it ends, as a fresh program would have it. The layers below the
// controller get a fresh platform (random source, clock, preferences, components); the
// controller and everything above get a whole fresh game session.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#ifdef VELMOR_TEST_SESSION
#include "control/GameSession.h"
#else
#include "engine/Context.h"
#endif

namespace {

#ifdef VELMOR_TEST_SESSION
using World = velmor::GameSession;
#else
using World = velmor::engine::Context;
#endif

class FreshWorldPerTest : public testing::EmptyTestEventListener {
  public:
    void OnTestStart(const testing::TestInfo& /*test*/) override {
        world_ = std::make_unique<World>();
        bound_.emplace(*world_);
    }
    void OnTestEnd(const testing::TestInfo& /*test*/) override {
        bound_.reset();
        world_.reset();
    }

  private:
    std::unique_ptr<World> world_;
    std::optional<World::Scope> bound_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The child of a death test hears no test events: it plays in this one.
    World program;
    const World::Scope bound(program);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshWorldPerTest);
    return RUN_ALL_TESTS();
}
