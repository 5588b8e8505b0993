// Throughput of FoldText and NormaliseText over a full 5,000,000-byte buffer, the
// largest text one call handles: ASCII-heavy prose and Japanese text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/fold_text.h"
#include "common/normalise_text.h"

namespace {

constexpr int kSize = 5'000'000;

// Appends whole copies of piece until the string holds at least kSize bytes, then cuts it to
// exactly kSize, so the last copy may end part-way, even inside a multi-byte character; an empty
// piece would never end the loop.
std::string Repeat(const std::string& piece) {
    std::string s;
    while (static_cast<int>(s.size()) < kSize) s += piece;
    s.resize(kSize);
    return s;
}

std::string AsciiHeavy() {
    return Repeat("The quarterly report, revision 12, covers sales in M\xC3\xBCnchen and Z\xC3\xBCrich. "
                  "Contact: office@example.com\r\n");
}

std::string Japanese() {
    return Repeat("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB\xA0\xE3\x81\xA8"
                  "\xE3\x82\xAB\xE3\x82\xBF\xE3\x82\xAB\xE3\x83\x8A\xE3\x80\x82 ");
}

// Routine is a template argument, so each benchmark gets its own instantiation of Run with a
// direct call.
template <int (*Routine)(char*, int)>
void Run(benchmark::State& state, const std::string& text) {
    std::vector<char> buffer(text.size());
    for (auto _ : state) {
        // The routine rewrites the buffer in place, so each iteration restores the original text
        // outside the timed part; otherwise later iterations would work on already-folded text.
        state.PauseTiming();
        std::copy(text.begin(), text.end(), buffer.begin());
        state.ResumeTiming();
        benchmark::DoNotOptimize(Routine(buffer.data(), kSize));
    }
    // Throughput counts kSize bytes per iteration: 40 iterations report 200,000,000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

void BM_FoldAscii(benchmark::State& s) { Run<FoldText>(s, AsciiHeavy()); }
void BM_FoldJapanese(benchmark::State& s) { Run<FoldText>(s, Japanese()); }
void BM_NormaliseAscii(benchmark::State& s) { Run<NormaliseText>(s, AsciiHeavy()); }
void BM_NormaliseJapanese(benchmark::State& s) { Run<NormaliseText>(s, Japanese()); }

BENCHMARK(BM_FoldAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoldJapanese)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormaliseAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormaliseJapanese)->Unit(benchmark::kMillisecond);

}  // namespace
