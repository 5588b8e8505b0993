// uchardet behind one function, and the charset module's entry point over it.
#include "xdoc2txt/charset_detector.h"

#include <uchardet.h>

namespace xdoc2txt {

std::string DetectedByUchardet(std::string_view sample) {
    uchardet_t detector = uchardet_new();
    std::string name;
    if (uchardet_handle_data(detector, sample.data(), sample.size()) == 0) {
        uchardet_data_end(detector);
        name = uchardet_get_charset(detector);
    }
    uchardet_delete(detector);
    return name;
}

void xdoc2txt_detected_charset(const char* bytes, std::size_t size, std::string& name) {
    name = DetectedByUchardet(std::string_view(bytes, size));
}

}  // namespace xdoc2txt
