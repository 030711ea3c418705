#pragma once

// The canonical dump of a game: a text that two programs holding the same game graph print
// byte for byte alike, whatever their language. tests/interop/VelmorSaves.cs prints the same
// text on Mono, from the classes the platform's binary formatter reads and writes.
//
// - One line per value, "\n" after each. A line is two spaces of indent per level of depth,
//   then the member's name and ": ", then the value. The root line has no name; elements of
//   lists and arrays are named [0], [1], ...
// - The walk is depth first from the game, by the save's member tables
//   (control/SavedMembers.h), so every saved member is dumped, in declaration order; a subclass's
//   members come after its base class's (House: the nine of Property, then tempBaseIncome).
// - Objects (the game's classes, lists and arrays; not strings) are labelled #1, #2, ... in
//   the order they are first met. The first meeting prints "#n Class" and the members follow
//   one level deeper; a list prints "#n List<Element> count" and an array "#n long[] count",
//   and their elements follow one level deeper. Capacity and _version are not printed.
// - An object met again prints "-> #n" and nothing below it; a missing one prints "null".
// - Class names are the class's own: Game, Businesses, Industry, Business, Player, Mortgage,
//   RealEstate, PropertyManagement, House, Apartment. Lists are List<Player>,
//   List<Property>, List<Mortgage>, List<Business>, List<string>, List<int>, List<double>.
// - bool: true or false. int, long: decimal. double: the 16 lowercase hex digits of its
//   64 bits; float: the 8 of its 32 bits. Date: its ticks, decimal (the kind is not printed).
// - string: in double quotes; \ and " get a \ before them; characters outside printable
//   ASCII (0x20 to 0x7e) are \uxxxx, four lowercase hex digits per UTF-16 code unit (so a
//   character beyond U+FFFF is two). A missing string prints null.
//
// Here strings are UTF-8. A byte that starts no valid UTF-8 sequence prints as \xhh, which
// the other side never prints, so such a string shows up as a difference.
//
// In velmor's model only mortgages can be shared (a property's and its owner's list hold the
// same record); every other object is owned by one place, so it is new whenever it is met.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "control/SavedMembers.h"
#include "model/Apartment.h"
#include "model/Businesses.h"
#include "model/Game.h"
#include "model/House.h"
#include "model/Mortgage.h"
#include "model/Player.h"
#include "model/Property.h"
#include "model/RealEstate.h"

namespace velmor::support {

namespace dump_detail {

inline std::string Hex(std::uint64_t bits, int digits) {
    char text[17];
    std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(bits));
    return text;
}

// The pieces one after another. (Appending keeps GCC 12 from a false -Wrestrict warning on
// a literal + std::string.)
template <typename... Pieces>
std::string Concat(const Pieces&... pieces) {
    std::string out;
    (out.append(pieces), ...);
    return out;
}

inline void AppendUnit(std::string& out, std::uint32_t unit) {
    out += "\\u";
    out += Hex(unit, 4);
}

// The string as the dump quotes it, its UTF-8 read as UTF-16 code units.
inline std::string Quote(std::string_view s) {
    std::string out = "\"";
    std::size_t i = 0;
    while (i < s.size()) {
        const auto byte = static_cast<unsigned char>(s[i]);
        if (byte < 0x80) {
            if (byte == '\\' || byte == '"') {
                out += '\\';
                out += static_cast<char>(byte);
            } else if (byte >= 0x20 && byte <= 0x7e) {
                out += static_cast<char>(byte);
            } else {
                AppendUnit(out, byte);
            }
            ++i;
            continue;
        }
        const std::size_t length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 0;
        std::uint32_t code = length == 4 ? byte & 0x07u : length == 3 ? byte & 0x0fu : byte & 0x1fu;
        bool valid = length != 0 && byte < 0xf5 && i + length <= s.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            valid = (next & 0xc0) == 0x80;
            code = (code << 6) | (next & 0x3fu);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
        static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        valid =
            valid && code >= kLeast[length] && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
        if (!valid) {
            out += "\\x";
            out += Hex(byte, 2);
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            AppendUnit(out, 0xd800 + ((code - 0x10000) >> 10));
            AppendUnit(out, 0xdc00 + ((code - 0x10000) & 0x3ffu));
        } else {
            AppendUnit(out, code);
        }
        i += length;
    }
    return out + "\"";
}

// The dump's name of a list's element type.
template <typename T>
std::string_view ElementName() {
    if constexpr (std::is_same_v<T, int>) {
        return "int";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, std::shared_ptr<Mortgage>>) {
        return saved::Saved<Mortgage>::name;
    } else if constexpr (std::is_same_v<T, std::unique_ptr<AbstractClasses::Property>>) {
        return "Property";
    } else {
        return saved::Saved<T>::name;
    }
}

// Walks the game by the save's member tables, so every saved member is dumped.
class Dumper {
  public:
    std::string Of(const Game& game) {
        Member("", game);
        return std::move(text_);
    }

