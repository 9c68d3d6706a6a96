/*
 * Write fills the temporary file through WriteAll, flushes and closes it, renames it over the
 * target and has SyncFolder flush the folder. The order matters: a rename ahead of the fsync could
 * leave the new name on missing bytes after a power cut. The target is untouched until the rename,
 * so an earlier exit leaves it as it was.
 */
#include "engine/core/AtomicFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A signal can interrupt write before it takes a byte; the same bytes are then tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // write may take fewer bytes than asked: of 10 bytes with 4 taken, the next round sends
        // the other 6.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// After a rename the folder's entry must reach the disk too; a failure here is not worth failing for.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryOf(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    // Appended, not swapped for the extension: "a.json" gives "a.json.tmp" in the same folder.
    temp += ".tmp";
    return temp;
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view bytes, Interrupt stop) {
    const std::filesystem::path temp = TemporaryOf(file);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Could not write " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    if (stop == Interrupt::HalfWritten) bytes = bytes.substr(0, bytes.size() / 2);
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Kept at once, since close may overwrite errno.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Log::Error("Could not write " + temp.string() + ": " + std::strerror(written ? errno : writeError));
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    // An asked-for interruption leaves the temporary file behind, as a crash would.
    if (stop != Interrupt::None) return false;
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Log::Error("Could not replace " + file.string() + " with " + temp.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}

}  // namespace engine
