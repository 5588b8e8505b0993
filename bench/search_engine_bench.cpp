// Speed of the search over a large index, timed beside ripgrep scanning the same folded
// store for the same keyword (`rg --count-matches -F KEYWORD sindexc.dat`), with a warm
// cache. The index (generated once and kept between runs) lists 200,000 documents whose
// folded records hold 1,000,000,000 bytes: words of capital Latin letters, Greek
// capitals and hiragana, as folded text looks. KALIMERATOS occurs nowhere (nor does
// any word with U+30FC), ZEPHYRANTHUS is planted in 12 documents, MARKERWORD in every
// 40th (5000 in all, the last one near the end, so that the scan covers the whole store).
//
// Run: build-*/bench/search_engine_bench [--benchmark_filter=...]
// The list loading figure (IndexListReader and ReadRecordPlace over every line) is the
// share of a search that does not depend on the keywords.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "fendrik/core/index_list_reader.h"
#include "fendrik/core/search_engine.h"
#include "fendrik/core/search_state.h"

extern char** environ;

namespace {

constexpr int kDocuments = 200'000;
constexpr long long kStoreBytes = 1'000'000'000;
constexpr int kFewHitDocuments = 12;
constexpr int kMarkerEvery = 40;

const char* const kNoHit = "KALIMERATOS";
const char* const kFewHits = "ZEPHYRANTHUS";
const char* const kManyHits = "MARKERWORD";
// Two words that stand about 18 times in every document.
const char* const kCommon1 = "TOKIRA";
const char* const kCommon2 = "VEMO";

std::string BenchFolder() {
    const char* dir = std::getenv("FENDRIK_SEARCH_BENCH_DIR");
    std::string folder = dir != nullptr && *dir != '\0' ? dir : "/tmp/fendrik-search-bench";
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string Utf8(char32_t c) { return QString::fromUcs4(&c, 1).toStdString(); }

// Words as they stand in a folded store: Latin syllable words in capitals (no Y, Z, W,
// Q, X or J), Greek capitals, hiragana and a few ideographs.
std::vector<std::string> Vocabulary(std::mt19937& random) {
    const std::string consonants = "BCDFGHKLMNPRSTV";
    const std::string vowels = "AEIOU";
    std::vector<std::string> words;
    while (words.size() < 4000) {
        std::string word;
        const int syllables = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < syllables; ++i) {
            word += consonants[random() % consonants.size()];
            word += vowels[random() % vowels.size()];
        }
        if (random() % 3 == 0) word += consonants[random() % consonants.size()];
        if (word.find(kNoHit) == std::string::npos) words.push_back(word);
    }
    for (int i = 0; i < 300; ++i) {
        std::string greek;
        for (int k = 3 + static_cast<int>(random() % 6); k > 0; --k) {
            char32_t c = 0x391 + random() % 25;
            if (c == 0x3A2) c = 0x3A3;
            greek += Utf8(c);
        }
        words.push_back(greek);
        std::string japanese;
        for (int k = 2 + static_cast<int>(random() % 4); k > 0; --k)
            japanese +=
                Utf8(random() % 8 == 0 ? 0x4E00 + random() % 0x400 : 0x3041 + random() % 0x56);
        words.push_back(japanese);
    }
    return words;
}

// Writes word over the text right after the first blank from about, so that it begins
// a character; the bytes it covers may end inside one, which only leaves stray bytes.
void Plant(std::string& text, std::size_t about, const char* word) {
    const std::size_t at = text.find(' ', about) + 1;
    text.replace(at, std::strlen(word), word);
}

void WriteOrThrow(std::FILE* file, const std::string& bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        throw std::runtime_error("cannot write the benchmark index");
}

// Writes filter/sindexi.dat and filter/sindexc.dat unless a complete index is there.
void GenerateIndex(const std::string& folder) {
    const std::string filter = folder + "filter/";
    const std::string done = filter + "complete";
    if (QFileInfo::exists(QString::fromStdString(done))) return;
    QDir().mkpath(QString::fromStdString(filter));
    std::mt19937 random(42);
    const std::vector<std::string> words = Vocabulary(random);
    std::FILE* list = std::fopen((filter + "sindexi.dat").c_str(), "wb");
    std::FILE* store = std::fopen((filter + "sindexc.dat").c_str(), "wb");
    if (list == nullptr || store == nullptr) throw std::runtime_error("cannot create the index");
    static_assert(kStoreBytes == kDocuments * 5000LL);
    long long offset = 0;
    long long spread = 0;
    std::string text, listLine;
    for (int doc = 0; doc < kDocuments; ++doc) {
        const std::string path = "/home/user/documents/project-" + std::to_string(doc / 500) +
                                 "/report-" + std::to_string(doc) + ".txt";
        std::string foldedPath = path;
        for (char& c : foldedPath)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
        // Record lengths vary from 2,500 to 7,500 bytes, two neighbours making 10,000.
        if (doc % 2 == 0) spread = static_cast<long long>(random() % 5001);
        const long long recordBytes = doc % 2 == 0 ? 2500 + spread : 7500 - spread;
        const long long textBytes = recordBytes - static_cast<long long>(foldedPath.size());
        text.clear();
        while (static_cast<long long>(text.size()) < textBytes) {
            if (!text.empty()) text += random() % 12 == 0 ? ", " : " ";
            const std::uint32_t pick = random();
            const std::uint32_t kind = pick % 100;
            if (kind < 2)
                text += kCommon1;
            else if (kind < 4)
                text += kCommon2;
            else if (kind < 19)
                text += words[4000 + pick / 100 % 600];
            else
                text += words[pick / 100 % 4000];
        }
        // A multi-byte character cut off at the end stays, as converted text can end.
        text.resize(static_cast<std::size_t>(textBytes));
        if (doc % kMarkerEvery == kMarkerEvery - 1) Plant(text, text.size() / 2, kManyHits);
        if (doc % 16000 == 7 && doc < 16000 * kFewHitDocuments)
            Plant(text, text.size() / 3, kFewHits);
        WriteOrThrow(store, text);
        WriteOrThrow(store, foldedPath);
        listLine = path + ";;20240105;;90703;;" + std::to_string(textBytes * 3) + ";;" +
                   std::to_string(textBytes) + ";;" + std::to_string(foldedPath.size()) + ";;" +
                   std::to_string(offset) + "\r\n";
        WriteOrThrow(list, listLine);
        offset += recordBytes;
    }
    if (std::fclose(list) != 0 || std::fclose(store) != 0)
        throw std::runtime_error("cannot write the benchmark index");
    QFile marker(QString::fromStdString(done));
    if (!marker.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot mark the index");
}

const std::string& Folder() {
    static const std::string folder = [] {
        const std::string f = BenchFolder();
        GenerateIndex(f);
        return f;
    }();
    return folder;
}

// Runs rg with the arguments, its output thrown away; returns its exit status.
int RunRipgrep(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    static std::string program = "rg";
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "rg", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Search(benchmark::State& state, const char* text, int expectedResults) {
    const QString programFolder = QString::fromStdString(Folder());
    SearchState search;
    search.KeywordText = QString::fromUtf8(text);
    RunSearch(search, programFolder);  // warms the cache
    if (search.ResultList.size() != expectedResults) {
        state.SkipWithError(
            ("unexpected result count " + std::to_string(search.ResultList.size())).c_str());
        return;
    }
    for (auto _ : state) {
        RunSearch(search, programFolder);
        benchmark::DoNotOptimize(search.ResultList.size());
    }
    state.counters["results"] = static_cast<double>(search.ResultList.size());
    state.SetBytesProcessed(state.iterations() * kStoreBytes);
}

void Ripgrep(benchmark::State& state, std::vector<std::string> keywords) {
    std::vector<std::string> arguments{"--count-matches", "-F"};
    if (keywords.size() == 1) {
        arguments.push_back(keywords.front());
    } else {
        for (const std::string& k : keywords) {
            arguments.push_back("-e");
            arguments.push_back(k);
        }
    }
    arguments.push_back(Folder() + "filter/sindexc.dat");
    if (RunRipgrep(arguments) < 0) {
        state.SkipWithError("rg could not be started (Debian package ripgrep)");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(RunRipgrep(arguments));
    state.SetBytesProcessed(state.iterations() * kStoreBytes);
}

void LoadAndSplitIndexList(benchmark::State& state) {
    const QString list = QString::fromStdString(Folder() + "filter/sindexi.dat");
    for (auto _ : state) {
        IndexListReader reader;
        reader.Open(list);
        QByteArrayView line;
        long long sum = 0;
        while (reader.Next(line)) sum += ReadRecordPlace(line).offset;
        benchmark::DoNotOptimize(reader.IsValidUtf8());
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

// One keyword.
BENCHMARK_CAPTURE(Search, one_no_hits, kNoHit, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Ripgrep, one_no_hits, {kNoHit})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Search, one_few_hits, kFewHits, kFewHitDocuments)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Ripgrep, one_few_hits, {kFewHits})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Search, one_5000_hits, kManyHits, 5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Ripgrep, one_5000_hits, {kManyHits})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// A kana keyword with no hits: U+30FC, the prolonged sound mark, is never generated.
BENCHMARK_CAPTURE(Search, one_no_hits_kana, "\xE3\x81\x8B\xE3\x83\xBC\xE3\x81\xAA", 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Ripgrep, one_no_hits_kana, {"\xE3\x81\x8B\xE3\x83\xBC\xE3\x81\xAA"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Three keywords: the last one decides; the first two occur in every document.
BENCHMARK_CAPTURE(Search, three_no_hits, "tokira vemo kalimeratos", 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Ripgrep, three_no_hits, {"TOKIRA", "VEMO", kNoHit})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Search, three_few_hits, "tokira vemo zephyranthus", kFewHitDocuments)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Ripgrep, three_few_hits, {"TOKIRA", "VEMO", kFewHits})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Search, three_5000_hits, "tokira vemo markerword", 5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Ripgrep, three_5000_hits, {"TOKIRA", "VEMO", kManyHits})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(LoadAndSplitIndexList)->Unit(benchmark::kMillisecond)->UseRealTime();
