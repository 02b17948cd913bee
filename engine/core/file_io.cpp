/*
 * Reads small files under a size cap and replaces files by renaming a finished temp file over
 * them. Descriptors sit in a handle that closes them on every return path, and failed system calls
 * come back as errno text in the status or result. ReplaceFile builds its temp name from the
 * shared infix and suffix length, and RemoveStaleTempFiles recognises leftovers by the same two
 * constants, so writer and cleaner have to agree on them. WriteOutputFile chooses between that
 * route and writing in place.
 */
#include "engine/core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

constexpr std::string_view kTempInfix = ".tmp.";
constexpr std::size_t kTempSuffixLength = 6;  // mkstemp's XXXXXX

std::string ErrnoText(int error) { return std::strerror(error); }

// Owns one descriptor and closes it on destruction. A negative value, as a failed open gives, is
// held but not closed, so callers test get() first. Copying is deleted because two owners would
// close the same number twice.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the close's own error (a deferred write error shows up here).
    bool Close() {
        const int fd = fd_;
        // Given up before the close, whatever its outcome, so the destructor does not close the
        // number again after the system may have handed it to another open.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Loops because write may take just part of the data: of 10 bytes, a call that accepts 4 leaves 6
// for the next round. A call interrupted by a signal is retried; another error stops the loop with
// some of the data perhaps already written. Empty data succeeds without a call.
bool WriteAll(int fd, std::string_view data, std::string& error) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText(errno);
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename is only durable once the folder entry itself reaches the disk.
bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // errno is read right after a failed fsync, before the close below can overwrite it.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    ::close(fd);
    return ok;
}

// A bare "prefs.json" has no parent part and gives ".", since an empty path cannot be opened;
// "save/prefs.json" gives "save".
std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

// For the base "save" a match has 4 + 5 + 6 = 15 characters, as in "save.tmp.a1B2c3". The size is
// checked first, so the substr positions below lie inside the name.
bool IsTempName(std::string_view name, std::string_view base) {
    if (name.size() != base.size() + kTempInfix.size() + kTempSuffixLength) return false;
    if (name.substr(0, base.size()) != base || name.substr(base.size(), kTempInfix.size()) != kTempInfix) return false;
    for (char c : name.substr(base.size() + kTempInfix.size())) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) return false;
    }
    return true;
}

}  // namespace

// The checks are made on the open descriptor and not on the path, so the file that was tested is
// the file that is read. The error text is filled only for Failed; DescribeReadFailure supplies
// words for the other statuses. Unless the status is Ok, out is left empty.
FileReadStatus ReadSmallFile(const std::string& path, const FileReadOptions& options, std::string& out,
                             std::string& error) {
    out.clear();
    error.clear();
    // Non-blocking, so a FIFO planted at the path cannot hang the open itself.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        // ENOTDIR means an earlier part of the path is not a folder, so nothing can exist at the
        // path either.
        if (errno == ENOENT || errno == ENOTDIR) return FileReadStatus::Missing;
        error = ErrnoText(errno);
        return FileReadStatus::Failed;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        error = ErrnoText(errno);
        return FileReadStatus::Failed;
    }
    const bool pipe = S_ISFIFO(info.st_mode);
    if (!S_ISREG(info.st_mode) && !(pipe && options.allowPipe)) return FileReadStatus::NotRegularFile;
    if (pipe) {
        // Back to blocking reads: with O_NONBLOCK still set, a pipe whose writer is slow would
        // fail with EAGAIN instead of waiting.
        const int flags = ::fcntl(file.get(), F_GETFL);
        if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
            error = ErrnoText(errno);
            return FileReadStatus::Failed;
        }
    } else if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > options.maxBytes) {
        // A file of exactly maxBytes passes: under the default cap 1048576 bytes are accepted,
        // while 1048577 are refused before anything is read.
        return FileReadStatus::TooLarge;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText(errno);
            out.clear();
            return FileReadStatus::Failed;
        }
        // The file may grow while it is read, and a pipe has no size to check up front.
        if (out.size() + static_cast<std::size_t>(n) > options.maxBytes) {
            out.clear();
            return FileReadStatus::TooLarge;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return FileReadStatus::Ok;
}

std::string DescribeReadFailure(FileReadStatus status, const FileReadOptions& options, std::string_view error) {
    switch (status) {
        case FileReadStatus::Ok: return "read";
        case FileReadStatus::Missing: return "no such file";
        case FileReadStatus::NotRegularFile:
            return options.allowPipe ? "not a regular file or a pipe" : "not a regular file";
        case FileReadStatus::TooLarge: return "larger than " + std::to_string(options.maxBytes) + " bytes";
        case FileReadStatus::Failed: break;
    }
    // Reached for Failed, whose description is the errno text stored by the read.
    return std::string(error);
}

// Each step runs only while ok still holds, so the error names the first failure. The data is
// synced before the rename; the other way round, a power cut could leave the final name on content
// that had not reached the disk.
FileWriteResult ReplaceFile(const std::string& path, std::string_view data) {
    FileWriteResult result;
    // mkstemp overwrites the trailing X characters in this buffer with the name it picked, so the
    // rename and unlink below use the real name. The file sits beside the target because rename
    // cannot cross file systems.
    std::string tempPath = path + std::string(kTempInfix) + std::string(kTempSuffixLength, 'X');
    FileHandle file(::mkstemp(tempPath.data()));
    if (file.get() < 0) {
        result.error = ErrnoText(errno);
        return result;
    }
    bool ok = WriteAll(file.get(), data, result.error);
    if (ok && ::fsync(file.get()) != 0) {
        result.error = ErrnoText(errno);
        ok = false;
    }
    // The close runs even after a failed write, but its error is kept only if nothing failed
    // earlier.
    if (!file.Close() && ok) {
        result.error = ErrnoText(errno);
        ok = false;
    }
    if (ok && ::rename(tempPath.c_str(), path.c_str()) != 0) {
        result.error = ErrnoText(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        return result;
    }
    result.ok = true;
    // A failed folder sync leaves ok true, since the new file is already in place.
    result.folderSynced = SyncFolder(FolderOf(path));
    return result;
}

FileWriteResult WriteOutputFile(const std::string& path, std::string_view data) {
    struct stat info {};
    // stat follows links, so /dev/stdout is judged by what it leads to. A folder is sent to
    // ReplaceFile as well, where renaming a file onto it fails and the error is reported.
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) return ReplaceFile(path, data);
    FileWriteResult result;
    FileHandle file(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (file.get() < 0) {
        result.error = ErrnoText(errno);
        return result;
    }
    // Bytes already sent to a device or pipe cannot be taken back, so a failure may leave partial
    // output there.
    if (!WriteAll(file.get(), data, result.error)) return result;
    if (!file.Close()) {
        result.error = ErrnoText(errno);
        return result;
    }
    result.ok = true;
    // No folder entry changed, so there is nothing to sync.
    result.folderSynced = true;
    return result;
}

int RemoveStaleTempFiles(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string base = target.filename().string();
    // A path ending in a slash has no file name to match against.
    if (base.empty()) return 0;
    std::error_code ec;
    fs::directory_iterator it(FolderOf(path), ec);
    int removed = 0;
    // A folder that cannot be opened sets ec and the loop does not run; an error while stepping
    // ends it with the count so far.
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        if (!IsTempName(it->path().filename().string(), base)) continue;
        std::error_code statError;
        // symlink_status looks at the entry itself, so a link with a matching name is left alone
        // even if it leads to a regular file.
        if (!fs::is_regular_file(it->symlink_status(statError)) || statError) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

}  // namespace engine
