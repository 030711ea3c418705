#include "engine/Files.h"

#include "engine/Log.h"
#include "engine/compat/Renameat2.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace velmor::engine {

namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes every byte, carrying on after short writes and interrupted calls.
bool WriteAll(int fd, std::string_view bytes) {
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            // No progress and no error: give up rather than spin.
            errno = EIO;
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool SyncRetrying(int fd) {
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// Temporary names differ between processes (the pid) and between threads and calls of one
// process (the counter); creating with O_EXCL settles the rest.
std::atomic<unsigned> temporaryCounter{0};

std::filesystem::path TemporaryName(const std::filesystem::path& folder, const std::string& base) {
    return folder / (base + ".tmp-" + std::to_string(::getpid()) + "-" +
                     std::to_string(temporaryCounter.fetch_add(1) + 1));
}

// The process that made a temporary name of ours ("NAME.tmp-PID-N"); 0 for any other name.
pid_t TemporaryOwner(const std::string& name) {
    const std::size_t mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0) {
        return 0;
    }
    const char* first = name.data() + mark + 5;
    const char* last = name.data() + name.size();
    pid_t pid = 0;
    unsigned counter = 0;
    auto parsed = std::from_chars(first, last, pid);
    if (parsed.ec != std::errc() || parsed.ptr == last || *parsed.ptr != '-' || pid <= 0) {
        return 0;
    }
    parsed = std::from_chars(parsed.ptr + 1, last, counter);
    return parsed.ec == std::errc() && parsed.ptr == last ? pid : 0;
}

std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames without ever replacing an existing file. Fails with EEXIST if the target is taken.
// In a browser the files live in memory until the page copies them to IndexedDB: it is told
// to after every file replaced or kept aside.
void Persist() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.velmorPersist) {
            Module.velmorPersist();
        }
    });
#endif
}

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system without no-replace renames: a hard link also refuses an existing name.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    if (::unlink(from.c_str()) != 0) {
        const int error = errno;
        ::unlink(to.c_str());
        errno = error;
        return false;
    }
    return true;
}

}  // namespace

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& path, std::size_t limit,
                                          std::string* why) {
    const auto refuse = [&](const std::string& reason, bool logged = true) {
        if (logged) {
            Log::Write("Files: could not read " + path.string() + ": " + reason);
        }
        if (why != nullptr) {
            *why = reason;
        }
        return std::nullopt;
    };
    // Not blocking: opening a pipe would otherwise wait for a writer that never comes.
    const int fd = OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return refuse(Reason(error), error != ENOENT);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return refuse(Reason(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse(S_ISDIR(info.st_mode) ? "it is a folder, not a file"
                                            : "it is not a regular file");
    }
    const auto tooLarge = [&] {
        return refuse("it is larger than " + std::to_string(limit) + " bytes");
    };
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        ::close(fd);
        return tooLarge();
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            return refuse(Reason(error));
        }
        if (got == 0) {
            break;
        }
        // The file may grow while it is read: the limit holds all the same.
        if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            ::close(fd);
            return tooLarge();
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

bool Files::ReplaceAtomically(const std::filesystem::path& path, std::string_view bytes,
                              std::string* why) {
    const std::string base = path.filename().string();
    if (base.empty()) {
        Log::Write("Files: could not replace " + path.string() + ": not a file name");
        if (why != nullptr) {
            *why = "not a file name";
        }
        return false;
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";

    int fd = -1;
    std::filesystem::path temporary;
    const auto fail = [&](const char* step, int error) {
        if (fd >= 0) {
            ::close(fd);
        }
        if (!temporary.empty()) {
            ::unlink(temporary.c_str());
        }
        Log::Write("Files: could not replace " + path.string() + " (" + step +
                   "): " + Reason(error));
        if (why != nullptr) {
            *why = Reason(error);
        }
        return false;
    };

    for (int attempt = 0; fd < 0; ++attempt) {
        const std::filesystem::path candidate = TemporaryName(folder, base);
        fd = OpenRetrying(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temporary = candidate;
        } else if (errno != EEXIST || attempt >= 100) {
            return fail("creating the temporary file", errno);
        }
    }

    // The new file keeps the permissions of the one it replaces; a failure here is harmless.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        (void)::fchmod(fd, old.st_mode & 07777);
    }

    if (!WriteAll(fd, bytes)) {
        return fail("writing", errno);
    }
    if (!SyncRetrying(fd)) {
        return fail("flushing to disk", errno);
    }
    // Not retried on EINTR: on Linux the descriptor is gone either way.
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) {
        return fail("closing", errno);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail("renaming over the old file", errno);
    }

    Persist();
    // Makes the rename itself survive a power cut. The new content is in place by now, so a
    // failure here is logged but not reported: the old file is gone either way.
    const int folderFd = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0 || !SyncRetrying(folderFd)) {
        const int error = errno;
        Log::Write("Files: replaced " + path.string() +
                   " but could not flush its folder: " + Reason(error));
    }
    if (folderFd >= 0) {
        ::close(folderFd);
    }
    return true;
}

std::optional<std::filesystem::path> Files::MoveAside(const std::filesystem::path& path,
                                                      std::string_view reason) {
    std::string name = path.filename().string() + ".";
    for (const char c : reason) {
        name.push_back(c == '/' || c == '\0' ? '_' : c);
    }
    if (!reason.empty()) {
        name.push_back('-');
    }
    name += LocalStamp();

    for (int n = 1; n <= 1000; ++n) {
        const std::filesystem::path candidate =
            path.parent_path() / (n == 1 ? name : name + "-" + std::to_string(n));
        if (RenameNoReplace(path, candidate)) {
            Log::Write("Files: moved " + path.string() + " aside to " + candidate.string());
            Persist();
            return candidate;
        }
        if (const int error = errno; error != EEXIST) {
            Log::Write("Files: could not move " + path.string() + " aside: " + Reason(error));
            return std::nullopt;
        }
    }
    Log::Write("Files: could not move " + path.string() + " aside: every name is taken");
    return std::nullopt;
}

int Files::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    int removed = 0;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& file = entries->path();
        const pid_t owner = TemporaryOwner(file.filename().string());
        std::error_code kind;
        if (owner == 0 || !entries->is_regular_file(kind)) {
            continue;
        }
#ifndef __EMSCRIPTEN__
        if (owner == ::getpid()) {
            continue;
        }
        // A process that is still there (even one we may not signal) may still be writing.
        if (::kill(owner, 0) == 0 || errno != ESRCH) {
            continue;
        }
#endif
        // (In a browser every page has the same process number and is the only writer of
        // its files, so whatever a temporary name holds was left by an earlier page.)
        if (::unlink(file.c_str()) == 0) {
            ++removed;
            Log::Write("Files: removed " + file.string() + ", left by an interrupted write");
        }
    }
    return removed;
}

std::optional<std::string> Files::CheckWritable(const std::filesystem::path& folder) {
    const std::filesystem::path probe = TemporaryName(folder, ".velmor-write-check");
    const int fd = OpenRetrying(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Reason(errno);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

}  // namespace velmor::engine