    void Member(std::string_view name, const bool& x) { Line(name, x ? "true" : "false"); }
    void Member(std::string_view name, const int& x) { Line(name, std::to_string(x)); }
    void Member(std::string_view name, const std::int64_t& x) { Line(name, std::to_string(x)); }
    void Member(std::string_view name, const double& x) {
        Line(name, Hex(std::bit_cast<std::uint64_t>(x), 16));
    }
    void Member(std::string_view name, const float& x) {
        Line(name, Hex(std::bit_cast<std::uint32_t>(x), 8));
    }
    void Member(std::string_view name, const engine::Date& x) {
        Line(name, std::to_string(x.Ticks()));
    }
    void Member(std::string_view name, const std::string& x) { Line(name, Quote(x)); }
    template <saved::SavedClass T>
    void Member(std::string_view name, const T& object) {
        Open(name, saved::Saved<T>::name);
        if constexpr (std::is_base_of_v<AbstractClasses::Property, T>) {
            // A subclass's members come after its base class's.
            Members(Part::Inherited, object);
            Members(Part::Own, object);
        } else {
            Members(Part::All, object);
        }
        --depth_;
    }
    void Member(std::string_view name, const std::unique_ptr<RealEstate>& r) {
        if (r == nullptr) {
            Line(name, "null");
        } else {
            Member(name, *r);
        }
    }
    void Member(std::string_view name, const std::unique_ptr<AbstractClasses::Property>& p) {
        if (p == nullptr ||
            !saved::AsSavedClass(*p, [&](const auto& kind) { Member(name, kind); })) {
            Line(name, "null");
        }
    }
    // Only mortgages are shared: one met again is referred to by its label.
    void Member(std::string_view name, const std::shared_ptr<Mortgage>& m) {
        if (m == nullptr) {
            Line(name, "null");
            return;
        }
        if (const auto seen = mortgages_.find(m.get()); seen != mortgages_.end()) {
            Line(name, Concat("-> #", std::to_string(seen->second)));
            return;
        }
        mortgages_.emplace(m.get(), labels_ + 1);
        Member(name, *m);
    }
    template <typename T>
    void Member(std::string_view name, const std::vector<T>& list) {
        Open(name, Concat("List<", ElementName<T>(), "> ", std::to_string(list.size())));
        for (std::size_t i = 0; i < list.size(); ++i) {
            Member(Element(i), list[i]);
        }
        --depth_;
    }
    void Member(std::string_view name, const StockHoldings& stocks) {
        Open(name, Concat("long[] ", std::to_string(stocks.size())));
        for (std::size_t i = 0; i < stocks.size(); ++i) {
            Member(Element(i), stocks[i]);
        }
        --depth_;
    }

  private:
    // Which of an object's members a walk of its table dumps: a property's inherited ones
    // and its own are dumped in two walks.
    enum class Part { All, Inherited, Own };
    struct Table {
        Dumper& dumper;
        Part part;
        template <typename F>
        void operator()(std::string_view name, const F& field) {
            if (part != Part::Inherited) {
                dumper.Member(name, field);
            }
        }
        template <typename F>
        void Inherited(std::string_view name, const F& field) {
            if (part != Part::Own) {
                dumper.Member(name, field);
            }
        }
    };
    template <typename T>
    void Members(Part part, const T& object) {
        Table table{*this, part};
        saved::Describe(table, object);
    }

