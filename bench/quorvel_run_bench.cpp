// Speed of whole index runs over 2,000 small text documents with a trivial converter
// (cat): a full run, reported as documents per second and as the index builder's own
// time per document (the run less the time the converter's shell script takes on its
// own), and an update run over the unchanged tree, which reuses every document.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/whole_run.h"
#include "quorvel/convert_document.h"

namespace {

constexpr int kDocuments = 2'000;
constexpr int kFolders = 10;

void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
}

// A program folder with quorvel, a converter that prints the document, quorvel.ini,
// and 2,000 documents of a few hundred bytes in ten folders.
class BenchProgram {
public:
    BenchProgram() {
        if (!dir_.isValid() || !docs_.isValid()) std::abort();
        filter_ = dir_.path() + QStringLiteral("/filter/");
        QDir().mkpath(filter_);
        QDir().mkpath(dir_.path() + QStringLiteral("/page"));
        if (!QFile::copy(QStringLiteral(QUORVEL_PATH), filter_ + QStringLiteral("quorvel"))) std::abort();
        Write(filter_ + QStringLiteral("xdoc2txt"), "#!/bin/sh\ncat \"$2\"\n");
        QFile::setPermissions(filter_ + QStringLiteral("xdoc2txt"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QByteArray body = QByteArray("Quarterly report on sales and stock, with notes. ").repeated(6);
        QByteArray folders;
        for (int f = 0; f < kFolders; ++f) {
            // Outside the program folder: files below it are never indexed.
            const QString folder = docs_.path() + QStringLiteral("/folder%1/").arg(f);
            folders += folder.toUtf8() + "\r\n";
            for (int d = 0; d < kDocuments / kFolders; ++d) {
                const QString name = folder + QStringLiteral("document %1.txt").arg(d);
                Write(name, "Document " + QByteArray::number(f * 1000 + d) + ". " + body);
                documents_ << name;
            }
        }
        settings_ = "[FileType]\r\n.txt\r\n\r\n[SearchDir]\r\n" + folders + "\r\n[ExtraDir]\r\n";
    }

    void WriteSettings(bool full) const {
        Write(filter_ + QStringLiteral("quorvel.ini"),
              QByteArray("[Common]\r\nReindex=") + (full ? "full" : "update") + "\r\n\r\n" + settings_);
    }
    // Whether the last run listed all documents (its update log says so).
    bool IndexedEveryDocument() const {
        QFile log(filter_ + QStringLiteral("srep.txt"));
        return log.open(QIODevice::ReadOnly) &&
               log.readAll().contains("created.(" + QByteArray::number(kDocuments) + " files)");
    }
    RunTimes RunIndexBuilder() const {
        return RunToEnd(filter_ + QStringLiteral("quorvel"), {QStringLiteral("-j")});
    }

    // The converter's part of a full run: the script the index builder writes, run
    // once per document on its own.
    double ConverterSeconds() const {
        const QString script = filter_ + QStringLiteral("tempbench.bat");
        const QString output = filter_ + QStringLiteral("tempbench.dat");
        double seconds = 0;
        for (const QString& document : documents_) {
            Write(script, ConverterScript(filter_, document, output));
            seconds += RunToEnd(QStringLiteral("/bin/sh"), {script}).wallSeconds;
        }
        QFile::remove(script);
        QFile::remove(output);
        return seconds;
    }

private:
    QTemporaryDir dir_;
    QTemporaryDir docs_;
    QString filter_;
    QByteArray settings_;
    QStringList documents_;
};

void BM_FullRun(benchmark::State& state) {
    BenchProgram program;
    program.WriteSettings(/*full=*/true);
    RunTimes total;
    double converterSeconds = 0;
    for (auto _ : state) {
        const RunTimes run = program.RunIndexBuilder();
        state.SetIterationTime(run.wallSeconds);
        total.wallSeconds += run.wallSeconds;
        total.ownCpuSeconds += run.ownCpuSeconds;
        // Measured right after each run, so that both see the same load on the machine.
        converterSeconds += program.ConverterSeconds();
    }
    if (!program.IndexedEveryDocument()) state.SkipWithError("the run did not list every document");
    const double documents = static_cast<double>(kDocuments) * static_cast<double>(state.iterations());
    state.counters["documents_per_s"] = documents / total.wallSeconds;
    state.counters["converter_ms_per_doc"] = converterSeconds * 1000 / documents;
    state.counters["own_wall_ms_per_doc"] = (total.wallSeconds - converterSeconds) * 1000 / documents;
    state.counters["own_cpu_ms_per_doc"] = total.ownCpuSeconds * 1000 / documents;
}
BENCHMARK(BM_FullRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UnchangedUpdateRun(benchmark::State& state) {
    BenchProgram program;
    program.WriteSettings(/*full=*/true);
    program.RunIndexBuilder();
    program.WriteSettings(/*full=*/false);
    if (!program.IndexedEveryDocument()) state.SkipWithError("the full run did not list every document");
    double ownCpuSeconds = 0;
    for (auto _ : state) {
        const RunTimes run = program.RunIndexBuilder();
        state.SetIterationTime(run.wallSeconds);
        ownCpuSeconds += run.ownCpuSeconds;
    }
    state.counters["documents"] = kDocuments;
    state.counters["own_cpu_ms_per_run"] = ownCpuSeconds * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UnchangedUpdateRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
