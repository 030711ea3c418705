#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/Component.h"
#include "engine/Text.h"
#include "model/Businesses.h"
#include "model/Game.h"
#include "model/Property.h"

namespace velmor {

// What happened, told to the player: a short message that stays a few seconds after each
// move, and a log of the moves and of the game's news (random events, eliminations, each
// 1 January) with their dates. A move is told from the user's stored figures before and
// after it; a move that changed nothing is told why, from figures read before it.
class NewsLog : public engine::Component {
  public:
    static constexpr std::size_t kMostEntries = 300;
    // How long a message stays before it is cleared.
    static constexpr double kMessageSeconds = 4.0;

    struct Entry {
        std::string date;
        std::string text;
    };

    // The user's figures a move can change, as the game stores them.
    struct Holdings {
        double money = 0;
        std::int64_t debt = 0;
        // What the mortgages still owe, read from the records themselves: a new one counts
        // at once, before the day's work sums the debt again.
        double mortgaged = 0;
        std::int64_t loans = 0;
        StockHoldings stocks{};
        std::int64_t houses = 0;
        std::int64_t apartments = 0;
        bool office = false;
        int officeLevel = 0;
        int employees = 0;
    };
    static Holdings Take(const Game& game);
    // What a move did, from the figures before and after it; empty when nothing changed.
    static std::string Outcome(const Game& game, const Holdings& before, const Holdings& after);

    // Why a move would change nothing, from the stored figures before it; empty when it
    // can go ahead.
    static std::string ShareRefusal(const Game& game, int index, std::int64_t quantity);
    static std::string OfferRefusal(const Game& game, const AbstractClasses::Property& offer,
                                    bool house);
    static std::string LoanRefusal(const Game& game, double amount);
    static std::string PayOffRefusal(const Game& game);
    static std::string OfficeRefusal(const Game& game);
    static std::string UpgradeRefusal(const Game& game);
    static std::string HireRefusal(const Game& game);
    static std::string FireRefusal(const Game& game);

    // "$1,234" for the figures of the news.
    static std::string Money(double x);
    // The same with its sign: "-$1,234" for a figure below nothing.
    static std::string SignedMoney(double x);

    // The message shown now, empty once it has been cleared.
    engine::Text message;
    const std::deque<Entry>& Entries() const { return entries_; }

    // Adds a line to the log, dated today, and shows it as the message.
    void Tell(const std::string& text);
    // After a move: what it did, or the reason it did nothing (when one was found).
    void Moved(const Holdings& before, const std::string& refusal);

  protected:
    void Wake() override;

  private:
    std::deque<Entry> entries_;
};

}  // namespace velmor
