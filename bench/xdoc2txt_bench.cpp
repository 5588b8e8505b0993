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

extern char** environ;

namespace {

const std::string kConverter = FENDRIK_DIST_DIR "/filter/xdoc2txt";
const std::string kFixtures = FENDRIK_SOURCE_DIR "/tests/xdoc2txt/fixtures/";

// Runs program with arguments, its output discarded; returns its exit status.
int Run(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int status = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

// The converter's peak resident set in MB for one conversion, measured by the small
// starter (this process's own memory would otherwise count).
double PeakMegabytes(const std::vector<std::string>& arguments) {
    std::string command = std::string(PEAK_MEMORY_PATH) + " " + kConverter;
    for (const auto& a : arguments) command += " '" + a + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    long kilobytes = -1;
    if (std::fscanf(pipe, "%ld", &kilobytes) != 1) kilobytes = -1;
    pclose(pipe);
    return static_cast<double>(kilobytes) / 1024.0;
}

void Convert(benchmark::State& state, std::vector<std::string> arguments) {
    for (auto _ : state) Run(kConverter, arguments);
    state.counters["conversions_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = PeakMegabytes(arguments);
}

// Makes the large documents once and registers every benchmark.
struct Registration {
    QTemporaryDir folder;

    Registration() {
        benchmark::RegisterBenchmark("startup/no_document", Convert, std::vector<std::string>{})
            ->UseRealTime();
        const std::string empty = folder.path().toStdString() + "/empty.txt";
        Run(kConverter, {});  // warm the file cache
        FILE* f = std::fopen(empty.c_str(), "w");
        if (f) std::fclose(f);
        benchmark::RegisterBenchmark("startup/empty_txt", Convert,
                                     std::vector<std::string>{"-8", empty})
            ->UseRealTime();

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
    }
};

Registration registration;

}  // namespace
