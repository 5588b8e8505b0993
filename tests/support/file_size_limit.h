// A full disk in the test process: while the object lives, no file can grow past the
// given size (RLIMIT_FSIZE), and SIGXFSZ is ignored, so a write that would pass the
// limit fails with EFBIG as on a full disk instead of ending the process. The previous
// limit and signal disposition come back when the object goes. A child process can
// be given a limit of its own instead, under which the signal does end a program that
// does not ignore it.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace testing_support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// For a child process about to start a program (a QProcess child-process modifier): a
// file-size limit for it alone, with SIGXFSZ at its default, as `prlimit --fsize` starts
// a program. Only async-signal-safe calls.
inline void LimitFileSizeInChild(rlim_t bytes) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(SIGXFSZ, &byDefault, nullptr);
    rlimit limited{};
    getrlimit(RLIMIT_FSIZE, &limited);
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

}  // namespace testing_support
