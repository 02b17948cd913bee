#pragma once
// File helpers for tests of readers and writers: a temp folder of their own, a write that fails
// part way (even for root), and a FIFO whose blocking readers are set free, so a test of a reader
// that would hang ends instead.
// Header only, so any test binary can use it without linking the support library.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace faults {

// A fresh folder under the system's temp folder, removed with everything in it at the end.
class TempDir {
public:
    explicit TempDir(const char* prefix = "rr-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// While alive, no file of this process may grow beyond `bytes`: writes past it fail with EFBIG
// (the signal that would end the process is ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit small = old_;
        small.rlim_cur = bytes;
        active_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

// Makes a FIFO at `path`; while alive, a thread opens and closes its writing end whenever a reader
// waits, so a reader that opened it blocking gets an empty read instead of hanging for ever.
class UnblockedFifo {
public:
    explicit UnblockedFifo(std::string path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        if (made_) thread_ = std::thread([this] { Run(); });
    }
    ~UnblockedFifo() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::unlink(path_.c_str());
    }
    UnblockedFifo(const UnblockedFifo&) = delete;
    UnblockedFifo& operator=(const UnblockedFifo&) = delete;
    bool made() const { return made_; }

private:
    void Run() {
        while (!stop_) {
            // Succeeds only while a reader has the FIFO open.
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    std::string path_;
    bool made_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace faults
