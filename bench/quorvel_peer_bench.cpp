// The index builder against a peer desktop indexer, Recoll's recollindex, on the same
// folders in the same run, as whole processes: wall seconds, and bytes written to
// storage; for Fendrik also the index builder's own CPU seconds, without its
// converters. Prints one table with the ratio Fendrik / Recoll per line:
//   - 3,000 small text files (about 2 KB each): full build, unchanged update, and the
//     update after adding 300 files, with the real converter (build/dist/filter/xdoc2txt)
//     and, for the builder's own cost, with a trivial one (a shell script running cat);
//   - 20,000 small text files: unchanged update;
//   - 100,000 path-only files (an extension that neither program reads): update after
//     adding 10,000;
//   - a 1 GB store (1,000 text files of 1 MB): unchanged update, with the bytes written.
// The trees for the unchanged updates are built with the trivial converter: an update
// that changes nothing converts nothing. Unchanged updates are run three times; the
// table shows the median.
//
// Recoll comes from the Debian package recollcmd (apt-get install recollcmd); without
// recollindex on PATH only Fendrik's figures are shown. Recoll gets a configuration
// folder of its own in a temporary folder, with its spelling dictionary off (Fendrik
// has none) and file types decided by extension only (the path-only files).
//
// Usage: quorvel_peer_bench [--scale=F] [--converter=PATH] [--quorvel=PATH] [--peer=PATH]
//                           [--work=FOLDER]
//   --scale multiplies every number of files and the store size (0.1 for a quick look);
//   --quorvel runs another build of the index builder (an older one, to compare);
//   --peer names the recollindex to run ("none": Fendrik alone).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "bench/whole_run.h"

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// Text of made-up words, different for every seed, so that both indexers see many
// distinct terms as in real documents.
class WordSource {
public:
    explicit WordSource(quint64 seed)
        : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    QByteArray Text(qsizetype bytes) {
        static const char* const kSyllables[] = {"ka",  "ro",  "mi", "tel", "su",  "van", "do",
                                                 "ri",  "nef", "lo", "gar", "pe",  "zu",  "ith",
                                                 "mar", "con", "al", "bre", "vis", "tor"};
        QByteArray text;
        text.reserve(bytes + 16);
        int wordsInLine = 0;
        while (text.size() < bytes) {
            const int syllables = 1 + static_cast<int>(Next() % 4);
            for (int s = 0; s < syllables; ++s) text += kSyllables[Next() % 20];
            text += ++wordsInLine % 12 == 0 ? '\n' : ' ';
        }
        text.truncate(bytes);
        return text;
    }

private:
    quint64 Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return state_ >> 33;
    }
    quint64 state_;
};

// Writes count files named <first>.<extension> ... in folders of 100 under root.
void WriteFiles(const QString& root, int first, int count, const QString& extension,
                qsizetype bytes) {
    for (int i = first; i < first + count; ++i) {
        const QString path = root + QStringLiteral("/f%1/doc%2.").arg(i / 100).arg(i) + extension;
        Write(path, bytes > 0 ? WordSource(static_cast<quint64>(i)).Text(bytes) : QByteArray("x"));
    }
}

