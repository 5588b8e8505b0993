// Conversions per second and peak memory (the child's maximum resident set) of the built
// converter, one process per document as the index builder runs it: on the start-up
// alone, on a small text and page (the usual document, where start-up is nearly all of
// the time), on each format's fixture, and on one large document per format.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/xdoc2txt_large_documents.h"
#include "tests/xdoc2txt/hostile_documents.h"

// Passed to posix_spawn so the converter inherits this process's environment.
extern char** environ;

namespace {

// Both paths are built by string-literal concatenation, so the macros must expand to string
// literals; kFixtures ends in a slash so a file name can be appended directly.
const std::string kConverter = FENDRIK_DIST_DIR "/filter/xdoc2txt";
const std::string kFixtures = FENDRIK_SOURCE_DIR "/tests/xdoc2txt/fixtures/";

// Runs program with arguments, its output discarded; returns its exit status.
int Run(const std::string& program, const std::vector<std::string>& arguments) {
    // argv[0] is the program path itself; the pointers stay valid because program and arguments
    // outlive the spawn and wait.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and error go to /dev/null in the child, so the converter's text neither
    // floods the benchmark's report nor costs terminal time.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    // Stays -1 when the spawn fails, since waitpid is reached only on success.
    int status = -1;
    // posix_spawn, not posix_spawnp: program must be a path, with no PATH search.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    // The raw wait status, not a decoded exit code; callers here ignore it.
    return status;
}

// The converter's peak resident set in MB for one conversion, measured by the small
// starter (this process's own memory would otherwise count).
double PeakMegabytes(const std::vector<std::string>& arguments) {
    // Runs through the shell: the starter, then the converter, then each argument in single quotes
    // so a path with spaces stays one word.
    std::string command = std::string(PEAK_MEMORY_PATH) + " " + kConverter;
    for (const auto& a : arguments) command += " '" + a + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    long kilobytes = -1;
    // The starter prints kilobytes; 20480 becomes 20.0 MB, while a missing number gives -1 / 1024,
    // slightly below zero.
    if (std::fscanf(pipe, "%ld", &kilobytes) != 1) kilobytes = -1;
    pclose(pipe);
    return static_cast<double>(kilobytes) / 1024.0;
}

void Convert(benchmark::State& state, std::vector<std::string> arguments) {
    // One process per iteration, waited for, so each timing includes process start-up; the exit
    // status is not checked.
    for (auto _ : state) Run(kConverter, arguments);
    // kIsRate divides the iteration count by the elapsed time, wall time here because of
    // UseRealTime: 500 runs in 2 s report 250 per second.
    state.counters["conversions_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // A further conversion after the timed loop, so its cost does not enter the rate.
    state.counters["peak_rss_MB"] = PeakMegabytes(arguments);
}

// Makes the large documents once and registers every benchmark.
struct Registration {
    // Holds every generated document; it is removed only when this global object is destroyed at
    // exit, after the benchmarks have run.
    QTemporaryDir folder;

    // Runs during static initialisation, so every benchmark is registered, in this order, before
    // the benchmark library's main runs them.
    Registration() {
        // No arguments at all: the bare start-up and exit of the converter.
        benchmark::RegisterBenchmark("startup/no_document", Convert, std::vector<std::string>{})
            ->UseRealTime();
        const std::string empty = folder.path().toStdString() + "/empty.txt";
        Run(kConverter, {});  // warm the file cache
        // Opening with "w" and closing at once leaves a zero-byte file; if fopen fails the
        // benchmark is still registered.
        FILE* f = std::fopen(empty.c_str(), "w");
        if (f) std::fclose(f);
        benchmark::RegisterBenchmark("startup/empty_txt", Convert,
                                     std::vector<std::string>{"-8", empty})
            ->UseRealTime();

        // A separate folder, because WriteLargeText and WriteLargeHtml always use the same file
        // names, which the 5 MB documents in dir would otherwise overwrite.
        const std::string small = folder.path().toStdString() + "/small";
        QDir().mkpath(QString::fromStdString(small));
        const std::vector<std::pair<std::string, std::string>> smallDocuments = {
            {"small/txt_2KB", xdoc2txt_bench::WriteLargeText(small, 2000)},
            {"small/html_2KB", xdoc2txt_bench::WriteLargeHtml(small, 2000)},
        };
        for (const auto& [name, path] : smallDocuments)
            benchmark::RegisterBenchmark(name.c_str(), Convert,
                                         std::vector<std::string>{"-8", path})
                ->UseRealTime();

        // Read from the source tree; a missing fixture is still registered and simply runs on an
        // absent file.
        for (const char* fixture :
             {"utf8.txt", "shift_jis.txt", "windows-1252.txt", "iso-8859-2.txt", "page.html",
              "page.mht", "mail.eml", "shift_jis.rtf", "text.pdf", "text.docx", "sheet.xlsx",
              "slides.pptx", "text.odt", "sheet.ods", "slides.odp", "text.sxw", "text.doc",
              "sheet.xls", "slides.ppt"}) {
            benchmark::RegisterBenchmark((std::string("fixture/") + fixture).c_str(), Convert,
                                         std::vector<std::string>{"-8", kFixtures + fixture})
                ->UseRealTime();
        }

        const std::string dir = folder.path().toStdString();
        // For the zip formats this is the zippedBytes target, not the size of the raw XML.
        constexpr std::size_t kFiveMegabytes = 5'000'000;
        const std::vector<std::pair<std::string, std::string>> large = {
            {"large/txt_5MB", xdoc2txt_bench::WriteLargeText(dir, kFiveMegabytes)},
            {"large/html_5MB", xdoc2txt_bench::WriteLargeHtml(dir, kFiveMegabytes)},
            {"large/rtf_5MB", xdoc2txt_bench::WriteLargeRtf(dir, kFiveMegabytes)},
            {"large/eml_5MB", xdoc2txt_bench::WriteLargeMail(dir, kFiveMegabytes)},
            {"large/pdf_200_pages", xdoc2txt_bench::WritePdf(dir, 200)},
            {"large/docx_5MB", xdoc2txt_bench::WriteLargeDocx(dir, kFiveMegabytes)},
            {"large/xlsx_5MB", xdoc2txt_bench::WriteLargeXlsx(dir, kFiveMegabytes)},
            {"large/odt_5MB", xdoc2txt_bench::WriteLargeOdt(dir, kFiveMegabytes)},
        };
        for (const auto& [name, path] : large)
            benchmark::RegisterBenchmark(name.c_str(), Convert,
                                         std::vector<std::string>{"-8", path})
                ->UseRealTime();

        // Crafted documents: each must end within 10 s and under 512 MB. One run each.
        for (const auto& [name, path] : HostileDocuments(dir))
            benchmark::RegisterBenchmark(name.c_str(), Convert,
                                         std::vector<std::string>{"-8", path})
                ->UseRealTime()
                ->Iterations(1);
    }

    // Each entry is a benchmark name and the path of a document written under dir.
    static std::vector<std::pair<std::string, std::string>> HostileDocuments(
        const std::string& dir) {
        using namespace xdoc2txt_testing;
        const std::string word =
            "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
            "main\"><w:body>";
        const std::string wordEnd = "</w:body></w:document>";
        std::vector<std::pair<std::string, std::string>> documents;
        const std::string bomb = dir + "/entity-bomb.xlsx";
        // A copy of the sheet fixture whose shared-strings part is replaced by the
        // entity-expansion XML.
        WritePackageWithPart(kFixtures + "sheet.xlsx", bomb, "xl/sharedStrings.xml",
                             EntityBombXml("<sst xmlns=\"http://schemas.openxmlformats.org/"
                                           "spreadsheetml/2006/main\"><si><t>",
                                           "</t></si></sst>", "Bombword"));
        documents.emplace_back("hostile/xml_entity_bomb_xlsx", bomb);
        const std::string pdf = dir + "/page-bomb.pdf";
        std::FILE* f = std::fopen(pdf.c_str(), "wb");
        // If the file cannot be created the entry is still listed, and the converter is run on a
        // missing path.
        if (f) {
            std::string bytes = PageBombPdf("Firstword", "Bomb");
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        documents.emplace_back("hostile/pdf_page_bomb", pdf);
        // A 150 MB part full of text, and a 600 MB part of markup without text.
        std::string xml = word;
        // Whole paragraphs are appended until the size reaches 150,000,000 bytes, so the part ends
        // a little over it.
        while (xml.size() < 150'000'000)
            xml += "<w:p><w:r><w:t>Streamword lorem ipsum dolor sit amet</w:t></w:r></w:p>";
        const std::string text = dir + "/huge-text-part.docx";
        WritePackageWithPart(kFixtures + "text.docx", text, "word/document.xml", xml + wordEnd);
        documents.emplace_back("hostile/docx_150MB_text_part", text);
        // Reset to the opening tags; these paragraphs hold only properties and no w:t text.
        xml = word;
        while (xml.size() < 600'000'000) xml += "<w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr></w:p>";
        const std::string markup = dir + "/huge-markup-part.docx";
        // xml + wordEnd builds a second string of about 600 MB, so this process briefly holds both
        // copies.
        WritePackageWithPart(kFixtures + "text.docx", markup, "word/document.xml", xml + wordEnd);
        documents.emplace_back("hostile/docx_600MB_markup_part", markup);
        return documents;
    }
};

// Its constructor does all registration and document writing when the program loads.
Registration registration;

}  // namespace