    void Line(std::string_view name, std::string_view value) {
        text_.append(2 * depth_, ' ');
        if (!name.empty()) {
            text_.append(name);
            text_ += ": ";
        }
        text_.append(value);
        text_ += '\n';
    }

    // A new object's label line; its members follow one level deeper.
    void Open(std::string_view name, std::string_view header) {
        ++labels_;
        Line(name, Concat("#", std::to_string(labels_), " ", header));
        ++depth_;
    }

    static std::string Element(std::size_t i) { return Concat("[", std::to_string(i), "]"); }

    std::string text_;
    int depth_ = 0;
    int labels_ = 0;
    std::map<const Mortgage*, int> mortgages_;
};

}  // namespace dump_detail

// The canonical dump of a game, as described at the top of this file.
inline std::string GameDump(const Game& game) {
    return dump_detail::Dumper{}.Of(game);
}

namespace dump_detail {

inline std::shared_ptr<Mortgage> NewMortgage(bool paid, double downPayment, double principle,
                                             double interestRate, double payments,
                                             double principlePayments,
                                             std::int64_t remainingMonths) {
    auto m = std::make_shared<Mortgage>();
    m->paid = paid;
    m->downPayment = downPayment;
    m->principle = principle;
    m->interestRate = interestRate;
    m->payments = payments;
    m->principlePayments = principlePayments;
    m->remainingMonths = remainingMonths;
    return m;
}

inline void Fill(AbstractClasses::Property& p, double managementCost, double baseValue,
                 double baseIncome, double baseIncomeFactor, double actualValue,
                 double actualIncome, double valueModifier, std::shared_ptr<Mortgage> mortgage,
                 std::int32_t iconIndex) {
    p.managementCost = managementCost;
    p.baseValue = baseValue;
    p.baseIncome = baseIncome;
    p.baseIncomeFactor = baseIncomeFactor;
    p.actualValue = actualValue;
    p.actualIncome = actualIncome;
    p.valueModifier = valueModifier;
    p.mortgage = std::move(mortgage);
    p.iconIndex = iconIndex;
}

inline std::unique_ptr<House> NewHouse(double tempBaseIncome) {
    auto house = std::make_unique<House>();
    house->tempBaseIncome = tempBaseIncome;
    return house;
}

inline std::unique_ptr<Apartment> NewApartment(std::int64_t units) {
    auto apartment = std::make_unique<Apartment>();
    apartment->units = units;
    return apartment;
}

inline Business NewBusiness(std::int32_t indexPosition, bool owned, double percentage,
                            double brandValue, double marketingPercentage,
                            double competitionPercentage, double productSalesPercentage,
                            double fluctuation, double stockPrice, double availableStocks,
                            std::string name) {
    Business b;
    b.indexPosition = indexPosition;
    b.owned = owned;
    b.percentage = percentage;
    b.brandValue = brandValue;
    b.marketingPercentage = marketingPercentage;
    b.competitionPercentage = competitionPercentage;
    b.productSalesPercentage = productSalesPercentage;
    b.fluctuation = fluctuation;
    b.stockPrice = stockPrice;
    b.availableStocks = availableStocks;
    b.name = std::move(name);
    return b;
}

inline Industry NewIndustry(std::int32_t indexPosition, double baseValue, double totalValue,
                            double fluctuation) {
    Industry industry;
    industry.indexPosition = indexPosition;
    industry.baseValue = baseValue;
    industry.totalValue = totalValue;
    industry.fluctuation = fluctuation;
    return industry;
}

// An industry whose companies follow a simple pattern from their place in it.
inline Industry PatternIndustry(std::int32_t indexPosition, double baseValue, double totalValue,
                                double fluctuation, const std::vector<std::string>& names) {
    Industry industry = NewIndustry(indexPosition, baseValue, totalValue, fluctuation);
    const int count = static_cast<int>(names.size());
    for (int k = 0; k < count; ++k) {
        industry.businesses.push_back(NewBusiness(
            indexPosition + k, k % 2 == 1, 1.0 / count, 10 + k * 2.5, 0.33, 0.01 * k, 0.02 * k,
            0.001 * (k - 2), 50 + 12.5 * k, 1e10 - 1e6 * k, names[static_cast<std::size_t>(k)]));
    }
    return industry;
}

inline Player NewPlayer(std::string name, std::shared_ptr<Mortgage> loan, double money,
                        std::int64_t debt, double worth) {
    Player p;
    p.loan = std::move(loan);
    p.money = money;
    p.realEstate = std::make_unique<RealEstate>();
    p.stocks = {};
    p.debt = debt;
    p.name = std::move(name);
    p.worth = worth;
    return p;
}

inline void SetPrestige(Player& p, double startingMoney, double lowerInterestRate,
                        double higherDividend, double higherRent, double effectiveMarketing,
                        double effectivePropertyManagement, double realEstateAppreciation,
                        double lucky) {
    p.StartingMoneyPrestige = startingMoney;
    p.LowerInterestRatePrestige = lowerInterestRate;
    p.HigherDividendPrestige = higherDividend;
    p.HigherRentPrestige = higherRent;
    p.EffectiveMarketingPrestige = effectiveMarketing;
    p.EffectivePropertyManagementPrestige = effectivePropertyManagement;
    p.RealEstateAppreciationPrestige = realEstateAppreciation;
    p.LuckyPrestige = lucky;
}

}  // namespace dump_detail

