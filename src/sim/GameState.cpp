#include "sim/GameState.h"

#include <array>
#include <cstdio>

#include "model/Apartment.h"
#include "model/House.h"
#include "model/PrestigeKind.h"

namespace velmor::sim {

namespace {

using AbstractClasses::Property;
using nlohmann::json;

constexpr std::array<const char*, 5> kIndustryNames = {"Automotive", "Energy", "Pharmaceutical",
                                                       "Retail", "Technology"};

// A calendar day as year-month-day.
std::string DateText(const engine::Date& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
    return text;
}

json MortgageState(const std::shared_ptr<Mortgage>& m) {
    if (!m) {
        return nullptr;
    }
    return {{"paid", m->paid},
            {"principal", m->principle},
            {"interestRate", m->interestRate},
            {"payment", m->payments},
            {"principalPayment", m->principlePayments},
            {"downPayment", m->downPayment},
            {"remainingMonths", m->remainingMonths}};
}

json PropertyState(const Property& p) {
    json j;
    if (const auto* apartment = dynamic_cast<const Apartment*>(&p)) {
        j["kind"] = "apartment";
        j["units"] = apartment->getUnits();
    } else {
        j["kind"] = "house";
    }
    j["baseValue"] = p.baseValue;
    j["baseRent"] = p.baseIncome;
    j["baseRentFactor"] = p.baseIncomeFactor;
    j["value"] = p.actualValue;
    j["rent"] = p.actualIncome;
    j["valueModifier"] = p.valueModifier;
    j["managementCost"] = p.GetManagementCost();
    j["iconIndex"] = p.iconIndex;
    j["mortgage"] = MortgageState(p.mortgage);
    return j;
}

json PropertiesState(const PropertyList& list) {
    json properties = json::array();
    for (const auto& p : list) {
        properties.push_back(p ? PropertyState(*p) : json(nullptr));
    }
    return properties;
}

json PlayerState(const Player& p) {
    json mortgages = json::array();
    for (const auto& m : p.mortgages) {
        mortgages.push_back(MortgageState(m));
    }
    json prestige = json::object();
    for (const PrestigeKind& kind : kPrestigeKinds) {
        prestige[kind.name] = p.*kind.saved;
    }
    json j = {{"name", p.name},
              {"cash", p.money},
              {"debt", p.debt},
              {"worth", p.worth},
              {"history", p.worthHistorical},
              {"holdings", p.stocks},
              {"prestige", std::move(prestige)},
              {"loan", MortgageState(p.loan)},
              {"mortgages", std::move(mortgages)}};
    if (p.realEstate) {
        const RealEstate& r = *p.realEstate;
        j["properties"] = PropertiesState(r.usersHomes);
        j["management"] = {{"ownsCompany", r.management.ownCompany},
                           {"officeLevel", r.management.officeLevel},
                           {"employees", r.management.employees},
                           {"efficiency", r.management.efficiency},
                           {"monthlyCost", r.management.managementCost(r.usersHomes)}};
    } else {
        j["properties"] = json::array();
        j["management"] = nullptr;
    }
    return j;
}

json PlayersState(const std::vector<Player>& players) {
    json list = json::array();
    for (const Player& p : players) {
        list.push_back(PlayerState(p));
    }
    return list;
}

}  // namespace

json GameState(const Game& game, const std::optional<Outcome>& outcome) {
    json industries = json::array();
    json companies = json::array();
    for (int i = 0; i < static_cast<int>(kIndustryNames.size()); ++i) {
        const Industry& industry = *game.businesses.GetIndustry(i);
        industries.push_back({{"name", kIndustryNames[static_cast<std::size_t>(i)]},
                              {"baseValue", industry.baseValue},
                              {"totalValue", industry.totalValue},
                              {"fluctuation", industry.fluctuation}});
        for (const Business& b : industry.businesses) {
            companies.push_back({{"name", b.name},
                                 {"industry", i},
                                 {"index", b.indexPosition},
                                 {"share", b.percentage},
                                 {"brandValue", b.brandValue},
                                 {"marketingPercentage", b.marketingPercentage},
                                 {"competitionPercentage", b.competitionPercentage},
                                 {"productSalesPercentage", b.productSalesPercentage},
                                 {"fluctuation", b.fluctuation},
                                 {"price", b.stockPrice},
                                 {"availableShares", b.availableStocks},
                                 {"owned", b.owned}});
        }
    }
    json state = {
        {"date", DateText(game.date)},
        {"difficulty", game.difficulty},
        {"numAIs", game.numAIs},
        {"marketCondition", game.marketCondition},
        {"marketMaxConditionMonths", game.marketMaxConditionMonths},
        {"wealthTier", game.RealEstateCheckpoint},
        {"daysThisMonth", game.daysThisMonth},
        {"industries", std::move(industries)},
        {"companies", std::move(companies)},
        {"user", PlayerState(game.user)},
        {"opponents", PlayersState(game.AIs)},
        {"eliminated", PlayersState(game.EliminatedPlayers)},
        {"offers",
         {{"houses", PropertiesState(game.availableHouses)},
          {"apartments", PropertiesState(game.availableApartments)}}},
        {"lotteries", {{"good", game.goodRNG.size()}, {"bad", game.badRNG.size()}}},
        {"rngDays", game.rngDays},
    };
    if (outcome) {
        state["outcome"] = {
            {"credits", outcome->credits}, {"won", outcome->won}, {"rank", outcome->rank}};
    } else {
        state["outcome"] = nullptr;
    }
    return state;
}

}  // namespace velmor::sim
