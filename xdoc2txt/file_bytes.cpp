// Bounded reads of a whole file or its beginning.
#include "xdoc2txt/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace xdoc2txt {

std::optional<std::string> ReadFileStart(const std::string& path, std::size_t maxBytes) {
    // O_NONBLOCK keeps open from waiting on a FIFO or device, which the S_ISREG check below then
    // turns away.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    std::size_t want = maxBytes;
    // The file's size only narrows the buffer: a 100-byte file with maxBytes 8192 reads 100 bytes,
    // and a file that grows after fstat is still read only to that size.
    if (st.st_size >= 0 && static_cast<std::size_t>(st.st_size) < want)
        want = static_cast<std::size_t>(st.st_size);
    bytes.resize(want);
    std::size_t got = 0;
    while (got < want) {
        ssize_t n = ::read(fd, bytes.data() + got, want - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A read error or early end keeps what was read instead of failing; an empty file gives an
    // empty string, not nullopt.
    bytes.resize(got);
    return bytes;
}

}  // namespace xdoc2txt
