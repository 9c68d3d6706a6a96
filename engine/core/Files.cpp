/*
 * Wraps a few std::filesystem and stream operations so that failures come back as false, with a
 * log line when creating or writing fails.
 */
#include "engine/core/Files.hpp"

#include <fstream>
#include <system_error>

#include "engine/core/Log.hpp"

namespace engine {

bool Files::DirectoryExists(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload turns a failed query into false instead of an exception.
    return std::filesystem::is_directory(path, ec);
}

bool Files::CreateDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Judged by the final state, because create_directories also returns false when the folder
    // already existed.
    if (DirectoryExists(path)) return true;
    Log::Error("Could not create the folder " + path.string() + (ec ? ": " + ec.message() : ""));
    return false;
}

bool Files::WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may fail only when flushed, so the state is tested afterwards. A failed open
    // is caught by the same test.
    out.flush();
    if (!out) {
        Log::Error("Could not write " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
