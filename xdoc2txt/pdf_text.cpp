// poppler-cpp, with its diagnostics silenced: the converter's standard error is not a
// place for warnings about every damaged PDF.
#include "xdoc2txt/pdf_text.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <memory>

#include "xdoc2txt/step_time_limit.h"

namespace xdoc2txt {

namespace {

void IgnorePopplerMessage(const std::string&, void*) {}

// CPU time that the text of one page may take: a real page needs a small part of it.
constexpr std::chrono::milliseconds kPageTime{3000};

}  // namespace

void PdfToText(const std::string& path, TextSink& sink) {
    poppler::set_debug_error_function(IgnorePopplerMessage, nullptr);
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(path));
    if (!document || document->is_locked()) return;
    int pages = document->pages();
    for (int i = 0; i < pages && !sink.Stopped(); ++i) {
        poppler::byte_array utf8;
        {
            LimitedStep step(kPageTime);
            std::unique_ptr<poppler::page> page(document->create_page(i));
            if (!page) continue;
            utf8 =
                page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
        }
        sink.Append(std::string_view(utf8.data(), utf8.size()));
        sink.BreakLine();
    }
}

}  // namespace xdoc2txt
