#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// One named string table in one locale.
class StringTable {
  public:
    bool Contains(const std::string& key) const { return entries_.count(key) != 0; }
    // Empty when missing.
    std::string Get(const std::string& key) const;
    void Set(const std::string& key, std::string value) { entries_[key] = std::move(value); }

  private:
    std::map<std::string, std::string> entries_;
};

// Localised texts: locales by code, a default table and named tables ("Game Text").
// Files: content/text/<code>.json = {"name": "English", "tables": {"Default": {...}, "Game Text": {...}}}.
class Localization {
  public:
    static constexpr const char* DefaultTable = "Default";

    // Reads every <code>.json in the folder; false when none could be read.
    bool LoadFolder(const std::filesystem::path& folder);
    void AddLocale(const std::string& code, const std::string& name);
    void Set(const std::string& code, const std::string& table, const std::string& key, std::string value);

    std::vector<std::string> availableLocales() const;
    std::string LocaleName(const std::string& code) const;
    const std::string& selectedLocale() const { return selected_; }
    // An unknown code falls back to "en", else keeps the current locale, with a warning.
    void SelectLocale(const std::string& code);

    // The default table's string in the selected locale; "" and one warning per key when missing.
    std::string Get(const std::string& key) const;
    // A named table of the selected locale; nullptr when it has none.
    const StringTable* GetTable(const std::string& name) const;

    int SubscribeLocaleChanged(std::function<void(const std::string&)> callback);
    void UnsubscribeLocaleChanged(int id);

  private:
    struct Locale {
        std::string name;
        std::map<std::string, StringTable> tables;
    };
    std::map<std::string, Locale> locales_;
    std::string selected_ = "en";
    mutable std::set<std::string> warned_;
    std::map<int, std::function<void(const std::string&)>> changed_;
    int nextId_ = 1;
};

}  // namespace engine
