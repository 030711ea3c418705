#pragma once

#include <concepts>
#include <type_traits>

#include "model/Apartment.h"
#include "model/Game.h"
#include "model/House.h"
#include "model/PrestigeKind.h"

// The saved classes and their members: one table per class, each member once, in
// declaration order. The save file writes and reads a game by these tables, the check of a
// save read walks them, and so do the runner's game-state report and the tests' dump, so a
// member added here is saved, read, reported and dumped without another list.
namespace velmor::saved {

template <typename T, typename U>
concept Is = std::same_as<std::remove_const_t<T>, U>;

// The saved classes' names.
template <typename T>
struct Saved;
template <>
struct Saved<Game> {
    static constexpr const char* name = "Game";
};
template <>
struct Saved<Player> {
    static constexpr const char* name = "Player";
};
template <>
struct Saved<Mortgage> {
    static constexpr const char* name = "Mortgage";
};
template <>
struct Saved<RealEstate> {
    static constexpr const char* name = "RealEstate";
};
template <>
struct Saved<PropertyManagement> {
    static constexpr const char* name = "PropertyManagement";
};
template <>
struct Saved<Businesses> {
    static constexpr const char* name = "Businesses";
};
template <>
struct Saved<Industry> {
    static constexpr const char* name = "Industry";
};
template <>
struct Saved<Business> {
    static constexpr const char* name = "Business";
};
template <>
struct Saved<House> {
    static constexpr const char* name = "House";
};
template <>
struct Saved<Apartment> {
    static constexpr const char* name = "Apartment";
};

template <typename T>
concept SavedClass = requires {
    Saved<std::remove_const_t<T>>::name;
};

// The member tables: every saved member, in declaration order. `v(name, field)` is called
// for each member, and `v.Inherited(name, field)` for each one a property inherits; what
// happens to the field is the visitor's: written, read back, checked, reported or dumped.
template <typename V, typename T>
requires Is<T, Game>
void Describe(V& v, T& g) {
    v("initialized", g.initialized);
    v("rngDays", g.rngDays);
    v("businesses", g.businesses);
    v("date", g.date);
    v("marketCondition", g.marketCondition);
    v("RealEstateCheckpoint", g.RealEstateCheckpoint);
    v("difficulty", g.difficulty);
    v("marketMaxConditionMonths", g.marketMaxConditionMonths);
    v("numAIs", g.numAIs);
    v("AIs", g.AIs);
    v("EliminatedPlayers", g.EliminatedPlayers);
    v("availableHouses", g.availableHouses);
    v("availableApartments", g.availableApartments);
    v("names", g.names);
    v("goodRNG", g.goodRNG);
    v("badRNG", g.badRNG);
    v("daysThisMonth", g.daysThisMonth);
    v("user", g.user);
}

template <typename V, typename T>
requires Is<T, Player>
void Describe(V& v, T& p) {
    v("loan", p.loan);
    v("money", p.money);
    v("mortgages", p.mortgages);
    v("realEstate", p.realEstate);
    v("stocks", p.stocks);
    v("debt", p.debt);
    v("name", p.name);
    v("worth", p.worth);
    v("worthHistorical", p.worthHistorical);
    for (const PrestigeKind& kind : kPrestigeKinds) {
        v(kind.key, p.*kind.saved);
    }
}

template <typename V, typename T>
requires Is<T, Mortgage>
void Describe(V& v, T& m) {
    v("paid", m.paid);
    v("downPayment", m.downPayment);
    v("principle", m.principle);
    v("interestRate", m.interestRate);
    v("payments", m.payments);
    v("principlePayments", m.principlePayments);
    v("remainingMonths", m.remainingMonths);
}

template <typename V, typename T>
requires Is<T, RealEstate>
void Describe(V& v, T& r) {
    v("usersHomes", r.usersHomes);
    v("management", r.management);
}

template <typename V, typename T>
requires Is<T, PropertyManagement>
void Describe(V& v, T& m) {
    v("ownCompany", m.ownCompany);
    v("officeLevel", m.officeLevel);
    v("employees", m.employees);
    v("efficiency", m.efficiency);
}

// The members every property inherits, after the subclass's own.
template <typename V, typename T>
void DescribeProperty(V& v, T& p) {
    v.Inherited("managementCost", p.managementCost);
    v.Inherited("baseValue", p.baseValue);
    v.Inherited("baseIncome", p.baseIncome);
    v.Inherited("baseIncomeFactor", p.baseIncomeFactor);
    v.Inherited("actualValue", p.actualValue);
    v.Inherited("actualIncome", p.actualIncome);
    v.Inherited("valueModifier", p.valueModifier);
    v.Inherited("mortgage", p.mortgage);
    v.Inherited("iconIndex", p.iconIndex);
}

template <typename V, typename T>
requires Is<T, House>
void Describe(V& v, T& h) {
    v("tempBaseIncome", h.tempBaseIncome);
    DescribeProperty(v, h);
}

template <typename V, typename T>
requires Is<T, Apartment>
void Describe(V& v, T& a) {
    v("units", a.units);
    DescribeProperty(v, a);
}

template <typename V, typename T>
requires Is<T, Businesses>
void Describe(V& v, T& b) {
    v("Automotive", b.Automotive);
    v("Energy", b.Energy);
    v("Pharmaceutical", b.Pharmaceutical);
    v("Retail", b.Retail);
    v("Technology", b.Technology);
}

template <typename V, typename T>
requires Is<T, Industry>
void Describe(V& v, T& i) {
    v("indexPosition", i.indexPosition);
    v("baseValue", i.baseValue);
    v("totalValue", i.totalValue);
    v("fluctuation", i.fluctuation);
    v("businesses", i.businesses);
}

template <typename V, typename T>
requires Is<T, Business>
void Describe(V& v, T& b) {
    v("indexPosition", b.indexPosition);
    v("owned", b.owned);
    v("percentage", b.percentage);
    v("brandValue", b.brandValue);
    v("marketingPercentage", b.marketingPercentage);
    v("competitionPercentage", b.competitionPercentage);
    v("productSalesPercentage", b.productSalesPercentage);
    v("fluctuation", b.fluctuation);
    v("stockPrice", b.stockPrice);
    v("availableStocks", b.availableStocks);
    v("name", b.name);
}

// Calls `f` with the property as the saved class it is, a House or an Apartment, and says
// whether it was one of them.
template <typename P, typename F>
requires Is<P, AbstractClasses::Property>
bool AsSavedClass(P& property, F&& f) {
    using HouseT = std::conditional_t<std::is_const_v<P>, const House, House>;
    using ApartmentT = std::conditional_t<std::is_const_v<P>, const Apartment, Apartment>;
    if (auto* house = dynamic_cast<HouseT*>(&property)) {
        f(*house);
        return true;
    }
    if (auto* apartment = dynamic_cast<ApartmentT*>(&property)) {
        f(*apartment);
        return true;
    }
    return false;
}

}  // namespace velmor::saved
