/*
 * Writes an OLE compound file through libgsf, with one top-level stream for each (name, bytes)
 * pair, for the tests that build legacy office fixtures.
 */
#include "tests/xdoc2txt/ole_file_fixture.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <gtest/gtest.h>

#include "xdoc2txt/gobject_ptr.h"

namespace xdoc2txt_testing {

void WriteOleFile(const std::string& path,
                  const std::vector<std::pair<std::string, std::string>>& streams) {
    // gsf_init is called before any other libgsf function.
    gsf_init();
    xdoc2txt::GObjectPtr<GsfOutput> file(gsf_output_stdio_new(path.c_str(), nullptr));
    // ASSERT_TRUE in a void function returns from it at once on failure, so a failed step leaves
    // the file unfinished.
    ASSERT_TRUE(file) << path;
    xdoc2txt::GObjectPtr<GsfOutfile> ole(gsf_outfile_msole_new(file.get()));
    ASSERT_TRUE(ole);
    for (const auto& [name, bytes] : streams) {
        xdoc2txt::GObjectPtr<GsfOutput> stream(
            gsf_outfile_new_child(ole.get(), name.c_str(), FALSE));
        ASSERT_TRUE(stream);
        ASSERT_TRUE(gsf_output_write(stream.get(), bytes.size(),
                                     reinterpret_cast<const guint8*>(bytes.data())));
        // Each stream is closed, which finishes its data, before the container itself is closed.
        ASSERT_TRUE(gsf_output_close(stream.get()));
    }
    ASSERT_TRUE(gsf_output_close(GSF_OUTPUT(ole.get())));  // closes the file with it
}

}  // namespace xdoc2txt_testing
