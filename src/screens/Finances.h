#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "model/Game.h"

namespace velmor {

// The user's finances: the shares held by company, the properties, every open loan and
// mortgage, and last month's statement. The holdings are valued from stored figures (the
// price a share was last set to, never a fresh quote); the statement is taken at each
// month start from the user's figures before and after the day that booked it, so that
// nothing the game books changes.
class Finances : public engine::Component {
  public:
    // What one month start booked for the user.
    struct Statement {
        std::string date;
        double cashBefore = 0;
        double cashAfter = 0;
        // Paid from the stored monthly payments.
        double loanPayment = 0;
        double mortgagePayments = 0;
        // Random events that struck the user that day.
        double events = 0;
        // The properties' value after less before.
        double appreciation = 0;
        // Rents and dividends less the management cost: the cash change the rest leaves.
        double Income() const {
            return cashAfter - cashBefore - events + loanPayment + mortgagePayments;
        }
    };

    // The figures a month start's statement begins from, read before the day.
    static Statement Before(const Game& game);
    // The same statement completed from the figures after the day.
    static void After(const Game& game, Statement& s);
    static double PropertyValue(const Player& user);

    // The screen's sections, each a heading and its lines, read afresh on every call.
    struct Section {
        std::string heading;
        std::vector<std::string> lines;
    };
    std::vector<Section> Sections() const;
    const std::optional<Statement>& LastMonth() const { return lastMonth_; }

  protected:
    void Wake() override;

  private:
    std::optional<Statement> pending_;
    std::optional<Statement> lastMonth_;
};

}  // namespace velmor
