#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace engine {

// The few file operations the game uses; failures are logged and answered with false.
struct Files {
    static bool DirectoryExists(const std::filesystem::path& path);
    // Creates the folder and any missing parents; true when it exists afterwards.
    static bool CreateDirectory(const std::filesystem::path& path);
    // Writes the bytes, replacing the file when it exists.
    static bool WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
};

}  // namespace engine
