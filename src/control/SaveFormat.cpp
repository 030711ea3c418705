#include "control/SaveFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <memory_resource>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "control/SavedMembers.h"
#include "nrbf/FormatError.h"
#include "nrbf/GenericList.h"
#include "nrbf/Graph.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace velmor {

namespace {

using AbstractClasses::Property;
using nrbf::ArrayObject;
using nrbf::ClassObject;
using nrbf::FormatError;
using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::Value;
using saved::Describe;
using saved::Is;
using saved::Saved;
using saved::SavedClass;

const std::string kLib = SaveFormat::kLibrary;
constexpr const char* kPropertyClass = "AbstractClasses.Property";
constexpr const char* kInheritedPrefix = "Property+";

// ---- What a saved game can hold --------------------------------------------------------

// A file whose values no game can reach by playing is damaged, like a broken record: a
// count beyond what the day step leaves overflows at a later step, and an amount that is
// no finite number spreads into every figure it meets. The walk takes every member from
// the member tables and refuses any amount that is not a finite number; each class's
// bounds are in its `Ranges` below. Only what play can never produce is refused: cash and
// net worth go below zero, and a long game grows amounts without bound.
template <typename F>
concept NoAmount =
    std::integral<F> || Is<F, engine::Date> || Is<F, std::string> || Is<F, StockHoldings>;

class Check {
  public:
    // The object's own bounds, then every member of it and of everything it holds.
    template <typename T>
    void Visit(const T& value) {
        Ranges(*this, value);
        Describe(*this, value);
    }

    void operator()(std::string_view name, const double& x) { Finite(name, x); }
    void operator()(std::string_view name, const float& x) { Finite(name, x); }
    // Flags, counts, dates and texts: their bounds, where they have any, are in Ranges.
    template <NoAmount F>
    void operator()(std::string_view, const F&) {}
    template <SavedClass T>
    void operator()(std::string_view name, const T& nested) {
        path_.push_back(Step{name, std::exchange(element_, kNoElement)});
        Visit(nested);
        path_.pop_back();
    }
    void operator()(std::string_view name, const std::unique_ptr<RealEstate>& r) {
        if (r) {
            (*this)(name, *r);
        }
    }
    void operator()(std::string_view name, const std::shared_ptr<Mortgage>& m) {
        if (m) {
            (*this)(name, *m);
        }
    }
    void operator()(std::string_view name, const std::unique_ptr<Property>& p) {
        if (const auto* house = dynamic_cast<const House*>(p.get())) {
            (*this)(name, *house);
        } else if (const auto* apartment = dynamic_cast<const Apartment*>(p.get())) {
            (*this)(name, *apartment);
        }
    }
    template <typename T>
    void operator()(std::string_view name, const std::vector<T>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            element_ = i;
            (*this)(name, list[i]);
        }
        element_ = kNoElement;
    }
    template <typename F>
    void Inherited(std::string_view name, const F& field) {
        (*this)(name, field);
    }

    // Refuses a value outside lo to hi, both ends included.
    template <typename N>
    void Within(std::string_view name, N value, N lo, N hi) {
        if (value < lo || value > hi) {
            Refuse(name, Text(value) + ", outside " + Text(lo) + " to " + Text(hi));
        }
    }
    // The same for every element of a fixed row.
    template <typename N, std::size_t Count>
    void EachWithin(std::string_view name, const std::array<N, Count>& values, N lo, N hi) {
        for (std::size_t i = 0; i < Count; ++i) {
            element_ = i;
            Within(name, values[i], lo, hi);
        }
        element_ = kNoElement;
    }
    template <typename N>
    void AtLeast(std::string_view name, N value, N lo) {
        if (value < lo) {
            Refuse(name, Text(value) + ", below " + Text(lo));
        }
    }
    // The file is damaged: the member, as reached from the game, is `what`.
    [[noreturn]] void Refuse(std::string_view name, const std::string& what) const {
        std::string member;
        for (const Step& step : path_) {
            Append(member, step);
            member += '.';
        }
        Append(member, Step{name, element_});
        throw FormatError(member + " is " + what);
    }

