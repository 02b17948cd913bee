#pragma once
// Reading and replacing the small files the game keeps or is handed (preferences, caches,
// behaviour files, input scripts, fonts). Anything at such a path may be hostile or broken: a
// FIFO that never answers, a device that never ends, a folder, a file of gigabytes. Reads open
// without blocking, accept only what the caller allows and stop at a size cap, so none of these
// can hang the game or exhaust a phone's memory. Replacing a file writes a temp file beside it,
// checks every step (write, fsync, close, rename) and only then renames it over the old one, so a
// failed or interrupted write leaves the old file whole.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class FileReadStatus {
    Ok,
    Missing,         // nothing at the path
    NotRegularFile,  // a folder, a device, a socket, or a FIFO where none is allowed
    TooLarge,        // more than the cap: nothing is kept
    Failed,          // could not open or read (the error says why)
};

struct FileReadOptions {
    std::size_t maxBytes = 1024 * 1024;
    // A FIFO (a shell's `<(...)`, /dev/stdin on a pipe) is read to its end, blocking, still
    // capped. Off for files the game reads by itself at start-up, where a FIFO would hang it.
    bool allowPipe = false;
};

// Fills `out` with the whole file when the status is Ok; `error` holds a short reason otherwise.
FileReadStatus ReadSmallFile(const std::string& path, const FileReadOptions& options, std::string& out,
                             std::string& error);

// "not a regular file", "larger than N bytes", or `error` itself for Failed.
std::string DescribeReadFailure(FileReadStatus status, const FileReadOptions& options, std::string_view error);

struct FileWriteResult {
    bool ok = false;
    std::string error;          // why it failed; the old file is untouched
    bool folderSynced = false;  // false: the new file is in place but may not survive a power cut
};

// Replaces `path` with `data`: a temp file "<path>.tmp.XXXXXX" in the same folder, written,
// fsynced and closed, renamed over `path`, then the folder fsynced. On any failure the temp file
// is removed and `path` keeps what it held.
FileWriteResult ReplaceFile(const std::string& path, std::string_view data);

// For output a user names (a dump, a screenshot): a regular or new file is replaced as above; an
// existing device or FIFO (/dev/stdout, a pipe) is written to directly, since it can't be renamed
// over.
FileWriteResult WriteOutputFile(const std::string& path, std::string_view data);

// Removes temp files "<path>.tmp.XXXXXX" that an interrupted ReplaceFile left behind (only
// regular files of exactly that shape). Call it when nothing else can be writing `path`, at start.
// Returns how many were removed.
int RemoveStaleTempFiles(const std::string& path);

}  // namespace engine
