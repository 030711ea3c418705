#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "model/Game.h"

namespace velmor {

// The user's finances: the shares held by company, the properties, every open loan and
// mortgage, and last month's statement. The holdings are valued from stored figures (the
// price a share was last set to, never a fresh quote); the statement is the game's own
// record of what the month start booked, part by part, taken with the user's cash before
// and after that day, so that nothing here books or draws anything.
class Finances : public engine::Component {
  public:
    // What one month start booked for the user.
    struct Statement {
        std::string date;
        double cashBefore = 0;
        double cashAfter = 0;
        MonthStatement parts;
    };

    // The properties' value and the stored monthly mortgage payments, as they stand.
    static double PropertyValue(const Player& user);
    static double MortgagePayments(const Player& user);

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
    std::optional<double> cashBefore_;
    std::optional<Statement> lastMonth_;
};

}  // namespace velmor
