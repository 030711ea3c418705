#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Context.h"

namespace velmor::engine {

// The game's own advertising service. No ad network is reached: a rewarded video "loads"
// after a short delay on the main scheduler's timed calls, and showing it plays a short
// in-game clip that the player either watches to the end or closes early. Every event is
// raised from a timed call or from the call that caused it, so its handlers always run on
// the main thread, in the order a real service reports them:
//   load:  loaded, or failed to load;
//   show:  opening, started, then rewarded (watched to the end only) and closed;
//   a tap on the clip while it plays: left application.
// The advertising service's settings and state, which each game context keeps.
struct AdServiceSettings {
    std::string applicationId = "velmor-offline-app";
    std::string rewardedVideoUnitId = "velmor-offline-rewarded";
    double loadDelaySeconds = 0.5;
    bool failLoads = false;
    bool initialized_ = false;
    std::string initializedWith_;
};

class AdService {
    using Settings = AdServiceSettings;

  public:
    // The identifiers the game passes to the service.
    static constexpr HeldMember<&Settings::applicationId> applicationId{};
    static constexpr HeldMember<&Settings::rewardedVideoUnitId> rewardedVideoUnitId{};
    // How long a load takes.
    static constexpr HeldMember<&Settings::loadDelaySeconds> loadDelaySeconds{};
    // While set, every load that completes fails instead (no video available).
    static constexpr HeldMember<&Settings::failLoads> failLoads{};

    // What a load asks for; the default request asks for nothing in particular.
    struct Request {
        static Request Default() { return {}; }
    };
    struct EventArgs {
        std::string message;
    };
    struct Reward {
        std::string type;
        double amount = 0;
    };

    // A list of handlers, each added on behalf of an owner that can take its own back.
    template <typename Args>
    class Event {
      public:
        using Handler = std::function<void(const void* sender, const Args& args)>;
        void Add(const void* owner, Handler handler) {
            handlers_.emplace_back(owner, std::move(handler));
        }
        void Remove(const void* owner) {
            std::erase_if(handlers_, [owner](const auto& h) { return h.first == owner; });
        }
        void Clear() { handlers_.clear(); }
        std::size_t Count() const { return handlers_.size(); }
        // Handlers added or removed while it runs take effect from the next one.
        void Raise(const void* sender, const Args& args) const {
            const auto handlers = handlers_;
            for (const auto& h : handlers) {
                h.second(sender, args);
            }
        }

      private:
        std::vector<std::pair<const void*, Handler>> handlers_;
    };

    // The one rewarded-video object the service provides.
    class RewardedVideo {
      public:
        enum class State { NotLoaded, Loading, Loaded, Showing };

        Event<EventArgs> OnAdLoaded;
        Event<EventArgs> OnAdFailedToLoad;
        Event<EventArgs> OnAdOpening;
        Event<EventArgs> OnAdStarted;
        Event<Reward> OnAdRewarded;
        Event<EventArgs> OnAdClosed;
        Event<EventArgs> OnAdLeftApplication;

        // Starts loading a video; nothing while one is loading, loaded or showing.
        void LoadAd(const Request& request, const std::string& unitId);
        bool IsLoaded() const { return state_ == State::Loaded; }
        State GetState() const { return state_; }
        const std::string& UnitId() const { return unitId_; }
        // Shows the loaded video: opening, then started. Nothing when none is loaded.
        void Show();

        // The player, while the video plays: watches it to the end (rewarded, closed),
        // closes it early (closed only), or taps it (left application).
        void WatchToEnd();
        void CloseEarly();
        void LeaveApplication();

        // Drops the handlers and any load in progress; nothing is loaded.
        void Reset();

      private:
        void Close();

        State state_ = State::NotLoaded;
        std::string unitId_;
    };

    static void Initialize(const std::string& applicationId);
    static bool IsInitialized() { return initialized_; }
    static const std::string& InitializedWith() { return initializedWith_; }
    static RewardedVideo& Video();

    // The service as a fresh game context has it, settings included.
    static void Reset();

  private:
    static constexpr HeldMember<&Settings::initialized_> initialized_{};
    static constexpr HeldMember<&Settings::initializedWith_> initializedWith_{};
};

}  // namespace velmor::engine
