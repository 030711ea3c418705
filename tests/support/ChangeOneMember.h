#pragma once

// Changes one saved member of a game: the n-th that the save's member tables reach, walked
// depth first from the game. Every member a value of its own is reached (a flag, a count,
// an amount, a date, a text, the share counts, a list of plain values); lists of objects
// and the objects are walked into, so their members are reached one by one. Whatever
// reports or keeps a saved game must then tell the changed game from the one before.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "control/SavedMembers.h"

namespace velmor::support {

// The member changed: its class as the save names it ("Property" for the members every
// property inherits), its name, and the way to it from the game.
struct ChangedMember {
    std::string owner;
    std::string member;
    std::string path;
};

class ChangeOneMember {
  public:
    explicit ChangeOneMember(std::size_t n) : left_(n) {}

    // The member changed, none when the game has fewer than n + 1 members.
    std::optional<ChangedMember> In(Game& game) {
        Member("Game", "game", game);
        return std::move(changed_);
    }

    template <typename F>
    void Member(std::string_view owner, std::string_view name, F& field) {
        if (changed_) {
            return;
        }
        if constexpr (saved::SavedClass<F>) {
            Walk(name, field);
        } else if constexpr (std::is_same_v<F, std::unique_ptr<RealEstate>> ||
                             std::is_same_v<F, std::shared_ptr<Mortgage>>) {
            if (field) {
                Walk(name, *field);
            }
        } else if constexpr (std::is_same_v<F, std::unique_ptr<AbstractClasses::Property>>) {
            if (field) {
                saved::AsSavedClass(*field, [&](auto& kind) { Walk(name, kind); });
            }
        } else if constexpr (IsObjectList<F>::value) {
            for (std::size_t i = 0; i < field.size(); ++i) {
                Member(owner, std::string(name).append("[").append(std::to_string(i)).append("]"),
                       field[i]);
            }
        } else if (Hit(owner, name)) {
            Change(field);
        }
    }

  private:
    template <typename T>
    struct IsObjectList : std::false_type {};
    template <typename T>
    struct IsObjectList<std::vector<T>>
        : std::bool_constant<!std::is_arithmetic_v<T> && !std::is_same_v<T, std::string>> {};

    // One object's table: its own members, and those it inherits as a property.
    struct Table {
        ChangeOneMember& change;
        std::string_view owner;
        template <typename F>
        void operator()(std::string_view name, F& field) {
            change.Member(owner, name, field);
        }
        template <typename F>
        void Inherited(std::string_view name, F& field) {
            change.Member("Property", name, field);
        }
    };

    template <typename T>
    void Walk(std::string_view name, T& object) {
        const std::size_t length = path_.size();
        path_.append(path_.empty() ? "" : ".").append(name);
        Table table{*this, saved::Saved<T>::name};
        saved::Describe(table, object);
        path_.resize(length);
    }

    bool Hit(std::string_view owner, std::string_view name) {
        if (left_-- != 0) {
            return false;
        }
        changed_ = ChangedMember{std::string(owner), std::string(name),
                                 std::string(path_).append(".").append(name)};
        return true;
    }

    static void Change(bool& x) { x = !x; }
    template <typename N>
    requires std::is_arithmetic_v<N>
    static void Change(N& x) {
        // One more, or twice as much where one more is lost in the rounding of a huge amount.
        const N more = static_cast<N>(x + 1);
        x = more != x ? more : static_cast<N>(x * 2);
    }
    static void Change(engine::Date& x) { x = x.AddDays(1); }
    static void Change(std::string& x) { x.append("!"); }
    static void Change(StockHoldings& x) { ++x[0]; }
    template <typename T>
    static void Change(std::vector<T>& x) {
        x.emplace_back();
    }

    std::size_t left_;
    std::string path_;
    std::optional<ChangedMember> changed_;
};

}  // namespace velmor::support
