// Opening a .ppt's OLE compound file with libgsf and reading its PowerPoint Document stream.
#include "xdoc2txt/powerpoint_text.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <algorithm>

#include "xdoc2txt/gobject_ptr.h"
#include "xdoc2txt/powerpoint_records.h"

namespace xdoc2txt {

namespace {

// The largest stream read: far above any real presentation's text and structure.
constexpr std::size_t kMaxStreamBytes = 64 * 1024 * 1024;

}  // namespace

bool PowerPointToText(const std::string& path, TextSink& sink) {
    static bool initialised = [] {
        gsf_init();
        return true;
    }();
    (void)initialised;
    GObjectPtr<GsfInput> input(gsf_input_stdio_new(path.c_str(), nullptr));
    if (!input) return false;
    GObjectPtr<GsfInfile> ole(gsf_infile_msole_new(input.get(), nullptr));
    if (!ole) return false;
    GObjectPtr<GsfInput> stream(gsf_infile_child_by_name(ole.get(), "PowerPoint Document"));
    if (!stream) return false;
    gsf_off_t size = gsf_input_size(stream.get());
    if (size <= 0) return false;
    std::string bytes(std::min<std::size_t>(static_cast<std::size_t>(size), kMaxStreamBytes), '\0');
    if (!gsf_input_read(stream.get(), bytes.size(), reinterpret_cast<guint8*>(bytes.data())))
        return false;
    PowerPointRecordsToText(bytes, sink);
    return true;
}

}  // namespace xdoc2txt