  private:
    // One member on the way from the game, with its place when it is a list's element. The
    // names are only put together into a text when a value is refused.
    static constexpr std::size_t kNoElement = static_cast<std::size_t>(-1);
    struct Step {
        std::string_view name;
        std::size_t element = kNoElement;
    };
    static void Append(std::string& member, const Step& step) {
        member += step.name;
        if (step.element != kNoElement) {
            member += '[' + std::to_string(step.element) + ']';
        }
    }

    template <typename N>
    void Finite(std::string_view name, N x) {
        if (!std::isfinite(x)) {
            Refuse(name, Text(x));
        }
    }

    static std::string Text(const engine::Date& date) { return date.ShortText(); }
    template <typename N>
    static std::string Text(N x) {
        if constexpr (std::is_floating_point_v<N>) {
            if (std::isnan(x)) {
                return "not a number";
            }
            if (std::isinf(x)) {
                return x > 0 ? "infinite" : "minus infinite";
            }
            // Whole amounts and counts as they are written: 10000000000, not 1e+10.
            if (x == std::trunc(x) && std::fabs(x) < 1e15) {
                return std::to_string(static_cast<std::int64_t>(x));
            }
        }
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
        return std::string(buffer, result.ptr);
    }

    // The members that lead from the game to the object being checked, and the place in
    // its list of the element being checked.
    std::vector<Step> path_;
    std::size_t element_ = kNoElement;
};

// The first day of every game, and the last day the calendar has.
const engine::Date kFirstDay{2018, 1, 1};
const engine::Date kLastDay{9999, 12, 31};

// The most a counter that goes up by one a day can have counted by `date`.
std::int64_t DaysSinceTheFirstDay(const engine::Date& date) {
    constexpr std::int64_t kTicksPerDay = 864'000'000'000;
    return (date.Ticks() - kFirstDay.Ticks()) / kTicksPerDay;
}

// The most month starts a game can have run by `date`: January 2018's runs when the game
// is made.
int MonthStartsBy(const engine::Date& date) {
    return (date.Year() - kFirstDay.Year()) * 12 + date.Month();
}

void Ranges(Check& c, const Game& g) {
    c.Within("date", g.date, kFirstDay, kLastDay);
    c.Within("marketCondition", g.marketCondition, 0.0, 1.0);
    c.Within("RealEstateCheckpoint", g.RealEstateCheckpoint, 0.0, 7.0);
    c.Within("difficulty", g.difficulty, -1, 4);
    c.Within("numAIs", g.numAIs, 1, Game::kMostOpponents);
    // Every opponent the game started with is still playing or has been eliminated.
    const std::size_t opponents = g.AIs.size() + g.EliminatedPlayers.size();
    if (opponents != static_cast<std::size_t>(g.numAIs)) {
        c.Refuse("numAIs", std::to_string(g.numAIs) + ", but the game has " +
                               std::to_string(opponents) +
                               " opponents: " + std::to_string(g.AIs.size()) + " playing and " +
                               std::to_string(g.EliminatedPlayers.size()) + " eliminated");
    }
    c.Within<std::int64_t>("rngDays", g.rngDays, 0, DaysSinceTheFirstDay(g.date));
    c.Within("marketMaxConditionMonths", g.marketMaxConditionMonths, 0, MonthStartsBy(g.date));
    c.Within<std::int64_t>("daysThisMonth", g.daysThisMonth, 28, 31);
}

void Ranges(Check& c, const Player& p) {
    // A participant holds no share less than none, and no more than the company has.
    constexpr auto kAll = static_cast<std::int64_t>(Business::kShareCount);
    c.EachWithin<std::int64_t>("stocks", p.stocks, 0, kAll);
    if (p.worthHistorical.size() > Player::kHistoryLength) {
        c.Refuse("worthHistorical", std::to_string(p.worthHistorical.size()) +
                                        " net worths long, more than " +
                                        std::to_string(Player::kHistoryLength));
    }
}

void Ranges(Check& c, const Mortgage& m) {
    // The months count down from the term, one at each monthly payment. A debt that the
    // last month's payment does not clear to the dollar (a vast principal, or cash below
    // zero paid into it) runs on past the end, but no record is paid more months than the
    // calendar has.
    c.Within("remainingMonths", m.remainingMonths, Mortgage::kTermMonths - MonthStartsBy(kLastDay),
             Mortgage::kTermMonths);
}