// A program folder with quorvel and a converter, indexing one folder.
class FendrikSide {
public:
    FendrikSide(const QString& work, const QString& quorvel, const QString& converter,
                const QString& docs, const QStringList& types)
        : dir_(work + QStringLiteral("/fendrik-XXXXXX")), docs_(docs), types_(types) {
        filter_ = dir_.path() + QStringLiteral("/filter/");
        QDir().mkpath(filter_);
        QDir().mkpath(dir_.path() + QStringLiteral("/page"));
        if (!QFile::copy(quorvel, filter_ + QStringLiteral("quorvel"))) std::exit(1);
        const QString target = filter_ + QStringLiteral("xdoc2txt");
        if (converter.isEmpty())
            Write(target, "#!/bin/sh\ncat \"$2\"\n");
        else if (!QFile::copy(converter, target))
            std::exit(1);
        QFile::setPermissions(
            target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    RunTimes Run(bool full, int expectedDocuments) const {
        QByteArray ini = QByteArray("[Common]\r\nReindex=") + (full ? "full" : "update") +
                         "\r\n\r\n[FileType]\r\n";
        for (const QString& type : types_) ini += type.toUtf8() + "\r\n";
        ini += "\r\n[SearchDir]\r\n" + docs_.toUtf8() + "/\r\n\r\n[ExtraDir]\r\n";
        Write(filter_ + QStringLiteral("quorvel.ini"), ini);
        const RunTimes times =
            RunToEnd(filter_ + QStringLiteral("quorvel"), {QStringLiteral("-j")});
        QFile log(filter_ + QStringLiteral("srep.txt"));
        const QByteArray expected = "created.(" + QByteArray::number(expectedDocuments) + " files)";
        if (!log.open(QIODevice::ReadOnly) || !log.readAll().contains(expected)) {
            std::fprintf(stderr, "the index run did not list %d documents\n", expectedDocuments);
            std::exit(1);
        }
        return times;
    }
    qint64 StoreBytes() const { return QFileInfo(filter_ + QStringLiteral("sindex.dat")).size(); }

private:
    QTemporaryDir dir_;
    QString docs_;
    QStringList types_;
    QString filter_;
};

// recollindex with a configuration folder of its own, indexing one folder.
class RecollSide {
public:
    RecollSide(const QString& work, const QString& program, const QString& docs)
        : dir_(work + QStringLiteral("/recoll-XXXXXX")), program_(program) {
        Write(dir_.path() + QStringLiteral("/recoll.conf"),
              "topdirs = " + docs.toUtf8() + "\nnoaspell = 1\nusesystemfilecommand = 0\n");
    }
    RunTimes Run() const { return RunToEnd(program_, {QStringLiteral("-c"), dir_.path()}); }

private:
    QTemporaryDir dir_;
    QString program_;
};

// A tree of documents in the work folder, with Recoll pointed at it when it is there.
class Tree {
public:
    Tree(const QString& work, const QString& recollProgram)
        : docs_(work + QStringLiteral("/docs-XXXXXX")) {
        if (!recollProgram.isEmpty()) recoll_.emplace(work, recollProgram, docs_.path());
    }
    QString Path() const { return docs_.path(); }
    std::optional<RunTimes> Recoll() const {
        if (!recoll_) return std::nullopt;
        return recoll_->Run();
    }
    std::optional<RunTimes> RecollMedianOfThree() const;

private:
    QTemporaryDir docs_;
    std::optional<RecollSide> recoll_;
};

struct Row {
    QString work;
    std::optional<RunTimes> fendrik;
    std::optional<RunTimes> recoll;
    QString note;
};

RunTimes Median(std::vector<RunTimes> runs) {
    std::sort(runs.begin(), runs.end(),
              [](const RunTimes& a, const RunTimes& b) { return a.wallSeconds < b.wallSeconds; });
    return runs[runs.size() / 2];
}

template <typename Run>
RunTimes MedianOfThree(const Run& run) {
    return Median({run(), run(), run()});
}

std::optional<RunTimes> Tree::RecollMedianOfThree() const {
    if (!recoll_) return std::nullopt;
    return MedianOfThree([&] { return recoll_->Run(); });
}

QString Megabytes(qint64 bytes) {
    return bytes < 0 ? QStringLiteral("?")
                     : QString::number(static_cast<double>(bytes) / 1e6, 'f', 1);
}

void Print(const Row& row) {
    const auto seconds = [](const std::optional<RunTimes>& t) {
        return t ? QString::number(t->wallSeconds, 'f', 2) : QStringLiteral("-");
    };
    const auto written = [](const std::optional<RunTimes>& t) {
        return t ? Megabytes(t->writtenBytes) : QStringLiteral("-");
    };
    const QString ratio =
        row.fendrik && row.recoll && row.recoll->wallSeconds > 0
            ? QString::number(row.fendrik->wallSeconds / row.recoll->wallSeconds, 'f', 2)
            : QStringLiteral("-");
    const QString ownCpu =
        row.fendrik ? QString::number(row.fendrik->ownCpuSeconds, 'f', 2) : QStringLiteral("-");
    std::printf("| %-58s | %9s | %9s | %6s | %9s | %10s | %10s | %s\n", qPrintable(row.work),
                qPrintable(seconds(row.fendrik)), qPrintable(seconds(row.recoll)),
                qPrintable(ratio), qPrintable(ownCpu), qPrintable(written(row.fendrik)),
                qPrintable(written(row.recoll)), qPrintable(row.note));
    std::fflush(stdout);
}

struct Options {
    double scale = 1;
    QString converter = QStringLiteral(FENDRIK_DIST_DIR "/filter/xdoc2txt");
    QString quorvel = QStringLiteral(QUORVEL_PATH);
    QString peer = QStandardPaths::findExecutable(QStringLiteral("recollindex"));
    QString work = QDir::tempPath();
};

Options ParseOptions(const QStringList& arguments) {
    Options options;
    for (const QString& a : arguments.mid(1)) {
        if (a.startsWith(QStringLiteral("--scale=")))
            options.scale = a.mid(8).toDouble();
        else if (a.startsWith(QStringLiteral("--converter=")))
            options.converter = a.mid(12);
        else if (a.startsWith(QStringLiteral("--quorvel=")))
            options.quorvel = a.mid(10);
        else if (a.startsWith(QStringLiteral("--peer=")))
            options.peer = a.mid(7) == QLatin1String("none") ? QString() : a.mid(7);
        else if (a.startsWith(QStringLiteral("--work=")))
            options.work = a.mid(7);
        else {
            std::fprintf(
                stderr,
                "usage: %s [--scale=F] [--converter=PATH] [--quorvel=PATH] [--peer=PATH] "
                         "[--work=FOLDER]\n",
                qPrintable(arguments.value(0)));
            std::exit(2);
        }
    }
    if (options.scale <= 0) options.scale = 1;
    return options;
}

class Bench {
public:
    explicit Bench(const Options& options) : options_(options) {
        recoll_ = options_.peer;
        if (recoll_.isEmpty())
            std::printf(
                "No recollindex to compare with: only Fendrik's figures are shown. It comes "
                "with the Debian package recollcmd (apt-get install recollcmd).\n");
        if (!QFileInfo(options_.converter).isExecutable()) {
            std::printf("converter %s not found: the lines with it are left out.\n",
                        qPrintable(options_.converter));
            options_.converter.clear();
        }
        // "F. own CPU": the index builder's own CPU seconds, without its converters.
        std::printf("| %-58s | %9s | %9s | %6s | %9s | %10s | %10s |\n", "work", "Fendrik s",
                    "Recoll s", "ratio", "F.own CPU", "F. MB wr.", "R. MB wr.");
        std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", QByteArray(60, '-').constData(),
                    QByteArray(11, '-').constData(), QByteArray(11, '-').constData(),
                    QByteArray(8, '-').constData(), QByteArray(11, '-').constData(),
                    QByteArray(12, '-').constData(), QByteArray(12, '-').constData());
    }

    int Scaled(int count) const { return std::max(1, static_cast<int>(count * options_.scale)); }

    void SmallFiles() {
        const int count = Scaled(3'000), added = Scaled(300);
        const Tree tree(options_.work, recoll_);
        WriteFiles(tree.Path(), 0, count, QStringLiteral("txt"), 2'000);
        std::optional<FendrikSide> real;
        if (!options_.converter.isEmpty()) real.emplace(Fendrik(tree, options_.converter, "txt"));
        const FendrikSide trivial = Fendrik(tree, QString(), "txt");
        const QString n = QString::number(count);
        const std::optional<RunTimes> recollFull = tree.Recoll();
        if (real)
            Print({QStringLiteral("full build, %1 files (real converter)").arg(n),
                   real->Run(true, count),
                   recollFull,
                   {}});
        Print({QStringLiteral("full build, %1 files (trivial converter)").arg(n),
               trivial.Run(true, count),
               recollFull,
               {}});
        const FendrikSide& updated = real ? *real : trivial;
        Print({QStringLiteral("unchanged update, %1 files").arg(n),
               MedianOfThree([&] { return updated.Run(false, count); }),
               tree.RecollMedianOfThree(),
               {}});
        WriteFiles(tree.Path(), count, added, QStringLiteral("txt"), 2'000);
        const std::optional<RunTimes> recollAdded = tree.Recoll();
        if (real)
            Print({QStringLiteral("update after adding %1 files (real converter)").arg(added),
                   real->Run(false, count + added),
                   recollAdded,
                   {}});
        Print({QStringLiteral("update after adding %1 files (trivial converter)").arg(added),
               trivial.Run(false, count + added),
               recollAdded,
               {}});
    }

    void ManySmallFiles() {
        const int count = Scaled(20'000);
        const Tree tree(options_.work, recoll_);
        WriteFiles(tree.Path(), 0, count, QStringLiteral("txt"), 2'000);
        const FendrikSide fendrik = Fendrik(tree, QString(), "txt");
        const QString n = QString::number(count);
        Print({QStringLiteral("full build, %1 files (trivial converter)").arg(n),
               fendrik.Run(true, count),
               tree.Recoll(),
               {}});
        Print({QStringLiteral("unchanged update, %1 files").arg(n),
               MedianOfThree([&] { return fendrik.Run(false, count); }),
               tree.RecollMedianOfThree(),
               {}});
    }

    void PathOnlyFiles() {
        const int count = Scaled(100'000), added = Scaled(10'000);
        const Tree tree(options_.work, recoll_);
        WriteFiles(tree.Path(), 0, count, QStringLiteral("blob"), 0);
        const FendrikSide fendrik = Fendrik(tree, QString(), "blob");
        Print({QStringLiteral("full build, %1 path-only files").arg(count),
               fendrik.Run(true, count),
               tree.Recoll(),
               {}});
        WriteFiles(tree.Path(), count, added, QStringLiteral("blob"), 0);
        Print({QStringLiteral("update after adding %1 to %2 path-only files").arg(added).arg(count),
               fendrik.Run(false, count + added),
               tree.Recoll(),
               {}});
    }

    void LargeStore() {
        const int count = Scaled(1'000);
        const Tree tree(options_.work, recoll_);
        WriteFiles(tree.Path(), 0, count, QStringLiteral("txt"), 1'000'000);
        const FendrikSide fendrik = Fendrik(tree, QString(), "txt");
        Print({QStringLiteral("full build, %1 files of 1 MB (trivial converter)").arg(count),
               fendrik.Run(true, count),
               tree.Recoll(),
               {}});
        const RunTimes unchanged = MedianOfThree([&] { return fendrik.Run(false, count); });
        const double share = 100.0 * static_cast<double>(unchanged.writtenBytes) /
                             static_cast<double>(std::max<qint64>(fendrik.StoreBytes(), 1));
        Print({QStringLiteral("unchanged update of a %1 MB store")
                   .arg(Megabytes(static_cast<qint64>(count) * 1'000'000)),
               unchanged, tree.RecollMedianOfThree(),
               QStringLiteral("Fendrik wrote %1% of its store").arg(share, 0, 'f', 3)});
    }

private:
    // Fendrik indexing the files of tree with one extension; converter as in FendrikSide.
    FendrikSide Fendrik(const Tree& tree, const QString& converter, const char* extension) const {
        return FendrikSide(options_.work, options_.quorvel, converter, tree.Path(),
                           {QStringLiteral(".") + QLatin1String(extension)});
    }

    Options options_;
    QString recoll_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Bench bench(ParseOptions(app.arguments()));
    bench.SmallFiles();
    bench.ManySmallFiles();
    bench.PathOnlyFiles();
    bench.LargeStore();
    return 0;
}
