// The process's umask set for the life of the object, then restored: for tests of the
// mode a new file gets.
#pragma once

#include <sys/stat.h>

namespace testing_support {

class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : saved_(umask(mask)) {}
    ~ScopedUmask() { umask(saved_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t saved_;
};

// The permission bits of the file at path, or ~0 when it cannot be looked at.
inline mode_t FileMode(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0 ? st.st_mode & 07777 : ~mode_t{0};
}

}  // namespace testing_support
