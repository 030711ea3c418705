#include "sim/Session.h"

#include "engine/Component.h"
#include "engine/Scheduler.h"

namespace velmor::sim {

namespace {

void FreshProcess() {
    GameSession::Active().FreshController();
    engine::Scheduler::Main().Reset();
}

}  // namespace

Session::Session() {
    FreshProcess();
    controller_ = std::make_unique<GameHandler>();
    eventBanner_ = std::make_unique<RandomEvent>();
    eventBanner_->Create();
    GameSession::Active().screens.elimination = [this](const std::string& text) {
        banners_.push_back(text);
    };
    GameSession::Active().gameEnded = [this](double credits, bool won, int rank) {
        outcome_ = Outcome{credits, won, rank};
    };
    GameSession::Active().screens.calendarEnded = [this] { calendarEnded_ = true; };
    controller_->Show();
}

Session::~Session() {
    eventBanner_.reset();
    controller_.reset();
    FreshProcess();
}

void Session::Begin(bool resume) {
    if (resume) {
        controller_->Load();
    } else {
        controller_->NewGame();
    }
    game_ = GameSession::Active().current;
    GameSession::Active().start = true;
    // The controller's frame sees the flag and arms the daily tick.
    engine::Component::RunFrame();
}

void Session::SaveNothing() {
    // Without a data directory the controller saves nothing; it was given the
    // program's when it woke.
    GameSession::Active().path.clear();
}

bool Session::Step() {
    if (outcome_ || calendarEnded_ || !engine::Scheduler::Main().RunNext()) {
        return false;
    }
    // An event's banner paused the game: dismiss it as the player would. Never once the
    // game is over, as that would start the next one.
    if (eventBanner_->randomEventScreen.IsShown()) {
        banners_.push_back(eventBanner_->Event.text + " " + eventBanner_->MoneyValue.text);
        if (outcome_) {
            eventBanner_->randomEventScreen.Hide();
        } else {
            eventBanner_->Dismiss();
        }
    }
    // The tick that found the calendar at its end played no day.
    return !calendarEnded_;
}

}  // namespace velmor::sim
