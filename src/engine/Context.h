#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"

namespace velmor::engine {

// Everything of the platform that one game runs on: the random source, the main clock
// and its timed calls, the preference store, the live components, the data directory and
// the values the screens and services keep between their instances. A window, a headless
// run and each test make their own. Code reaches the one it runs in through Active(),
// which a Scope binds on its thread (as a graphics library binds its current context), so
// that each thread can run a game of its own.
class Context {
  public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Makes a context the active one of this thread while it lives, and puts back the one
    // active before.
    class Scope {
      public:
        explicit Scope(Context& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Context* previous_;
        Random::Generator* previousRandom_;
    };

    // The context bound on this thread. Calling it with none bound is a fault of the
    // caller: every thread that plays binds one first.
    static Context& Active();
    static bool IsBound() { return active_ != nullptr; }

    Random::Generator random;
    Scheduler scheduler;
    PreferenceStore preferences;
    // The data directory the program found at its start; empty before.
    std::filesystem::path dataPath;
    // The back key went down in this frame.
    bool backKeyDown = false;

    // The value of type T this context keeps, made (value-initialised) at its first use.
    // Each piece of code that keeps a value between its objects gives it a type of its
    // own, so two never share one by chance.
    template <typename T>
    T& Held() {
        auto it = held_.find(std::type_index(typeid(T)));
        if (it == held_.end()) {
            it = held_.emplace(std::type_index(typeid(T)), std::make_shared<T>()).first;
        }
        return *static_cast<T*>(it->second.get());
    }

  private:
    static inline constinit thread_local Context* active_ = nullptr;

    std::unordered_map<std::type_index, std::shared_ptr<void>> held_;
};

// A member of a value the active context keeps (Context::Held), named like a static field
// of the class that uses it: it holds nothing itself, so each context, and with it each
// game, has its own. The template's arguments are the member of the kept value, then the
// members of that member, if any: HeldMember<&Casino::Table::deck>, or
// HeldMember<&Held::levels, &PrestigeLevels::LuckyPrestige>.
template <auto Outer, auto... Inner>
class HeldMember {
    template <typename M>
    struct Owner;
    template <typename M, typename C>
    struct Owner<M C::*> {
        using type = C;
    };

    static decltype(auto) Reach() {
        auto& value = Context::Active().Held<typename Owner<decltype(Outer)>::type>().*Outer;
        if constexpr (sizeof...(Inner) == 0) {
            return (value);
        } else {
            return Follow(value, Inner...);
        }
    }
    template <typename V, typename M, typename... Rest>
    static decltype(auto) Follow(V& value, M member, Rest... rest) {
        if constexpr (sizeof...(Rest) == 0) {
            return (value.*member);
        } else {
            return Follow(value.*member, rest...);
        }
    }

  public:
    using Type = std::remove_reference_t<decltype(Reach())>;

    Type& get() const { return Reach(); }
    operator Type&() const { return get(); }
    template <typename V>
    const HeldMember& operator=(V&& value) const {
        get() = std::forward<V>(value);
        return *this;
    }
    template <typename V>
    const HeldMember& operator+=(const V& value) const {
        get() += value;
        return *this;
    }
    template <typename V>
    const HeldMember& operator-=(const V& value) const {
        get() -= value;
        return *this;
    }
    Type& operator++() const { return ++get(); }
    Type& operator--() const { return --get(); }
    Type operator++(int) const { return get()++; }
    Type operator--(int) const { return get()--; }
    // A kept pointer, or a kept value that acts like one (a shared_ptr, an optional),
    // is reached through as the field itself would be.
    decltype(auto) operator->() const {
        if constexpr (std::is_pointer_v<Type> || requires(Type & t) { t.operator->(); }) {
            return (get());
        } else {
            return &get();
        }
    }
    explicit operator bool()
        const requires std::is_class_v<Type> && std::is_constructible_v<bool, Type&> {
        return static_cast<bool>(get());
    }
    // Compared as the kept value is (a text's comparison takes no conversion on its own).
    template <typename V>
        friend bool operator==(const HeldMember& held,
                               const V& value) requires(std::is_same_v<V, Type> ||
                                                        !std::is_class_v<V>) &&
        requires(const Type& t, const V& v) {
        t == v;
    }
    { return held.get() == value; }
};

// The screen of type T that code elsewhere reaches, as the screen's `instance` field
// names it: each context keeps its own, set by the screen when it is made or shown.
template <typename T>
class InstanceOf {
    struct Slot {
        T* screen = nullptr;
    };

  public:
    T* get() const { return Context::Active().Held<Slot>().screen; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    const InstanceOf& operator=(T* screen) const {
        Context::Active().Held<Slot>().screen = screen;
        return *this;
    }
};

}  // namespace velmor::engine