void Ranges(Check&, const RealEstate&) {}

// The highest office level whose employees can still be counted, far beyond what
// upgrades of 250,000 one at a time reach.
constexpr int kMostOfficeLevel = (std::numeric_limits<int>::max() - 5) / 5;

void Ranges(Check& c, const PropertyManagement& m) {
    c.Within("officeLevel", m.officeLevel, 0, kMostOfficeLevel);
    // No hire goes beyond the office's maximum, but buying the office again puts its level
    // back to 1 and keeps the staff: more employees than the level allows can be real.
    c.AtLeast("employees", m.employees, 0);
    c.Within("efficiency", m.efficiency, 0.0f, 1.0f);
}

void PropertyRanges(Check& c, const Property& p) {
    c.Within("iconIndex", p.iconIndex, 0, 29);
}
void Ranges(Check& c, const House& h) {
    PropertyRanges(c, h);
}
void Ranges(Check& c, const Apartment& a) {
    PropertyRanges(c, a);
}

void Ranges(Check&, const Businesses&) {}
void Ranges(Check&, const Industry&) {}

void Ranges(Check& c, const Business& b) {
    c.Within("percentage", b.percentage, 0.0, 1.0);
    c.AtLeast("brandValue", b.brandValue, 0.0);
    c.Within("availableStocks", b.availableStocks, 0.0, Business::kShareCount);
}

// How a list's elements are declared.
template <typename T>
MemberType ListSlot() {
    if constexpr (std::is_same_v<T, int>) {
        return MemberType::Primitive(PrimitiveType::Int32);
    } else if constexpr (std::is_same_v<T, double>) {
        return MemberType::Primitive(PrimitiveType::Double);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return MemberType::String();
    } else if constexpr (std::is_same_v<T, std::shared_ptr<Mortgage>>) {
        return MemberType::Class(Saved<Mortgage>::name, kLib);
    } else if constexpr (std::is_same_v<T, std::unique_ptr<Property>>) {
        return MemberType::Class(kPropertyClass, kLib);
    } else {
        return MemberType::Class(Saved<T>::name, kLib);
    }
}

// ---- Writing -------------------------------------------------------------------------

class Writing {
  public:
    // For a graph of about that many bytes (see Measure).
    explicit Writing(std::size_t bytes) : graph(bytes) {}

    nrbf::Graph graph;

    template <typename T>
    ClassObject& Write(const T& value);
    ClassObject& WriteProperty(const Property& property);
    Value WriteMortgage(const std::shared_ptr<Mortgage>& mortgage);
    template <typename T>
    ClassObject& WriteList(const std::vector<T>& list);

  private:
    // Its nodes taken in blocks and given back at once.
    std::pmr::monotonic_buffer_resource nodes_;
    std::pmr::unordered_map<const Mortgage*, ClassObject*> mortgages_{&nodes_};
};

// Records a saved class's members and their declared types, once per class.
class Shape {
  public:
    explicit Shape(nrbf::ClassLayout& layout) : layout_(layout) {}

    void operator()(const char* name, const bool&) {
        layout_.Add(name, MemberType::Primitive(PrimitiveType::Boolean));
    }
    void operator()(const char* name, const int&) {
        layout_.Add(name, MemberType::Primitive(PrimitiveType::Int32));
    }
    void operator()(const char* name, const std::int64_t&) {
        layout_.Add(name, MemberType::Primitive(PrimitiveType::Int64));
    }
    void operator()(const char* name, const float&) {
        layout_.Add(name, MemberType::Primitive(PrimitiveType::Single));
    }
    void operator()(const char* name, const double&) {
        layout_.Add(name, MemberType::Primitive(PrimitiveType::Double));
    }
    void operator()(const char* name, const engine::Date&) {
        layout_.Add(name, MemberType::Primitive(PrimitiveType::DateTime));
    }
    void operator()(const char* name, const std::string&) {
        layout_.Add(name, MemberType::String());
    }
    template <SavedClass T>
    void operator()(const char* name, const T&) {
        layout_.Add(name, MemberType::Class(Saved<T>::name, kLib));
    }
    void operator()(const char* name, const std::unique_ptr<RealEstate>&) {
        layout_.Add(name, MemberType::Class(Saved<RealEstate>::name, kLib));
    }
    void operator()(const char* name, const std::shared_ptr<Mortgage>&) {
        layout_.Add(name, MemberType::Class(Saved<Mortgage>::name, kLib));
    }
    template <typename T>
    void operator()(const char* name, const std::vector<T>&) {
        layout_.Add(name, MemberType::SystemClass(nrbf::GenericList::ClassName(ListSlot<T>())));
    }
    void operator()(const char* name, const StockHoldings&) {
        layout_.Add(name, MemberType::PrimitiveArray(PrimitiveType::Int64));
    }
    template <typename F>
    void Inherited(const char* name, const F& field) {
        (*this)(name, field);
    }

