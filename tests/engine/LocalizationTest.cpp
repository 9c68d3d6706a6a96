/*
 * Checks text lookup by locale, table and key, both with texts set in code and with JSON files
 * read from a folder. Get reads the selected locale, while GetTable gives access to one named
 * table of it. Gaps in the data are expected to give an empty string, a null table or a fallback
 * locale together with a log line, so a missing translation does not stop the caller.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"
#include "engine/core/Localization.hpp"
#include "engine/core/Log.hpp"

using enginetest::TempDir;

namespace {

engine::Localization TwoLocales() {
    engine::Localization texts;
    texts.AddLocale("en", "English");
    texts.AddLocale("es", "Español");
    texts.Set("en", "Default", "Level_1", "First steps");
    texts.Set("es", "Default", "Level_1", "Primeros pasos");
    texts.Set("en", "Game Text", "WatchVideo", "Watch the video");
    return texts;
}

TEST(Localization, LooksUpTheSelectedLocale) {
    engine::Localization texts = TwoLocales();
    std::vector<std::string> changes;
    // Only the first switch to "es" is recorded: the repeat changes nothing, and the switch back
    // to "en" comes after unsubscribing.
    const int id = texts.SubscribeLocaleChanged([&](const std::string& code) { changes.push_back(code); });
    EXPECT_EQ(texts.Get("Level_1"), "First steps");
    texts.SelectLocale("es");
    EXPECT_EQ(texts.Get("Level_1"), "Primeros pasos");
    texts.SelectLocale("es");  // no change, no event
    texts.UnsubscribeLocaleChanged(id);
    texts.SelectLocale("en");
    EXPECT_EQ(changes, (std::vector<std::string>{"es"}));
}

TEST(Localization, AMissingKeyIsEmptyAndWarnsOncePerKey) {
    engine::Localization texts = TwoLocales();
    engine::LogCapture log;
    // Three lookups of one key log one warning. Desc_9 then adds its own, which makes two lines in
    // all.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(texts.Get("Level_9"), "");
    EXPECT_EQ(log.Count("No text for 'Level_9' in language 'en'"), 1);
    EXPECT_EQ(texts.Get("Desc_9"), "");
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(Localization, AnUnknownLocaleFallsBackToEnglish) {
    engine::Localization texts = TwoLocales();
    texts.SelectLocale("es");
    engine::LogCapture log;
    texts.SelectLocale("xx");
    EXPECT_EQ(texts.selectedLocale(), "en");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unknown language code 'xx'"));

    engine::Localization noEnglish;
    noEnglish.AddLocale("es", "Español");
    noEnglish.SelectLocale("es");
    // With no English to fall back on, an unknown code leaves "es" selected.
    noEnglish.SelectLocale("xx");
    EXPECT_EQ(noEnglish.selectedLocale(), "es");
}

TEST(Localization, NamedTablesMayBeMissing) {
    engine::Localization texts = TwoLocales();
    const engine::StringTable* table = texts.GetTable("Game Text");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->Contains("WatchVideo"));
    EXPECT_FALSE(table->Contains("VideoLinkText_3"));
    EXPECT_EQ(table->Get("WatchVideo"), "Watch the video");
    texts.SelectLocale("es");
    // Only "en" was given a "Game Text" table, so callers must check for null after a change of
    // locale.
    EXPECT_EQ(texts.GetTable("Game Text"), nullptr);
}

TEST(Localization, ReadsOneFilePerLocaleAndSkipsBrokenOnes) {
    TempDir dir("text");
    dir.Write(
        "en.json",
        R"({"name": "English", "tables": {"Default": {"Quality_High": "High"}, "Game Text": {"WatchVideo": "Watch"}}})");
    // Wrong types cost only the entry they are in: the numeric name is replaced by the code "fr",
    // and "Bad" is left out while "Quality_High" still loads.
    dir.Write("fr.json", R"({"name": 3, "tables": {"Default": {"Quality_High": "Haute", "Bad": 4}}})");
    // This JSON is cut off, so the whole locale is skipped with an error, yet LoadFolder still
    // returns true for the others.
    dir.Write("de.json", R"({"tables": )");
    engine::LogCapture log;
    engine::Localization texts;
    EXPECT_TRUE(texts.LoadFolder(dir.path()));
    EXPECT_EQ(texts.availableLocales(), (std::vector<std::string>{"en", "fr"}));
    EXPECT_EQ(texts.LocaleName("fr"), "fr");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "de.json is not valid"));
    texts.SelectLocale("fr");
    EXPECT_EQ(texts.Get("Quality_High"), "Haute");
    EXPECT_EQ(texts.Get("Bad"), "");
}

}  // namespace
