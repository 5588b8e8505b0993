// The setting of the index builder's end-to-end tests: a program folder made for the
// test with a copy of the built quorvel in its filter/ (the program takes its folder
// from its own path), a stand-in converter, quorvel.ini, and a folder of documents
// with fixed last-write times, so that the index files can be compared byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>

#include "tests/quorvel/stand_in_converter.h"
#include "tests/support/test_files.h"

namespace quorvel_testing {

// Every document gets this last-write time: 2013-01-05 09:07:03 UTC.
inline QDateTime DocumentTime() {
    return QDateTime(QDate(2013, 1, 5), QTime(9, 7, 3), QTimeZone::utc());
}
inline const char* kDocumentStamp = ";;20130105;;90703;;";

// A converter that prints the document's own bytes, and logs each call in filter/calls.
inline const QByteArray kCatConverter = "printf '%s\\n' \"$2\" >> calls\ncat \"$2\"\n";

class IndexRunTest : public ::testing::Test {
protected:
    testing_support::TempProgramFolder program;
    testing_support::TempFolder docs;

    void SetUp() override {
        InstallQuorvel(testing_support::DistFolder() + QStringLiteral("filter/quorvel"));
        WriteConverter(program, kCatConverter);
    }

    // The built converter with its modules, in the place of the stand-in.
    void InstallBuiltConverter() const {
        const QString built = testing_support::DistFolder() + QStringLiteral("filter/");
        QFile::remove(program.file(QStringLiteral("filter/xdoc2txt")));
        const QStringList files = QDir(built).entryList(
            {QStringLiteral("xdoc2txt"), QStringLiteral("libxdoc2txt_*.so")}, QDir::Files);
        ASSERT_TRUE(files.contains(QStringLiteral("xdoc2txt"))) << built.toStdString();
        for (const QString& name : files)
            ASSERT_TRUE(QFile::copy(built + name, program.filter() + name)) << name.toStdString();
    }

    void InstallQuorvel(const QString& built) {
        const QString target = program.file(QStringLiteral("filter/quorvel"));
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(built, target)) << built.toStdString();
    }

    // A document under docs with the fixed last-write time; returns its full path.
    QString WriteDocument(const QString& relative, const QByteArray& bytes) const {
        docs.write(relative, bytes);
        SetDocumentTime(relative, DocumentTime());
        return docs.file(relative);
    }
    void SetDocumentTime(const QString& relative, const QDateTime& time) const {
        QFile f(docs.file(relative));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }

    // quorvel.ini as the settings dialog writes it; folders are relative to docs.
    void WriteSettings(const QStringList& types, const QStringList& folders, bool full = false,
                       const QStringList& excluded = {}) const {
        QByteArray ini = "[Common]\r\n";
        ini += full ? "Reindex=full\r\n" : "Reindex=update\r\n";
        ini += "\r\n[FileType]\r\n";
        for (const QString& t : types) ini += t.toUtf8() + "\r\n";
        ini += "\r\n[SearchDir]\r\n";
        for (const QString& f : folders) ini += docs.file(f).toUtf8() + "\r\n";
        ini += "\r\n[ExtraDir]\r\n";
        for (const QString& e : excluded) ini += e.toUtf8() + "\r\n";
        program.write(QStringLiteral("filter/quorvel.ini"), ini);
    }

    testing_support::ProgramResult Run(const QStringList& arguments = {QStringLiteral("-j")}) const {
        return testing_support::RunProgram(program.file(QStringLiteral("filter/quorvel")), arguments);
    }
    void RunAndExpectSuccess() const {
        const auto result = Run();
        ASSERT_TRUE(result.finished);
        ASSERT_EQ(result.exitCode, 0);
        ASSERT_TRUE(Filter(QStringLiteral("srep.txt")).startsWith("\r\n[Update Log]\r\n"))
            << Filter(QStringLiteral("srep.txt")).constData();
    }

    QByteArray Filter(const QString& name) const {
        return program.exists(QStringLiteral("filter/") + name)
                   ? program.read(QStringLiteral("filter/") + name)
                   : QByteArray("<missing>");
    }
    bool FilterHas(const QString& name) const { return program.exists(QStringLiteral("filter/") + name); }
    QStringList FilterNames() const {
        return QDir(program.filter()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                QDir::Name);
    }

    // What a run that has ended must not leave in filter/: working files, converter
    // files, the second names of a replacement and temporary files of its writes.
    QStringList LeftByTheRun() const {
        return QDir(program.filter())
            .entryList({QStringLiteral("temp*"), QStringLiteral("_sindex*"),
                        QStringLiteral("*.dat.*"), QStringLiteral("srep.txt.*"),
                        QStringLiteral("*.fendrik-tmp-*")},
                       QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
    }

    // The converter's calls since the last look, one document path per call.
    QStringList TakeCalls() const {
        const QString path = program.file(QStringLiteral("filter/calls"));
        if (!QFile::exists(path)) return {};
        QStringList calls = QString::fromUtf8(program.read(QStringLiteral("filter/calls")))
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QFile::remove(path);
        return calls;
    }

    // The three index files as one value, for comparing a whole index.
    QByteArray Index() const {
        return Filter(QStringLiteral("sindexi.dat")) + "\n--\n" + Filter(QStringLiteral("sindex.dat")) +
               "\n--\n" + Filter(QStringLiteral("sindexc.dat"));
    }

    // srep.txt with the time stamp of each line replaced by "<stamp>".
    QByteArray StatusWithoutStamps() const {
        QString text = QString::fromUtf8(Filter(QStringLiteral("srep.txt")));
        static const QRegularExpression stamp(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"),
            QRegularExpression::MultilineOption);
        text.replace(stamp, QStringLiteral("<stamp>"));
        return text.toUtf8();
    }
};

}  // namespace quorvel_testing