  private:
    nrbf::ClassLayout& layout_;
};

// The layout every saved object of class T shares, taken from the first one saved: a
// class's members and their types do not depend on what they hold.
template <typename T>
const std::shared_ptr<const nrbf::ClassLayout>& LayoutOf(const T& value) {
    static const std::shared_ptr<const nrbf::ClassLayout> layout = [&value] {
        auto made = std::make_shared<nrbf::ClassLayout>();
        made->name = Saved<T>::name;
        made->library = kLib;
        Shape shape(*made);
        Describe(shape, value);
        return made;
    }();
    return layout;
}

// The layout of the list class of T's elements, and their declared type.
template <typename T>
const std::shared_ptr<const nrbf::ClassLayout>& ListLayout() {
    static const std::shared_ptr<const nrbf::ClassLayout> layout =
        nrbf::GenericList::Layout(ListSlot<T>());
    return layout;
}
template <typename T>
const MemberType& ListElement() {
    static const MemberType slot = ListSlot<T>();
    return slot;
}

// Writes one object's members into its class instance, in the order of its layout (the
// order Shape met them in).
class Out {
  public:
    Out(Writing& w, ClassObject& obj) : w_(w), values_(obj.Values()) {}

    void operator()(const char*, const bool& x) { Next(Value::Boolean(x)); }
    void operator()(const char*, const int& x) { Next(Value::Int32(x)); }
    void operator()(const char*, const std::int64_t& x) { Next(Value::Int64(x)); }
    void operator()(const char*, const float& x) { Next(Value::Single(x)); }
    void operator()(const char*, const double& x) { Next(Value::Double(x)); }
    void operator()(const char*, const engine::Date& x) { Next(Value::DateTime(x.Ticks(), 0)); }
    void operator()(const char*, const std::string& x) { Next(Value::String(x)); }
    template <SavedClass T>
    void operator()(const char*, const T& nested) {
        Next(Value::Reference(w_.Write(nested)));
    }
    void operator()(const char*, const std::unique_ptr<RealEstate>& r) {
        Next(r ? Value::Reference(w_.Write(*r)) : Value());
    }
    void operator()(const char*, const std::shared_ptr<Mortgage>& m) { Next(w_.WriteMortgage(m)); }
    template <typename T>
    void operator()(const char*, const std::vector<T>& list) {
        Next(Value::Reference(w_.WriteList(list)));
    }
    void operator()(const char*, const StockHoldings& stocks) {
        ArrayObject& array = w_.graph.AddArray(MemberType::Primitive(PrimitiveType::Int64));
        nrbf::ValueList& elements = array.Elements();
        elements.reserve(stocks.size());
        for (const std::int64_t s : stocks) {
            elements.push_back(Value::Int64(s));
        }
        Next(Value::Reference(array));
    }
    // A property's inherited members keep their plain names.
    template <typename F>
    void Inherited(const char* name, const F& field) {
        (*this)(name, field);
    }

  private:
    // The layout was made by the same member table, so it has a place for every member.
    void Next(Value value) { values_[next_++] = std::move(value); }

    Writing& w_;
    nrbf::ValueList& values_;
    std::size_t next_ = 0;
};

template <typename T>
ClassObject& Writing::Write(const T& value) {
    ClassObject& obj = graph.AddClass(LayoutOf(value));
    Out out(*this, obj);
    Describe(out, value);
    return obj;
}