// The sample game: a fixed graph that touches every kind of member a save holds, built
// field by field with no random draws. VelmorSaves.cs's `write` builds the same one on Mono,
// value for value, and tests/interop/sample.dump holds its dump; a change here must be made
// there too.
inline std::shared_ptr<Game> SampleSaveGame() {
    using namespace dump_detail;
    auto game = std::make_shared<Game>();
    Game& g = *game;
    g.initialized = true;
    g.rngDays = 17;
    g.date = engine::Date{2019, 1, 2};
    g.marketCondition = 0.1;
    g.RealEstateCheckpoint = 3;
    g.difficulty = 2;
    g.marketMaxConditionMonths = 4;
    g.numAIs = 3;
    g.daysThisMonth = 31;

    g.businesses.Automotive = NewIndustry(0, 1.2e12, 1.2012e12, 0.001);
    g.businesses.Automotive.businesses.push_back(NewBusiness(
        0, true, 0.2, 10.5, 0.33, 0.1, 0.05, -0.0125, 120.25, 4999999999, "Pluto Cars"));
    g.businesses.Automotive.businesses.push_back(
        NewBusiness(1, false, 0.8, 42, 0.25, 0.2, 0.15, 0.003, 0.1, 1e10, "Slug Mobiles"));
    g.businesses.Energy = NewIndustry(5, 9.6e12, 9.6e12, -0.004);
    g.businesses.Energy.businesses.push_back(
        NewBusiness(5, false, 1, 0, 0, -0.0, 0, 0, 0, 1e10, "Shill"));
    g.businesses.Pharmaceutical = NewIndustry(10, 5e12, 0, 0);
    g.businesses.Retail =
        PatternIndustry(15, 7e12, 7.07e12, 0.01, {"Bullseye", "Best Sale", "Garage Depot"});
    g.businesses.Technology = PatternIndustry(
        20, 2.4e13, 2.4e13, std::numeric_limits<double>::denorm_min(),
        {"Banana", "Elf-A-Bet", "FaceJournal", "MacroSoft", "SandStorm-PassiveVision"});

    // The opponents' names: one with a quote and a backslash, some beyond ASCII, one
    // beyond the 16-bit characters.
    g.names = {"Ada", "Zo\xc3\xab", "Quinn \"Q\" \\ Back", "\xc3\x89mile \xe6\x97\xa5\xe6\x9c\xac",
               "Rex \xf0\x9f\xa6\x96"};
    g.goodRNG = {3, -14, 15, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    g.badRNG = {};

    // An opponent with a loan and a house on the mortgage in its list.
    Player ada = NewPlayer(g.names[0], NewMortgage(false, 0, 1000, 0.07, 10, 4, 120), 250000.5,
                           1000, 500000.25);
    auto adaMortgage = NewMortgage(false, 20000, 180000, 0.0425, 885.5, 247.75, 240);
    ada.mortgages.push_back(adaMortgage);
    auto adaHouse = NewHouse(21000);
    Fill(*adaHouse, 90, 200000, 24000, 0.12, 204000, 24480, 1.02, adaMortgage, 2);
    ada.realEstate->usersHomes.push_back(std::move(adaHouse));
    ada.stocks[3] = 42;
    ada.worthHistorical = {250000};
    SetPrestige(ada, 1, 0, 2, 0, 0, 1, 0, 3);

    // An opponent with nothing but a settled placeholder loan and cash.
    Player zoe = NewPlayer(g.names[1], NewMortgage(true, 0, 0, 0.06, 0, 0, 360), 1e6, 0, 1e6);
    SetPrestige(zoe, 0, 0, 0, 0, 0, 0, 0, 0);

    // An eliminated opponent: no loan at all, nothing left.
    Player quinn = NewPlayer(g.names[2], nullptr, -0.0, -1, -1234.5);
    SetPrestige(quinn, 0, 1, 0, 1, 0, 1, 0, 1);

    g.AIs.clear();
    g.AIs.push_back(std::move(ada));
    g.AIs.push_back(std::move(zoe));
    g.EliminatedPlayers.clear();
    g.EliminatedPlayers.push_back(std::move(quinn));

    auto houseOffer = NewHouse(0.1);
    Fill(*houseOffer, 120, 250000, 30000, 0.12, 262500.75, 31500.1, 1.05, nullptr, 5);
    g.availableHouses.clear();
    g.availableHouses.push_back(std::move(houseOffer));
    auto apartmentOffer = NewApartment(40);
    Fill(*apartmentOffer, 2400, 4e6, 380000, 0.095, 3.9e6, 370500, 0.975, nullptr, 4);
    g.availableApartments.clear();
    g.availableApartments.push_back(std::move(apartmentOffer));

    // The user: a loan, two mortgages each shared with the property it pays for, a house
    // with a loose mortgage no list holds, one bought outright, and an office.
    Player user = NewPlayer("You", NewMortgage(false, 0, 50000, 0.045, 253.34, 65.84, 359),
                            12345.678, 320000, 1e300);
    auto houseMortgage = NewMortgage(false, 30000, 270000, 0.0375, 1250.42, 406.67, 300);
    auto apartmentMortgage = NewMortgage(false, 300000, 1.2e6, 0.05, 6441.86, 1441.86, 348);
    user.mortgages = {houseMortgage, apartmentMortgage};
    auto house = NewHouse(35000);
    Fill(*house, 150, 300000, 36000, 0.12, 312345.678, 37481.48, 1.04, houseMortgage, 3);
    auto apartment = NewApartment(12);
    Fill(*apartment, 900, 1.5e6, 150000, 0.1, 1.45e6, 145000, 0.97, apartmentMortgage, 1);
    auto looseHouse = NewHouse(9000);
    Fill(*looseHouse, 60, 80000, 9600, 0.12, 81000, 9720, 1.0125,
         NewMortgage(false, 8000, 72000, 0.039, 339.6, 105.6, 360), 6);
    auto ownedHouse = NewHouse(0);
    Fill(*ownedHouse, 100, 0.1, 0.01, 0.1, 0.1, 0.01, 1, nullptr, 0);
    PropertyList& homes = user.realEstate->usersHomes;
    homes.push_back(std::move(house));
    homes.push_back(std::move(apartment));
    homes.push_back(std::move(looseHouse));
    homes.push_back(std::move(ownedHouse));
    PropertyManagement& office = user.realEstate->management;
    office.ownCompany = true;
    office.officeLevel = 2;
    office.employees = 7;
    office.efficiency = 0.001f;
    user.stocks[0] = 5000000000;
    user.stocks[1] = 1;
    user.stocks[7] = 123456;
    user.stocks[24] = 10000000000;  // the whole company
    user.worthHistorical = {100000, 0.1, 0.2, 0.1 + 0.2, 1e300};
    SetPrestige(user, 1, 2, 0, 3, 0.5, 0, 4, 7);
    g.user = std::move(user);
    return game;
}

}  // namespace velmor::support
