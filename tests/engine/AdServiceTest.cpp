// The game's own advertising service: loading on the virtual clock, and the order in which
// a rewarded video's events reach their handlers.
#include "engine/AdService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Scheduler.h"

namespace velmor::engine {
namespace {

// Writes down the name of each event as it is raised, so a test can compare whole sequences. The
// clock and the service are shared by the process, hence the resets on both sides of a test.
class AdServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Scheduler::Main().Reset();
        AdService::Reset();
        auto& v = video();
        // Makes a handler that records the given name and checks the sender. Its generic last
        // parameter lets the same recorder fit events whatever their argument type.
        const auto note = [this](const char* name) {
            return [this, name](const void* sender, const auto&) {
                EXPECT_EQ(sender, &video());
                events.emplace_back(name);
            };
        };
        // The fixture is given as owner, the key by which its handlers can be removed later. They
        // capture its address, so they must not be called once it is gone.
        v.OnAdLoaded.Add(this, note("loaded"));
        v.OnAdFailedToLoad.Add(this, note("failed"));
        v.OnAdOpening.Add(this, note("opening"));
        v.OnAdStarted.Add(this, note("started"));
        v.OnAdRewarded.Add(this, note("rewarded"));
        v.OnAdClosed.Add(this, note("closed"));
        v.OnAdLeftApplication.Add(this, note("left"));
    }
    void TearDown() override {
        AdService::Reset();
        Scheduler::Main().Reset();
    }

    static AdService::RewardedVideo& video() { return AdService::Video(); }
    // Only asks for the video: the result comes when a test advances the clock.
    static void Load() {
        video().LoadAd(AdService::Request::Default(), AdService::rewardedVideoUnitId);
    }

    std::vector<std::string> events;
};

TEST_F(AdServiceTest, InitialisesWithTheConfiguredIdentifier) {
    EXPECT_FALSE(AdService::IsInitialized());
    AdService::applicationId = "another-app";
    AdService::Initialize(AdService::applicationId);
    EXPECT_TRUE(AdService::IsInitialized());
    EXPECT_EQ(AdService::InitializedWith(), "another-app");
    // Reset also puts back the configured identifiers, so the changed one doesn't reach later
    // tests.
    AdService::Reset();
    EXPECT_EQ(AdService::applicationId, "velmor-offline-app");
    EXPECT_EQ(AdService::rewardedVideoUnitId, "velmor-offline-rewarded");
}

TEST_F(AdServiceTest, ALoadCompletesOnTheClockOrFails) {
    struct Case {
        bool fail;
        bool loaded;
        const char* event;
    };
    const Case cases[] = {{false, true, "loaded"}, {true, false, "failed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        events.clear();
        AdService::failLoads = c.fail;
        Load();
        EXPECT_EQ(video().UnitId(), AdService::rewardedVideoUnitId);
        EXPECT_EQ(video().GetState(), AdService::RewardedVideo::State::Loading);
        // Half the delay is too early for a result. The full delay after it brings the total to
        // one and a half, past the due time.
        Scheduler::Main().Advance(AdService::loadDelaySeconds / 2);
        EXPECT_TRUE(events.empty());
        Scheduler::Main().Advance(AdService::loadDelaySeconds);
        EXPECT_EQ(video().IsLoaded(), c.loaded);
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        // Nothing is showing yet, so this raises no event: the count further down is still 1.
        video().CloseEarly();
        if (c.loaded) {
            // A loaded video stays loaded: asking again changes nothing.
            Load();
            // Long enough for a second load to finish, had one been started.
            Scheduler::Main().Advance(AdService::loadDelaySeconds * 2);
            EXPECT_EQ(events.size(), 1u);
            // Uses up the loaded video, so that the failing case starts from an empty service and
            // its request really begins a load.
            video().Show();
            video().CloseEarly();
        }
    }
}

TEST_F(AdServiceTest, ShowingRaisesTheEventsInOrder) {
    struct Case {
        const char* name;
        std::function<void()> play;
        std::vector<std::string> expected;
    };
    // The reward comes only from watching to the end, and always before the close. Leaving the
    // application doesn't end the video, which can still be watched and rewarded.
    const Case cases[] = {
        {"watched", [] { video().WatchToEnd(); }, {"opening", "started", "rewarded", "closed"}},
        {"closed early", [] { video().CloseEarly(); }, {"opening", "started", "closed"}},
        {"tapped",
         [] {
             video().LeaveApplication();
             video().WatchToEnd();
         },
         {"opening", "started", "left", "rewarded", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        Scheduler::Main().Advance(AdService::loadDelaySeconds);
        // Drops "loaded", so the expected lists begin with the opening.
        events.clear();
        video().Show();
        EXPECT_EQ(video().GetState(), AdService::RewardedVideo::State::Showing);
        c.play();
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(video().GetState(), AdService::RewardedVideo::State::NotLoaded);
    }
}

// Out of turn, these calls do nothing: no event is raised and the state doesn't move.
TEST_F(AdServiceTest, NothingShowsOrPlaysWithoutALoadedVideo) {
    video().Show();
    video().WatchToEnd();
    video().CloseEarly();
    video().LeaveApplication();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(video().GetState(), AdService::RewardedVideo::State::NotLoaded);
}

TEST_F(AdServiceTest, AClosedHandlerCanAskForTheNextVideo) {
    video().OnAdClosed.Add(nullptr, [](const void*, const auto&) { Load(); });
    Load();
    Scheduler::Main().Advance(AdService::loadDelaySeconds);
    video().Show();
    video().CloseEarly();
    // The video must count as not loaded before the closed handlers run. If the state were set
    // after them, it would overwrite the Loading that this handler has just brought about.
    EXPECT_EQ(video().GetState(), AdService::RewardedVideo::State::Loading);
    Scheduler::Main().Advance(AdService::loadDelaySeconds);
    EXPECT_TRUE(video().IsLoaded());
}

TEST_F(AdServiceTest, AnOwnerTakesBackItsHandlers) {
    // Removes by owner, from this one event only. The other handlers stay, but a successful load
    // raises none of them, so the list remains empty although the video loads.
    video().OnAdLoaded.Remove(this);
    EXPECT_EQ(video().OnAdLoaded.Count(), 0u);
    Load();
    Scheduler::Main().Advance(AdService::loadDelaySeconds);
    EXPECT_TRUE(video().IsLoaded());
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace velmor::engine
