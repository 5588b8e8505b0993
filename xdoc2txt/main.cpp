// xdoc2txt -8 <document>: writes the document's text as UTF-8 to standard output.
// Without "-8", or for a file that cannot be read, it writes nothing there and a short
// message to standard error. After any conversion, also a partial one, the exit code is 0,
// unless a module or a tool it needed could not be loaded or started, or the text could
// not all be written (common/converter_exit_code.h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "xdoc2txt/conversion_bounds.h"
#include "xdoc2txt/document_text.h"
#include "xdoc2txt/text_sink.h"

namespace {

// "" when path names a readable regular file, else why not. Opened without blocking, so
// that a named pipe cannot keep the converter waiting for a writer.
const char* Unreadable(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return "cannot open";
    struct stat st {};
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char probe;
    bool readable = regular && ::read(fd, &probe, 1) >= 0;
    ::close(fd);
    if (!regular) return "not a file";
    return readable ? "" : "cannot read";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "-8") != 0) {
        std::fputs("usage: xdoc2txt -8 <document>\n", stderr);
        return 2;
    }
    const std::string path = argv[2];
    if (const char* why = Unreadable(path); *why) {
        std::fprintf(stderr, "xdoc2txt: %s: %s\n", path.c_str(), why);
        return 1;
    }
    xdoc2txt::TextSink sink(STDOUT_FILENO, xdoc2txt::kMaxOutputBytes,
                            xdoc2txt::TextSink::Clock::now() + xdoc2txt::kConversionTime);
    xdoc2txt::ApplyConversionBounds(sink);
    try {
        xdoc2txt::ExtractDocumentText(path, sink);
    } catch (const std::exception& e) {
        // Out of memory inside a library, for instance: the text so far still counts.
        std::fprintf(stderr, "xdoc2txt: %s\n", e.what());
    }
    sink.Flush();
    return xdoc2txt::ConversionExitCode(sink);
}
