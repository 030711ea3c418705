/*
 * Checks the life of a component: the order of its steps, its timed calls, and what happens when
 * components come and go during a frame. Probes write each step into one shared log, and the tests
 * compare that log as a whole, so an extra, missing or misplaced step fails. Frames are driven by
 * hand through Component::RunFrame, and time by advancing the main scheduler, which the fixture
 * resets around each test.
 */
#include "engine/Component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Scheduler.h"

namespace velmor::engine {
namespace {

// A component that writes down every step it is given.
class Probe : public Component {
  public:
    // The log is held by reference, so it has to outlive the probe; the name tells several probes
    // apart in one log.
    explicit Probe(std::vector<std::string>& log, std::string name = "p")
        : log_(log), name_(std::move(name)) {}
    ~Probe() override = default;

    // Extra work done inside the probe's frame, after the step is noted; empty means none.
    std::function<void()> onFrame;

  protected:
    void Wake() override { Note("wake"); }
    void Start() override { Note("start"); }
    void OnShow() override { Note("show"); }
    void OnHide() override { Note("hide"); }
    void EveryFrame() override {
        Note("frame");
        if (onFrame) {
            onFrame();
        }
    }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "unpause"); }
    void OnApplicationQuit() override { Note("quit"); }

  private:
    void Note(const std::string& step) { log_.push_back(name_ + ":" + step); }
    std::vector<std::string>& log_;
    std::string name_;
};

class ComponentTest : public ::testing::Test {
  protected:
    void SetUp() override { Scheduler::Main().Reset(); }
    void TearDown() override { Scheduler::Main().Reset(); }
    std::vector<std::string> log;
};

TEST_F(ComponentTest, StepsComeInTheirOrderAndShowingRepeats) {
    Probe p(log);
    Component::RunFrame();  // not shown yet: nothing
    p.Show();
    p.Show();  // already shown: nothing
    Component::RunFrame();
    Component::RunFrame();
    p.Hide();
    Component::RunFrame();  // hidden: no frame
    p.Hide();
    p.Show();
    Component::RunFrame();
    // Wake and start appear once although the probe is shown twice. Start waits for the first
    // frame after showing, and the second Hide leaves no trace.
    EXPECT_EQ(log, (std::vector<std::string>{"p:wake", "p:show", "p:start", "p:frame", "p:frame",
                                             "p:hide", "p:show", "p:frame"}));
}

TEST_F(ComponentTest, TimedCallsRunWhileHiddenAndEndWithTheComponent) {
    int samples = 0;
    {
        Probe p(log);
        p.Create();
        p.InvokeRepeating(0, 1.5, [&] { ++samples; });
        EXPECT_TRUE(p.IsInvoking());
        Scheduler::Main().Advance(3.0);  // at 0, 1.5 and 3.0, shown or not
        EXPECT_EQ(samples, 3);
        p.CancelInvoke();
        EXPECT_FALSE(p.IsInvoking());
        // This call is still pending when the block ends. Its closure refers to samples, which
        // therefore lives outside the block.
        p.Invoke(1, [&] { ++samples; });
    }
    // Destroyed before its call fell due: the call is gone with it.
    Scheduler::Main().Advance(5);
    EXPECT_EQ(samples, 3);
    // Nothing due at all shows that the destructor removed the call itself, not just its effect.
    EXPECT_FALSE(Scheduler::Main().NextDueMicros().has_value());
}

TEST_F(ComponentTest, AFrameSurvivesComponentsMadeAndDestroyedDuringIt) {
    auto a = std::make_unique<Probe>(log, "a");
    auto b = std::make_unique<Probe>(log, "b");
    std::unique_ptr<Probe> c;
    a->onFrame = [&] {
        b.reset();  // destroyed before its turn: skipped
        c = std::make_unique<Probe>(log, "c");
        c->Show();  // made during the frame: joins the next one
    };
    a->Show();
    b->Show();
    log.clear();
    Component::RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:frame", "c:wake", "c:show"}));
    // Left in place, the hook would replace c with a new probe again in the second frame.
    a->onFrame = nullptr;
    log.clear();
    Component::RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:frame", "c:start", "c:frame"}));
}

TEST_F(ComponentTest, PauseAndQuitReachEveryCreatedComponent) {
    // The third probe is neither shown nor created, so it hears nothing. Being hidden does not
    // matter: Create alone is enough to be told.
    Probe shown(log, "shown"), hidden(log, "hidden"), never(log, "never");
    shown.Show();
    hidden.Create();
    log.clear();
    Component::NotifyPause(true);
    Component::NotifyPause(false);
    Component::NotifyQuit();
    EXPECT_EQ(log, (std::vector<std::string>{"shown:pause", "hidden:pause", "shown:unpause",
                                             "hidden:unpause", "shown:quit", "hidden:quit"}));
}

}  // namespace
}  // namespace velmor::engine
