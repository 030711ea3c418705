#include "sim/GameState.h"

#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>

#include "control/SavedMembers.h"
#include "model/PrestigeKind.h"

namespace velmor::sim {

namespace {

using AbstractClasses::Property;
using nlohmann::json;
using saved::Saved;
using saved::SavedClass;

// How the state shows a saved member.
enum class Way {
    Value,    // its value
    Count,    // how many entries its list holds
    Merged,   // its members among its owner's
    LeftOut,  // not at all
};

// A saved member the state shows otherwise than as its value under the save's name.
struct Shown {
    std::string_view owner;   // its class, as the save names it
    std::string_view member;  // as the save names it
    Way way = Way::Value;
    std::string_view as = {};     // the state's name for it, when it is not the save's
    std::string_view group = {};  // the object of its owner's it is in, when it is one
};

constexpr std::string_view kProperty = "Property";
constexpr std::string_view kCompanies = "companies";

// The state's own vocabulary: every saved member not named here shows as its value under
// the save's name, so a member added to the save shows without a word here.
constexpr Shown kShown[] = {
    // Never set by play: the file keeps them for its own sake.
    {"Game", "initialized", Way::LeftOut},
    {"House", "tempBaseIncome", Way::LeftOut},
    // The opponents' names show as each opponent's name.
    {"Game", "names", Way::LeftOut},
    // The market shows as its industries and, in one list, their companies.
    {"Game", "businesses", Way::Merged},
    {"Game", "RealEstateCheckpoint", Way::Value, "wealthTier"},
    {"Game", "AIs", Way::Value, "opponents"},
    {"Game", "EliminatedPlayers", Way::Value, "eliminated"},
    {"Game", "availableHouses", Way::Value, "houses", "offers"},
    {"Game", "availableApartments", Way::Value, "apartments", "offers"},
    // The event lotteries by how many tickets are left in each.
    {"Game", "goodRNG", Way::Count, "good", "lotteries"},
    {"Game", "badRNG", Way::Count, "bad", "lotteries"},
    {"Player", "money", Way::Value, "cash"},
    {"Player", "stocks", Way::Value, "holdings"},
    {"Player", "worthHistorical", Way::Value, "history"},
    {"Player", "realEstate", Way::Merged},
    {"RealEstate", "usersHomes", Way::Value, "properties"},
    {"PropertyManagement", "ownCompany", Way::Value, "ownsCompany"},
    {"Mortgage", "principle", Way::Value, "principal"},
    {"Mortgage", "payments", Way::Value, "payment"},
    {"Mortgage", "principlePayments", Way::Value, "principalPayment"},
    // The work a property gives an office; "managementCost" is the monthly fee instead.
    {kProperty, "managementCost", Way::LeftOut},
    {kProperty, "baseIncome", Way::Value, "baseRent"},
    {kProperty, "baseIncomeFactor", Way::Value, "baseRentFactor"},
    {kProperty, "actualValue", Way::Value, "value"},
    {kProperty, "actualIncome", Way::Value, "rent"},
    // The place of an industry's first company, which each company's index tells.
    {"Industry", "indexPosition", Way::LeftOut},
    {"Industry", "businesses", Way::Value, kCompanies},
    {"Business", "indexPosition", Way::Value, "index"},
    {"Business", "percentage", Way::Value, "share"},
    {"Business", "stockPrice", Way::Value, "price"},
    {"Business", "availableStocks", Way::Value, "availableShares"},
};

Shown ShownAs(std::string_view owner, std::string_view member) {
    for (const Shown& shown : kShown) {
        if (shown.owner == owner && shown.member == member) {
            return shown;
        }
    }
    // The prestige levels together, under the names the prestige kinds give them.
    if (owner == Saved<Player>::name) {
        for (const PrestigeKind& kind : kPrestigeKinds) {
            if (member == kind.key) {
                return {owner, member, Way::Value, kind.name, "prestige"};
            }
        }
    }
    return {owner, member};
}

// A calendar day as year-month-day.
std::string DateText(const engine::Date& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
    return text;
}

// Builds the state's object of one saved object from its member table.
class Report {
  public:
    // Its members as the vocabulary shows them, then the figures the state adds.
    template <SavedClass T>
    static json Object(const T& object) {
        Report report(Saved<T>::name);
        saved::Describe(report, object);
        Add(report.state_, object);
        return std::move(report.state_);
    }

