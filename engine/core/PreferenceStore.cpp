/*
 * Keeps typed preferences in a map and carries them to and from a JSON file. The constructor loads
 * the file once; after that, reads and writes touch only the map, and the setters and deletions
 * mark it dirty until Save writes it out. Loading does not fail outward: what cannot be read is
 * logged and kept aside under another name, and the store goes on with the entries it could
 * decode. Encode and DecodeEntry are two halves of one format and must change together.
 */
#include "engine/core/PreferenceStore.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/AtomicFile.hpp"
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
            entry["float"] = std::isfinite(*f) ? JsonText::FloatValue(*f) : 0.0;
        else
            entry["string"] = std::get<std::string>(v);
        out[key] = std::move(entry);
    }
    return out;
}

bool IsInt32(const nlohmann::json& j) {
    // The JSON parser stores non-negative integers as unsigned. They are compared as such, because
    // a value above the int64 range would wrap to a negative number in the signed read below.
    if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    if (!j.is_number_integer()) return false;
    const int64_t v = j.get<int64_t>();
    return v >= INT32_MIN && v <= INT32_MAX;
}

}  // namespace

// Without a path nothing is loaded, and Save later returns true without writing.
PreferenceStore::PreferenceStore(std::optional<std::filesystem::path> file) : file_(std::move(file)) {
    if (file_) LoadFile();
}

void PreferenceStore::LoadFile() {
    std::error_code ec;
    // A missing file is the normal first start and is not logged. An error while checking also
    // ends here, with an empty store.
    if (!std::filesystem::exists(*file_, ec)) return;
    std::ifstream in(*file_, std::ios::binary);
    std::stringstream buffer;
    if (in) buffer << in.rdbuf();
    if (!in || in.bad()) {
        // Moved aside all the same: the next save would replace it.
        KeepAside(" cannot be opened", true);
        return;
    }
    // The false argument turns parse exceptions off; bad text, an empty file included, comes back
    // as a discarded value instead.
    const nlohmann::json j = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        // Nothing in it can be trusted: keep it for a person to look at, and start empty.
        values_.clear();
        KeepAside(" could not be read", true);
        return;
    }
    std::vector<std::string> dropped;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::optional<Value> v = DecodeEntry(it.value()))
            values_[it.key()] = std::move(*v);
        else
            dropped.push_back(it.key());
    }
    // Decoded entries are already in the map at this point. The rest deals with the dropped ones,
    // whose text is still read from j for the log.
    if (dropped.empty()) return;
    for (const std::string& key : dropped)
        Log::Warning("Preference file " + file_->string() + ": entry '" + JsonText::Clip(key) + "' " +
                     JsonText::Excerpt(j[key]) + " cannot be read; dropped");
    // The next save writes the entries that were read; the file as it was stays beside it.
    KeepAside(
        ": " + std::to_string(dropped.size()) + (dropped.size() == 1 ? " entry" : " entries") + " dropped",
        false);
    // Makes the next Save rewrite the file without the dropped entries even if no preference
    // changes. When the whole file was moved aside the flag stays false, so no new file appears
    // until something is set or deleted.
    dirty_ = true;
}

std::optional<PreferenceStore::Value> PreferenceStore::DecodeEntry(const nlohmann::json& e) {
    // Exactly one type tag is allowed, so an entry holding both "int" and "float" is rejected
    // rather than resolved by order.
    if (!e.is_object() || e.size() != 1) return std::nullopt;
    // An integer outside 32 bits, such as {"int": 3000000000}, fails here, matches no other tag
    // and ends as nullopt.
    if (auto i = e.find("int"); i != e.end() && IsInt32(*i))
        return Value(static_cast<int>(i->get<int64_t>()));
    if (auto f = e.find("float"); f != e.end()) {
        float value = 0.0f;
        if (JsonText::ToFloat(*f, value)) return Value(value);
        return std::nullopt;
    }
    if (auto s = e.find("string"); s != e.end() && s->is_string()) return Value(s->get<std::string>());
    return std::nullopt;
}

void PreferenceStore::KeepAside(const std::string& what, bool move) {
    std::error_code ec;
    std::filesystem::path aside = *file_;
    // Appended to the full name, extension included: prefs.json becomes prefs.json.corrupt, then
    // prefs.json.corrupt-2 if that is taken.
    aside += ".corrupt";
    // Never over an earlier copy: each kept-aside file is another state a person may want.
    for (int n = 2; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
        aside = *file_;
        aside += ".corrupt-" + std::to_string(n);
    }
    // A move is for a file of which nothing was used; a copy leaves the original in place, because
    // its good entries were loaded and it stays the live file until the next Save.
    if (move)
        std::filesystem::rename(*file_, aside, ec);
    else
        std::filesystem::copy_file(*file_, aside, ec);
    const std::string head = "Preference file " + file_->string() + what;
    // Rename and copy both reset ec, so it tells of that step and not of the existence checks in
    // the loop.
    if (ec) {
        Log::Warning(head + "; it could not be kept aside as " + aside.string() + " (" + ec.message() + ")" +
                     (move ? "; starting with empty preferences" : ""));
        return;
    }
    Log::Warning(head + "; the file as it was is kept as " + aside.string() +
                 (move ? "; starting with empty preferences" : ""));
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    // Types are not converted: a key set with SetFloat to 3.0 gives the default here, not 3.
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
    // Replaces the stored type along with the value, so a key that held a string reads as an int
    // from now on. The store becomes dirty even when the value is the same.
    values_[key] = value;
    dirty_ = true;
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no infinity: written, it would make the whole file unreadable.
        Log::Warning("Preference '" + key + "' not set: " + std::to_string(value) +
                     " is not a finite number");
        return;
    }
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
    // Deleting an unknown key leaves the store as it was, so it causes no write.
    if (values_.erase(key)) dirty_ = true;
}
void PreferenceStore::DeleteAll() {
    // The file itself is untouched until Save, which then writes an empty object.
    values_.clear();
    dirty_ = true;
}

bool PreferenceStore::Save() {
    if (!file_ || !dirty_) return true;
    std::error_code ec;
    // The error code is not examined; the write that follows decides the result.
    std::filesystem::create_directories(file_->parent_path(), ec);
    // The replace handler substitutes invalid UTF-8 in keys and strings. The default handler would
    // throw out of Save instead.
    if (!AtomicFile::Write(*file_,
                           Encode(values_).dump(1, '\t', false, nlohmann::json::error_handler_t::replace))) {
        Log::Error("Preferences could not be written to " + file_->string() +
                   "; the file keeps its last saved state");
        return false;
    }
    // Cleared only after a successful write, so a failed Save is tried again by the next call.
    dirty_ = false;
    return true;
}

}  // namespace engine
