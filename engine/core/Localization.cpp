/*
 * Stores texts by locale, table and key, and answers lookups from the selected locale. LoadFolder
 * fills the store through AddLocale and Set, and SelectLocale switches language and tells the
 * subscribers. The selection starts as "en" whether or not that locale exists, so lookups find
 * nothing until it is loaded or another one is selected.
 */
#include "engine/core/Localization.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"

namespace engine {

std::string StringTable::Get(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? std::string() : it->second;
}

bool Localization::LoadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Warning("Text folder " + folder.string() + " not found; no localised texts");
        return false;
    }
    bool any = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // A file that fails to open reads as empty text, which does not parse, so it ends in the
        // same error below.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("tables") || !j["tables"].is_object()) {
            Log::Error("Text file " + entry.path().string() +
                       " is not valid: expected {\"name\", \"tables\"}");
            continue;
        }
        // The file name is the locale code: en.json becomes "en". The code also serves as the
        // display name when the file gives none.
        const std::string code = entry.path().stem().string();
        const auto name = j.find("name");
        AddLocale(code, name != j.end() && name->is_string() ? name->get<std::string>() : code);
        for (auto t = j["tables"].begin(); t != j["tables"].end(); ++t) {
            if (!t->is_object()) continue;
            for (auto e = t->begin(); e != t->end(); ++e) {
                // Values that are not strings are skipped silently. Loading again overwrites
                // matching keys and keeps the others.
                if (e->is_string()) Set(code, t.key(), e.key(), e->get<std::string>());
            }
        }
        any = true;
    }
    return any;
}

void Localization::AddLocale(const std::string& code, const std::string& name) {
    // Creates the locale if needed and leaves the tables of an existing one alone.
    locales_[code].name = name;
}

void Localization::Set(const std::string& code, const std::string& table, const std::string& key,
                       std::string value) {
    locales_[code].tables[table].Set(key, std::move(value));
}

std::vector<std::string> Localization::availableLocales() const {
    std::vector<std::string> codes;
    for (const auto& [code, l] : locales_) codes.push_back(code);
    return codes;
}

std::string Localization::LocaleName(const std::string& code) const {
    auto it = locales_.find(code);
    return it == locales_.end() ? code : it->second.name;
}

void Localization::SelectLocale(const std::string& code) {
    std::string target = code;
    if (!locales_.count(target)) {
        Log::Warning("Unknown language code '" + code + "'");
        if (locales_.count("en"))
            target = "en";
        else
            return;
    }
    // Compared after the fallback, so an unknown code while "en" is already selected logs a
    // warning but notifies nobody.
    if (target == selected_) return;
    selected_ = target;
    // Iterates over a copy so a callback may subscribe or unsubscribe. One removed during this
    // round is still called.
    const auto callbacks = changed_;
    for (const auto& [id, cb] : callbacks) cb(selected_);
}

std::string Localization::Get(const std::string& key) const {
    const StringTable* table = GetTable(DefaultTable);
    // Contains is asked first because StringTable::Get returns "" both for a missing key and for a
    // stored empty text.
    if (table && table->Contains(key)) return table->Get(key);
    // The language is part of the warning key, so a text missing in two languages is reported once
    // for each.
    if (warned_.insert(selected_ + "/" + key).second)
        Log::Warning("No text for '" + key + "' in language '" + selected_ + "'");
    return "";
}

const StringTable* Localization::GetTable(const std::string& name) const {
    auto l = locales_.find(selected_);
    if (l == locales_.end()) return nullptr;
    auto t = l->second.tables.find(name);
    // The pointer survives later Set calls, since std::map does not move its nodes when it grows.
    return t == l->second.tables.end() ? nullptr : &t->second;
}

int Localization::SubscribeLocaleChanged(std::function<void(const std::string&)> callback) {
    // Ids rise and are not reused, so callbacks run in the order they subscribed.
    const int id = nextId_++;
    changed_.emplace(id, std::move(callback));
    return id;
}

void Localization::UnsubscribeLocaleChanged(int id) {
    changed_.erase(id);
}

}  // namespace engine