ClassObject& Writing::WriteProperty(const Property& property) {
    if (const auto* house = dynamic_cast<const House*>(&property)) {
        return Write(*house);
    }
    if (const auto* apartment = dynamic_cast<const Apartment*>(&property)) {
        return Write(*apartment);
    }
    throw std::invalid_argument("a property of a kind the save file does not know");
}

Value Writing::WriteMortgage(const std::shared_ptr<Mortgage>& mortgage) {
    if (!mortgage) {
        return {};
    }
    // A record shared by a property and its owner's list is written once.
    auto [it, added] = mortgages_.try_emplace(mortgage.get(), nullptr);
    if (added) {
        it->second = &Write(*mortgage);
    }
    return Value::Reference(*it->second);
}

template <typename T>
ClassObject& Writing::WriteList(const std::vector<T>& list) {
    ArrayObject& items = graph.AddArray(ListElement<T>());
    nrbf::ValueList& slots = items.Elements();
    slots.reserve(nrbf::GenericList::Capacity(list.size()));
    for (const T& element : list) {
        if constexpr (std::is_same_v<T, int>) {
            slots.push_back(Value::Int32(element));
        } else if constexpr (std::is_same_v<T, double>) {
            slots.push_back(Value::Double(element));
        } else if constexpr (std::is_same_v<T, std::string>) {
            slots.push_back(Value::String(element));
        } else if constexpr (std::is_same_v<T, std::shared_ptr<Mortgage>>) {
            slots.push_back(WriteMortgage(element));
        } else if constexpr (std::is_same_v<T, std::unique_ptr<Property>>) {
            slots.push_back(element ? Value::Reference(WriteProperty(*element)) : Value());
        } else {
            slots.push_back(Value::Reference(Write(element)));
        }
    }
    return nrbf::GenericList::Make(graph, ListLayout<T>(), items);
}

// About the memory the graph of a game takes: its objects with their members' values, and
// its lists with their arrays at full capacity. A mortgage shared by a property and its
// owner's list counts twice; what is left out (padding, the odd string) is what a block of
// some slack covers.
class Measure {
  public:
    std::size_t bytes = 0;

    template <typename T>
    void Object(const T& value) {
        bytes += sizeof(ClassObject) + LayoutOf(value)->Count() * sizeof(Value);
        Describe(*this, value);
    }

    template <typename F>
    void operator()(const char*, const F&) {}
    template <SavedClass T>
    void operator()(const char*, const T& nested) {
        Object(nested);
    }
    void operator()(const char*, const std::unique_ptr<RealEstate>& r) {
        if (r) {
            Object(*r);
        }
    }
    void operator()(const char*, const std::shared_ptr<Mortgage>& m) {
        if (m) {
            Object(*m);
        }
    }
    template <typename T>
    void operator()(const char*, const std::vector<T>& list) {
        bytes += sizeof(ClassObject) + 3 * sizeof(Value) + sizeof(ArrayObject) +
                 nrbf::GenericList::Capacity(list.size()) * sizeof(Value);
        for (const T& element : list) {
            if constexpr (std::is_same_v<T, std::shared_ptr<Mortgage>>) {
                (*this)("", element);
            } else if constexpr (std::is_same_v<T, std::unique_ptr<Property>>) {
                if (const auto* house = dynamic_cast<const House*>(element.get())) {
                    Object(*house);
                } else if (const auto* apartment = dynamic_cast<const Apartment*>(element.get())) {
                    Object(*apartment);
                }
            } else if constexpr (SavedClass<T>) {
                Object(element);
            }
        }
    }
    void operator()(const char*, const StockHoldings& stocks) {
        bytes += sizeof(ArrayObject) + stocks.size() * sizeof(Value);
    }
    template <typename F>
    void Inherited(const char* name, const F& field) {
        (*this)(name, field);
    }
};

// ---- Reading -------------------------------------------------------------------------

class Reading {
  public:
    // For a graph of that many objects.
    explicit Reading(std::size_t objects) { seen_.reserve(objects); }

    // The class instance a value refers to, which must be of the class named.
    const ClassObject& Expect(const Value& value, std::string_view className);

    std::shared_ptr<Mortgage> ReadMortgage(const Value& value);
    template <typename T>
    void Read(const ClassObject& obj, T& into, bool inherited = false);
    template <typename T>
    void ReadList(const Value& value, std::vector<T>& into);

