#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// Key-value preferences: integer, float and string values kept in memory and written as one JSON file on
// Save, at every scene load and at quit. Writes are atomic. An unreadable file is kept aside and the store
// starts empty; an unreadable entry is dropped, the others kept (and the file as it was copied aside).
// Without a file the store lives in memory only (tests).
class PreferenceStore {
  public:
    explicit PreferenceStore(std::optional<std::filesystem::path> file = std::nullopt);

    // A read of a missing key, or of a key stored under another type, gives the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the file when anything changed; false (logged) when the write failed.
    bool Save();

    const std::optional<std::filesystem::path>& file() const { return file_; }
    bool dirty() const { return dirty_; }

  private:
    using Value = std::variant<int, float, std::string>;
    void LoadFile();
    static std::optional<Value> DecodeEntry(const nlohmann::json& entry);
    // Moves (or copies) the file to a name of its own beside it; logs "Preference file <file><what>" and what
    // really happened to the file.
    void KeepAside(const std::string& what, bool move);

    std::optional<std::filesystem::path> file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace engine
