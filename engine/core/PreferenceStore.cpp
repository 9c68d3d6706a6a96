#include "engine/core/PreferenceStore.hpp"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

// Stored as {"key": {"int": 3}} / {"float": 0.5} / {"string": "x"} so a read can tell the types apart.
nlohmann::ordered_json Encode(const std::map<std::string, std::variant<int, float, std::string>>& values) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, v] : values) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        if (auto* i = std::get_if<int>(&v))
            entry["int"] = *i;
        else if (auto* f = std::get_if<float>(&v))
            entry["float"] = JsonText::FloatValue(*f);
        else
            entry["string"] = std::get<std::string>(v);
        out[key] = std::move(entry);
    }
    return out;
}

bool IsInt32(const nlohmann::json& j) {
    if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    if (!j.is_number_integer()) return false;
    const int64_t v = j.get<int64_t>();
    return v >= INT32_MIN && v <= INT32_MAX;
}

}  // namespace

PreferenceStore::PreferenceStore(std::optional<std::filesystem::path> file) : file_(std::move(file)) {
    if (file_) LoadFile();
}

void PreferenceStore::LoadFile() {
    std::error_code ec;
    if (!std::filesystem::exists(*file_, ec)) return;
    std::ifstream in(*file_);
    std::stringstream buffer;
    buffer << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(buffer.str(), nullptr, false);
    bool ok = in.good() || in.eof();
    ok = ok && !j.is_discarded() && j.is_object();
    std::map<std::string, Value> loaded;
    if (ok) {
        for (auto it = j.begin(); it != j.end() && ok; ++it) {
            const auto& e = it.value();
            if (!e.is_object() || e.size() != 1)
                ok = false;
            else if (e.contains("int") && IsInt32(e["int"]))
                loaded[it.key()] = e["int"].get<int>();
            else if (e.contains("float") && e["float"].is_number())
                loaded[it.key()] = e["float"].get<float>();
            else if (e.contains("string") && e["string"].is_string())
                loaded[it.key()] = e["string"].get<std::string>();
            else
                ok = false;
        }
    }
    if (ok) {
        values_ = std::move(loaded);
        return;
    }
    // Keep the unreadable file for a person to look at, and start empty.
    std::filesystem::path aside = *file_;
    aside += ".corrupt";
    std::filesystem::rename(*file_, aside, ec);
    Log::Warning("Preference file " + file_->string() + " could not be read; kept aside as " +
                 aside.string() + (ec ? " (rename failed: " + ec.message() + ")" : "") +
                 "; starting with empty preferences");
    values_.clear();
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_ = true;
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_ = true;
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_ = true;
}
bool PreferenceStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}
void PreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}
void PreferenceStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool PreferenceStore::Save() {
    if (!file_ || !dirty_) return true;
    std::error_code ec;
    std::filesystem::create_directories(file_->parent_path(), ec);
    std::filesystem::path temp = *file_;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << Encode(values_).dump(1, '\t');
        out.flush();
        if (!out) {
            Log::Error("Preferences could not be written to " + temp.string());
            return false;
        }
    }
    std::filesystem::rename(temp, *file_, ec);
    if (ec) {
        Log::Error("Preferences could not be saved as " + file_->string() + ": " + ec.message());
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
