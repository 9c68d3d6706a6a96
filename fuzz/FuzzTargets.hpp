#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The inputs fuzzing throws at the game's readers, one entry per reader. Each takes any bytes and must
// neither crash, hang nor lose data; the fuzzing programs and the regression test call the same entries.
namespace fuzz {

int SceneFile(const uint8_t* data, size_t size);
int SpriteSheetFile(const uint8_t* data, size_t size);
int WavFile(const uint8_t* data, size_t size);
int PreferenceFile(const uint8_t* data, size_t size);
int InputScriptText(const uint8_t* data, size_t size);
int BindingOverrideText(const uint8_t* data, size_t size);

// By target name ("scene", "sheet", "wav", "prefs", "script", "overrides"); nullptr when unknown.
using Entry = int (*)(const uint8_t*, size_t);
Entry FindEntry(const std::string& target);

}  // namespace fuzz
