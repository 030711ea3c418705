/*
 * Builds the player's moves as plain values and turns them into a line of text and back. The
 * factories start from Of and fill in the figures their kind uses, so the other fields keep their
 * defaults. Text and Parse mirror each other: they share the names in kNames, and their two
 * switches must agree on the number and order of the figures for a kind. A new kind therefore
 * needs a row in the table and a case in both switches.
 */
#include "control/PlayerAction.h"

#include <charconv>
#include <iterator>
#include <sstream>
#include <vector>

namespace velmor {

namespace {

using Kind = PlayerAction::Kind;

struct KindName {
    Kind kind;
    const char* name;
};

// Serves both directions, kind to name and name to kind, so kinds and names must both be unique.
// Renaming a row makes texts written with the old name unreadable to Parse.
constexpr KindName kNames[] = {
    {Kind::BuyShares, "buy-shares"},
    {Kind::SellShares, "sell-shares"},
    {Kind::BuyHouse, "buy-house"},
    {Kind::BuyApartment, "buy-apartment"},
    {Kind::BuyOffice, "buy-office"},
    {Kind::UpgradeOffice, "upgrade-office"},
    {Kind::Hire, "hire"},
    {Kind::Fire, "fire"},
    {Kind::Borrow, "borrow"},
    {Kind::PayOff, "pay-off"},
    {Kind::Stake, "stake"},
    {Kind::CardGuess, "card-guess"},
    {Kind::ManageCompany, "manage"},
    {Kind::WatchVideo, "watch-video"},
    {Kind::VideoReward, "video-reward"},
    {Kind::QuoteMaximum, "quote-maximum"},
    {Kind::QuotePrice, "quote-price"},
    {Kind::SampleWorths, "sample-worths"},
    {Kind::Efficiency, "efficiency"},
};

// An index of -1 marks a move that names nothing. Parse starts here too, so a parsed move has the
// same defaults in its unused fields as one from a factory, and the member-wise == holds between
// them.
PlayerAction Of(Kind kind, int index = -1) {
    PlayerAction a;
    a.kind = kind;
    a.index = index;
    return a;
}

// The shortest text that reads back to the same number.
template <typename Number>
std::string Exact(Number x) {
    char buffer[64];
    // With no format given, to_chars picks the shortest exact form for the type of x: the float
    // 0.1f gives "0.1", while widened to double it would give a long tail of digits. It writes no
    // terminating null, hence the string built from two pointers.
    const auto end = std::to_chars(std::begin(buffer), std::end(buffer), x).ptr;
    return std::string(buffer, end);
}

// Reads a whole token as a number; false when any of it is not one.
template <typename Number>
bool Read(const std::string& token, Number& x) {
    const char* end = token.data() + token.size();
    // from_chars stops at the first character that doesn't fit, so "12x" leaves ptr short of end
    // and fails. It also refuses a leading plus sign and a number too large for the type.
    const auto [ptr, error] = std::from_chars(token.data(), end, x);
    return error == std::errc() && ptr == end;
}

}  // namespace

PlayerAction PlayerAction::BuyShares(int index, std::int64_t quantity) {
    PlayerAction a = Of(Kind::BuyShares, index);
    a.quantity = quantity;
    return a;
}

PlayerAction PlayerAction::SellShares(int index, std::int64_t quantity) {
    PlayerAction a = Of(Kind::SellShares, index);
    a.quantity = quantity;
    return a;
}

PlayerAction PlayerAction::BuyHouse(int offer) {
    return Of(Kind::BuyHouse, offer);
}

PlayerAction PlayerAction::BuyApartment(int offer) {
    return Of(Kind::BuyApartment, offer);
}

PlayerAction PlayerAction::BuyOffice() {
    return Of(Kind::BuyOffice);
}

PlayerAction PlayerAction::UpgradeOffice() {
    return Of(Kind::UpgradeOffice);
}

PlayerAction PlayerAction::Hire() {
    return Of(Kind::Hire);
}

PlayerAction PlayerAction::Fire() {
    return Of(Kind::Fire);
}

PlayerAction PlayerAction::Borrow(double amount) {
    PlayerAction a = Of(Kind::Borrow);
    a.amount = amount;
    return a;
}

PlayerAction PlayerAction::PayOff() {
    return Of(Kind::PayOff);
}

PlayerAction PlayerAction::Stake(int stake) {
    return Of(Kind::Stake, stake);
}

PlayerAction PlayerAction::CardGuess(bool higher, double stake, int faceUpRank, int drawnRank) {
    PlayerAction a = Of(Kind::CardGuess);
    a.higher = higher;
    a.amount = stake;
    a.faceUp = faceUpRank;
    a.drawn = drawnRank;
    return a;
}

PlayerAction PlayerAction::ManageCompany(int index, float marketing, float competition,
                                         float productSales) {
    PlayerAction a = Of(Kind::ManageCompany, index);
    a.percentages = {marketing, competition, productSales};
    return a;
}

PlayerAction PlayerAction::WatchVideo() {
    return Of(Kind::WatchVideo);
}

PlayerAction PlayerAction::VideoReward() {
    return Of(Kind::VideoReward);
}

PlayerAction PlayerAction::QuoteMaximum(int index) {
    return Of(Kind::QuoteMaximum, index);
}

PlayerAction PlayerAction::QuotePrice(int index) {
    return Of(Kind::QuotePrice, index);
}

PlayerAction PlayerAction::SampleWorths() {
    return Of(Kind::SampleWorths);
}

PlayerAction PlayerAction::Efficiency() {
    return Of(Kind::Efficiency);
}

const char* PlayerAction::Name() const {
    for (const KindName& k : kNames) {
        if (k.kind == kind) {
            return k.name;
        }
    }
    // A kind with no row gets an empty name, and Parse would then find no match for its text.
    return "";
}

bool PlayerAction::Recorded() const {
    return kind != Kind::Stake && kind != Kind::WatchVideo;
}

std::string PlayerAction::Text() const {
    std::string text = Name();
    const auto add = [&text](const std::string& figure) {
        text += ' ';
        text += figure;
    };
    // BuyShares(3, 100) becomes "buy-shares 3 100", and CardGuess(true, 250, 7, 11) becomes
    // "card-guess higher 250 7 11". The switch has no default, so a compiler can warn when a new
    // kind lacks a case.
    switch (kind) {
        case Kind::BuyShares:
        case Kind::SellShares:
            add(std::to_string(index));
            add(std::to_string(quantity));
            break;
        case Kind::BuyHouse:
        case Kind::BuyApartment:
        case Kind::Stake:
        case Kind::QuoteMaximum:
        case Kind::QuotePrice:
            add(std::to_string(index));
            break;
        case Kind::Borrow:
            add(Exact(amount));
            break;
        case Kind::CardGuess:
            add(higher ? "higher" : "lower");
            add(Exact(amount));
            add(std::to_string(faceUp));
            add(std::to_string(drawn));
            break;
        case Kind::ManageCompany:
            add(std::to_string(index));
            for (const float p : percentages) {
                add(Exact(p));
            }
            break;
        case Kind::BuyOffice:
        case Kind::UpgradeOffice:
        case Kind::Hire:
        case Kind::Fire:
        case Kind::PayOff:
        case Kind::WatchVideo:
        case Kind::VideoReward:
        case Kind::SampleWorths:
        case Kind::Efficiency:
            break;
    }
    return text;
}

std::optional<PlayerAction> PlayerAction::Parse(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> tokens;
    // Splitting on whitespace makes repeated, leading or trailing blanks harmless.
    for (std::string token; in >> token;) {
        tokens.push_back(token);
    }
    if (tokens.empty()) {
        return std::nullopt;
    }
    const KindName* named = nullptr;
    for (const KindName& k : kNames) {
        if (tokens[0] == k.name) {
            named = &k;
        }
    }
    if (named == nullptr) {
        return std::nullopt;
    }
    PlayerAction a = Of(named->kind);
    // Each case compares this count first; && then stops before a missing token is indexed.
    // Surplus figures are refused as well.
    const std::size_t figures = tokens.size() - 1;
    bool read = false;
    switch (a.kind) {
        case Kind::BuyShares:
        case Kind::SellShares:
            read = figures == 2 && Read(tokens[1], a.index) && Read(tokens[2], a.quantity);
            break;
        case Kind::BuyHouse:
        case Kind::BuyApartment:
        case Kind::Stake:
        case Kind::QuoteMaximum:
        case Kind::QuotePrice:
            // Only the form is tested here: an index of 99 parses, and whether it names anything
            // is decided when the move is checked or made.
            read = figures == 1 && Read(tokens[1], a.index);
            break;
        case Kind::Borrow:
            read = figures == 1 && Read(tokens[1], a.amount);
            break;
        case Kind::CardGuess:
            // False here can mean "lower", a wrong word or a wrong count; the next statement tells
            // these apart.
            a.higher = figures == 4 && tokens[1] == "higher";
            read = figures == 4 && (a.higher || tokens[1] == "lower") &&
                   Read(tokens[2], a.amount) && Read(tokens[3], a.faceUp) &&
                   Read(tokens[4], a.drawn);
            break;
        case Kind::ManageCompany:
            read = figures == 4 && Read(tokens[1], a.index) && Read(tokens[2], a.percentages[0]) &&
                   Read(tokens[3], a.percentages[1]) && Read(tokens[4], a.percentages[2]);
            break;
        case Kind::BuyOffice:
        case Kind::UpgradeOffice:
        case Kind::Hire:
        case Kind::Fire:
        case Kind::PayOff:
        case Kind::WatchVideo:
        case Kind::VideoReward:
        case Kind::SampleWorths:
        case Kind::Efficiency:
            read = figures == 0;
            break;
    }
    // A failed read may have filled some fields already, so the partly built move is dropped
    // whole.
    if (!read) {
        return std::nullopt;
    }
    return a;
}

}  // namespace velmor
