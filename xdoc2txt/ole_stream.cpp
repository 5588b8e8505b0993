#include "xdoc2txt/ole_stream.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <algorithm>

#include "xdoc2txt/gobject_ptr.h"

namespace xdoc2txt {

namespace {

GObjectPtr<GsfInfile> OpenOleFile(const std::string& path) {
    static bool initialised = [] {
        gsf_init();
        return true;
    }();
    (void)initialised;
    GObjectPtr<GsfInput> input(gsf_input_stdio_new(path.c_str(), nullptr));
    if (!input) return nullptr;
    return GObjectPtr<GsfInfile>(gsf_infile_msole_new(input.get(), nullptr));  // holds input
}

}  // namespace

std::optional<std::string> ReadOleStream(const std::string& path,
                                         std::initializer_list<const char*> names,
                                         std::size_t maxBytes) {
    GObjectPtr<GsfInfile> ole = OpenOleFile(path);
    if (!ole) return std::nullopt;
    GObjectPtr<GsfInput> stream;
    for (const char* name : names)
        if (!stream) stream.reset(gsf_infile_child_by_name(ole.get(), name));
    if (!stream) return std::nullopt;
    gsf_off_t size = gsf_input_size(stream.get());
    if (size <= 0) return std::nullopt;
    std::string bytes(std::min<std::size_t>(static_cast<std::size_t>(size),
                                            std::min(maxBytes, kMaxOleStreamBytes)),
                      '\0');
    if (!gsf_input_read(stream.get(), bytes.size(), reinterpret_cast<guint8*>(bytes.data())))
        return std::nullopt;
    return bytes;
}

std::vector<std::string> OleStreamNames(const std::string& path) {
    std::vector<std::string> names;
    GObjectPtr<GsfInfile> ole = OpenOleFile(path);
    if (!ole) return names;
    for (int i = 0, n = gsf_infile_num_children(ole.get()); i < n; ++i)
        if (const char* name = gsf_infile_name_by_index(ole.get(), i)) names.emplace_back(name);
    return names;
}

}  // namespace xdoc2txt
