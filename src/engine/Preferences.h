#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace velmor::engine {

// The player's settings and small remembered values, by key: whole numbers (32-bit),
// single-precision numbers and texts. A key holds one value of one type; setting it with
// another type replaces the old value. A key never written, or written with another
// type, reads 0, 0.0f or the empty text.
//
// Writes stay in memory until Save, which replaces the whole file atomically. A file that
// cannot be read as preferences is moved aside under a "damaged" name (logged) and the
// store starts empty; it is never written over or deleted.
//
// Texts and keys must be valid UTF-8, as the file is JSON: a Set with anything else is
// refused (logged) and the key keeps its old value, so what is in memory is always exactly
// what a reload gives back. Non-finite numbers cannot be written to JSON either and are
// refused the same way.
//
// Main thread only: there is no locking.
class PreferenceStore {
  public:
    // What the game knows of its own values beyond their types: given a store just read,
    // what is wrong with it (such a file is treated as damaged), or nothing.
    using Check = std::function<std::optional<std::string>(const PreferenceStore&)>;

    // A store with no file behind it: Save writes nothing and succeeds.
    PreferenceStore() = default;
    // Loads the file; a missing file is an empty store. A file that the check finds wrong
    // is damaged like one that cannot be read.
    explicit PreferenceStore(std::filesystem::path file, const Check& check = {});

    int GetInt(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the whole store to its file. False (logged) if that failed; the values in
    // memory are kept either way, so a later Save can try again.
    bool Save();

    // The file behind the store; empty for a memory-only store.
    const std::filesystem::path& File() const { return file_; }

  private:
    using Value = std::variant<int, float, std::string>;

    void Load(const Check& check);
    bool AcceptsKey(std::string_view key, const char* what) const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    // Set when a damaged file could not be moved aside: it must not be written over.
    bool damagedFileInPlace_ = false;
};

// The preference store of the bound game context. Before Use it is memory-only.
// Nothing saves it on its own: the game calls Save after changes and when it quits.
// Main thread only, like the store.
class Preferences {
  public:
    // Replaces the store with one loaded from the file. Unsaved changes of the
    // store it replaces are dropped.
    static void Use(std::filesystem::path file, const PreferenceStore::Check& check = {});
    // Replaces the store with an empty memory-only one.
    static void UseMemoryOnly();

    static int GetInt(std::string_view key) { return Store().GetInt(key); }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static float GetFloat(std::string_view key) { return Store().GetFloat(key); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static std::string GetString(std::string_view key) { return Store().GetString(key); }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }

    static PreferenceStore& Store();
};

}  // namespace velmor::engine
