#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Replaces a file's content so that a reader finds the old content or the new, whole, never a mix: the
// bytes go to a temporary file beside it, which is flushed to disk and then renamed over the old one.
struct AtomicFile {
    // Where a write may be cut short, to show what a crash at that point leaves behind.
    enum class Interrupt { None, HalfWritten, BeforeRename };

    // False, with a log line naming the file, when any step failed; the old file is then untouched.
    static bool Write(const std::filesystem::path& file, std::string_view bytes,
                      Interrupt stop = Interrupt::None);
    static std::filesystem::path TemporaryOf(const std::filesystem::path& file);
};

}  // namespace engine
