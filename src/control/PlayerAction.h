#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace velmor {

// One move of the player, as a value: what it is and its figures. Moves are made through
// PlayerActions, and a record of a game's moves is a list of these (ActionRecording).
// The screens' own steps that draw from the random source or change the game are entries
// of their own beside the moves: the price quotes, the net-worth graph's samples and the
// management panel's efficiency.
struct PlayerAction {
    enum class Kind {
        BuyShares,      // index: company 0-24; quantity: shares asked for
        SellShares,     // index: company 0-24; quantity: shares offered
        BuyHouse,       // index: the offer's place in the game's houses on offer
        BuyApartment,   // index: the offer's place in the apartment buildings on offer
        BuyOffice,      // the property-management office
        UpgradeOffice,  // one office level more
        Hire,           // one employee more
        Fire,           // one employee fewer
        Borrow,         // amount: dollars asked of the bank
        PayOff,         // the mortgages and the loan, paid with the cash
        Stake,          // index: the card game's stake 0-3, out of the cash now
        CardGuess,      // higher; amount: the stake played; faceUp and drawn: the cards' ranks
        ManageCompany,  // index: company 0-24; percentages: marketing, competition, sales
        WatchVideo,     // a rewarded video shown, or asked for when none is ready
        VideoReward,    // a rewarded video watched to the end: months of revenue boost
        QuoteMaximum,   // index: company 0-24; the buy screen's most shares the cash buys
        QuotePrice,     // index: company 0-24; the industry table's row, at a fresh quote
        SampleWorths,   // the graph's sample: every participant's net worth into its history
        Efficiency,     // the management panel's efficiency, worked out again
    };

    Kind kind = Kind::PayOff;
    int index = -1;
    std::int64_t quantity = 0;
    double amount = 0;
    bool higher = false;
    int faceUp = 0;
    int drawn = 0;
    // In percent, as the management sliders hold them.
    std::array<float, 3> percentages{};

    static PlayerAction BuyShares(int index, std::int64_t quantity);
    static PlayerAction SellShares(int index, std::int64_t quantity);
    static PlayerAction BuyHouse(int offer);
    static PlayerAction BuyApartment(int offer);
    static PlayerAction BuyOffice();
    static PlayerAction UpgradeOffice();
    static PlayerAction Hire();
    static PlayerAction Fire();
    static PlayerAction Borrow(double amount);
    static PlayerAction PayOff();
    static PlayerAction Stake(int stake);
    static PlayerAction CardGuess(bool higher, double stake, int faceUpRank, int drawnRank);
    static PlayerAction ManageCompany(int index, float marketing, float competition,
                                      float productSales);
    static PlayerAction WatchVideo();
    static PlayerAction VideoReward();
    static PlayerAction QuoteMaximum(int index);
    static PlayerAction QuotePrice(int index);
    static PlayerAction SampleWorths();
    static PlayerAction Efficiency();

    // The move's name in a record: "buy-shares", "quote-price"...
    const char* Name() const;
    // The move as a record writes it: its name, then its figures, separated by spaces;
    // amounts as the shortest text that reads back to the same number.
    std::string Text() const;
    // The move a record's text stands for; none for a text no move writes.
    static std::optional<PlayerAction> Parse(const std::string& text);
    // Whether the move changes the game or draws from the random source, and so belongs
    // in a record of the game's moves: choosing a stake and asking for a video do neither.
    bool Recorded() const;

    bool operator==(const PlayerAction&) const = default;
};

}  // namespace velmor