  private:
    // Reads the object's members into the saved object, skipping the name checks for a
    // layout whose members all came in the order asked for before.
    template <typename T>
    void Fill(const ClassObject& obj, T& into, bool inherited);

    // The layouts read so far member by member in declaration order: any object of one of
    // them has the same members in the same places.
    // The tables' nodes, one per object read, taken in blocks and given back at once.
    std::pmr::monotonic_buffer_resource nodes_;
    std::pmr::unordered_set<const nrbf::ClassLayout*> inOrder_{&nodes_};
    std::pmr::unordered_map<const nrbf::Object*, std::shared_ptr<Mortgage>> mortgages_{&nodes_};
    // Every object but a mortgage appears once in a saved game: a second reference to one
    // is a damaged file (and would copy it again and again).
    std::pmr::unordered_set<const nrbf::Object*> seen_{&nodes_};
};

class In {
  public:
    // With `inOrder`, the members are known to come in the order asked for.
    In(Reading& r, const ClassObject& obj, bool inherited, bool inOrder)
        : r_(r), obj_(obj), inherited_(inherited), inOrder_(inOrder) {}

    // Whether every member asked for was the next one, and no member is left over.
    bool TookAllInOrder() const { return !outOfOrder_ && next_ == obj_.MemberCount(); }

    void operator()(std::string_view name, bool& x) { x = Get(name).AsBoolean(); }
    void operator()(std::string_view name, int& x) { x = Get(name).AsInt32(); }
    void operator()(std::string_view name, std::int64_t& x) { x = Get(name).AsInt64(); }
    void operator()(std::string_view name, float& x) { x = Get(name).AsSingle(); }
    void operator()(std::string_view name, double& x) { x = Get(name).AsDouble(); }
    void operator()(std::string_view name, engine::Date& x) {
        try {
            x = engine::Date::FromTicks(Get(name).DateTimeTicks());
        } catch (const std::out_of_range&) {
            throw FormatError("the date in " + std::string(name) + " is outside the calendar");
        }
    }
    void operator()(std::string_view name, std::string& x) {
        const Value& v = Get(name);
        x = v.IsNull() ? std::string() : v.AsString();
    }
    template <SavedClass T>
    void operator()(std::string_view name, T& nested) {
        r_.Read(r_.Expect(Get(name), Saved<T>::name), nested);
    }
    void operator()(std::string_view name, std::unique_ptr<RealEstate>& r) {
        const Value& v = Get(name);
        if (v.IsNull()) {
            r = nullptr;
            return;
        }
        r = std::make_unique<RealEstate>();
        r_.Read(r_.Expect(v, Saved<RealEstate>::name), *r);
    }
    void operator()(std::string_view name, std::shared_ptr<Mortgage>& m) {
        m = r_.ReadMortgage(Get(name));
    }
    template <typename T>
    void operator()(std::string_view name, std::vector<T>& list) {
        r_.ReadList(Get(name), list);
    }
    void operator()(std::string_view name, StockHoldings& stocks) {
        const Value& v = Get(name);
        const auto& elements = v.AsObject().AsArray().Elements();
        if (elements.size() != stocks.size()) {
            throw FormatError(std::string(name) + " does not hold one count per company");
        }
        for (std::size_t i = 0; i < stocks.size(); ++i) {
            stocks[i] = elements[i].AsInt64();
        }
    }
    // Another implementation may record a property's inherited members under the base
    // class's name as well ("Property+baseValue"); either form reads.
    template <typename F>
    void Inherited(std::string_view name, F& field) {
        (*this)(name, field);
    }

  private:
    const Value& Get(std::string_view name) {
        // Members come in declaration order, so the next one is nearly always the one
        // asked for; any order still reads.
        if (next_ < obj_.MemberCount() && (inOrder_ || obj_.MemberName(next_) == name)) {
            return obj_.Values()[next_++];
        }
        outOfOrder_ = true;
        const Value* v = obj_.Find(name);
        if (v == nullptr && inherited_) {
            v = obj_.Find(std::string(kInheritedPrefix).append(name));
        }
        if (v == nullptr) {
            throw FormatError(obj_.Name() + " has no member " + std::string(name));
        }
        return *v;
    }