    // The market: its industries in the save's order under the names the save gives them,
    // and all their companies in one list, each with the place of its industry.
    static json Object(const Businesses& market) {
        json industries = json::array();
        json companies = json::array();
        auto industry = [&](std::string_view name, const Industry& one) {
            json state = Object(one);
            for (json& company : state.at(kCompanies)) {
                company["industry"] = static_cast<int>(industries.size());
                companies.push_back(std::move(company));
            }
            state.erase(kCompanies);
            state["name"] = name;
            industries.push_back(std::move(state));
        };
        saved::Describe(industry, market);
        return {{"industries", std::move(industries)}, {"companies", std::move(companies)}};
    }

    template <typename F>
    void operator()(std::string_view name, const F& field) {
        Put(ShownAs(owner_, name), field);
    }
    template <typename F>
    void Inherited(std::string_view name, const F& field) {
        Put(ShownAs(kProperty, name), field);
    }

  private:
    explicit Report(std::string_view owner) : owner_(owner) {}

    template <typename F>
    void Put(const Shown& shown, const F& field) {
        switch (shown.way) {
            case Way::LeftOut:
                return;
            case Way::Merged:
                Merge(shown, field);
                return;
            case Way::Count:
                if constexpr (requires { field.size(); }) {
                    Place(shown, field.size());
                    return;
                }
                break;
            case Way::Value:
                break;
        }
        Place(shown, Value(field));
    }

    void Place(const Shown& shown, json value) {
        json& into = shown.group.empty() ? state_ : state_[std::string(shown.group)];
        into[std::string(shown.as.empty() ? shown.member : shown.as)] = std::move(value);
    }

    template <SavedClass T>
    void Merge(const Shown&, const T& part) {
        state_.update(Object(part));
    }
    template <SavedClass T>
    void Merge(const Shown& shown, const std::unique_ptr<T>& part) {
        if (part) {
            Merge(shown, *part);
            return;
        }
        // A part the participant lacks: its lists empty, all else null.
        const json absent = Object(T{});
        for (auto it = absent.begin(); it != absent.end(); ++it) {
            state_[it.key()] = it->is_array() ? json::array() : json(nullptr);
        }
    }
    template <typename F>
    void Merge(const Shown& shown, const F& field) {
        Place(shown, Value(field));
    }

    template <typename F>
    requires std::is_arithmetic_v<F>
    static json Value(const F& x) { return x; }
    static json Value(const engine::Date& date) { return DateText(date); }
    static json Value(const std::string& text) { return text; }
    template <SavedClass T>
    static json Value(const T& object) {
        return Object(object);
    }
    template <SavedClass T>
    static json Value(const std::unique_ptr<T>& object) {
        return object ? Object(*object) : json(nullptr);
    }
    template <SavedClass T>
    static json Value(const std::shared_ptr<T>& object) {
        return object ? Object(*object) : json(nullptr);
    }
    static json Value(const std::unique_ptr<Property>& property) {
        json state = nullptr;
        if (property) {
            saved::AsSavedClass(*property, [&](const auto& kind) { state = Object(kind); });
        }
        return state;
    }
    template <typename T>
    static json Value(const std::vector<T>& list) {
        json state = json::array();
        for (const T& element : list) {
            state.push_back(Value(element));
        }
        return state;
    }
    static json Value(const StockHoldings& stocks) {
        json state = json::array();
        for (const std::int64_t count : stocks) {
            state.push_back(count);
        }
        return state;
    }

    // The figures the state adds to what the save holds.
    template <typename T>
    static void Add(json&, const T&) {}
    // What a property is, and the monthly fee an owner without an office pays for it.
    static void Add(json& state, const House& house) {
        state["kind"] = "house";
        state["managementCost"] = house.GetManagementCost();
    }
    static void Add(json& state, const Apartment& apartment) {
        state["kind"] = "apartment";
        state["managementCost"] = apartment.GetManagementCost();
    }
    // What the management costs a month for the properties it runs.
    static void Add(json& state, const RealEstate& r) {
        state.at("management")["monthlyCost"] = r.management.managementCost(r.usersHomes);
    }

    std::string_view owner_;
    json state_ = json::object();
};

}  // namespace

json GameState(const Game& game, const std::optional<Outcome>& outcome) {
    json state = Report::Object(game);
    if (outcome) {
        state["outcome"] = {
            {"credits", outcome->credits}, {"won", outcome->won}, {"rank", outcome->rank}};
    } else {
        state["outcome"] = nullptr;
    }
    return state;
}

std::vector<SavedMember> MembersLeftOut() {
    std::vector<SavedMember> members;
    for (const Shown& shown : kShown) {
        if (shown.way == Way::LeftOut) {
            members.push_back({shown.owner, shown.member});
        }
    }
    return members;
}

}  // namespace velmor::sim