    Reading& r_;
    const ClassObject& obj_;
    bool inherited_;
    bool inOrder_;
    bool outOfOrder_ = false;
    std::size_t next_ = 0;
};

const ClassObject& Reading::Expect(const Value& value, std::string_view className) {
    const ClassObject& obj = value.AsObject().AsClass();
    // Classes are known by name; the library they were recorded under does not matter.
    if (obj.Name() != className) {
        throw FormatError("a " + obj.Name() + " where a " + std::string(className) + " belongs");
    }
    return obj;
}

template <typename T>
void Reading::Read(const ClassObject& obj, T& into, bool inherited) {
    if (!seen_.insert(&obj).second) {
        throw FormatError("a " + obj.Name() + " is referred to twice");
    }
    Fill(obj, into, inherited);
}

template <typename T>
void Reading::Fill(const ClassObject& obj, T& into, bool inherited) {
    const nrbf::ClassLayout* layout = &obj.Layout();
    const bool inOrder = inOrder_.contains(layout);
    In in(*this, obj, inherited, inOrder);
    Describe(in, into);
    if (!inOrder && in.TookAllInOrder()) {
        inOrder_.insert(layout);
    }
}

std::shared_ptr<Mortgage> Reading::ReadMortgage(const Value& value) {
    if (value.IsNull()) {
        return nullptr;
    }
    const ClassObject& obj = Expect(value, Saved<Mortgage>::name);
    auto [it, added] = mortgages_.try_emplace(&obj, nullptr);
    if (added) {
        it->second = std::make_shared<Mortgage>();
        Fill(obj, *it->second, false);
    }
    return it->second;
}

template <typename T>
void Reading::ReadList(const Value& value, std::vector<T>& into) {
    const nrbf::Object& list = value.AsObject();
    if (!seen_.insert(&list).second) {
        throw FormatError("a list is referred to twice");
    }
    const std::span<const Value> elements = nrbf::GenericList::Elements(list);
    into.clear();
    into.reserve(elements.size());
    for (const Value& v : elements) {
        if constexpr (std::is_same_v<T, int>) {
            into.push_back(v.AsInt32());
        } else if constexpr (std::is_same_v<T, double>) {
            into.push_back(v.AsDouble());
        } else if constexpr (std::is_same_v<T, std::string>) {
            into.push_back(v.IsNull() ? std::string() : v.AsString());
        } else if constexpr (std::is_same_v<T, std::shared_ptr<Mortgage>>) {
            into.push_back(ReadMortgage(v));
        } else if constexpr (std::is_same_v<T, std::unique_ptr<Property>>) {
            if (v.IsNull()) {
                into.push_back(nullptr);
                continue;
            }
            const ClassObject& obj = v.AsObject().AsClass();
            if (obj.Name() == Saved<House>::name) {
                auto house = std::make_unique<House>();
                Read(obj, *house, true);
                into.push_back(std::move(house));
            } else if (obj.Name() == Saved<Apartment>::name) {
                auto apartment = std::make_unique<Apartment>();
                Read(obj, *apartment, true);
                into.push_back(std::move(apartment));
            } else {
                throw FormatError("a " + obj.Name() + " where a property belongs");
            }
        } else {
            into.emplace_back();
            Read(Expect(v, Saved<T>::name), into.back());
        }
    }
}

}  // namespace

std::string SaveFormat::Snapshot(const Game& game) {
    Measure measure;
    measure.Object(game);
    // A little over, so that the graph fits its first block.
    Writing writing(measure.bytes + measure.bytes / 8 + 4096);
    ClassObject& root = writing.Write(game);
    writing.graph.SetRoot(root);
    return nrbf::Writer::Write(writing.graph);
}

std::shared_ptr<Game> SaveFormat::Restore(std::string_view bytes, std::string& error) {
    try {
        const nrbf::Graph graph = nrbf::Reader::Read(bytes);
        Reading reading(graph.ObjectCount());
        auto game = std::make_shared<Game>();
        reading.Read(reading.Expect(Value::Reference(*graph.Root()), Saved<Game>::name), *game);
        Check().Visit(*game);
        return game;
    } catch (const FormatError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = e.what();
    }
    return nullptr;
}

}  // namespace velmor
