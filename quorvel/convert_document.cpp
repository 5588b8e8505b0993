#include "quorvel/convert_document.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>

#include "common/converter_exit_code.h"
#include "common/index_format.h"
#include "common/normalise_text.h"
#include "platform/atomic_file.h"
#include "platform/file_ops.h"
#include "platform/local_time.h"
#include "platform/process_group.h"
#include "platform/regular_file.h"
#include "quorvel/stop_signals.h"

namespace {

// The run-time library's generator, seeded with the time in seconds at every call:
// two calls within one second draw the same number and differ in the milliseconds.
int DrawNumber() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return std::rand() % 1000;
}

// Waits for the converter in steps, letting pending events through between them.
// Returns when it has ended, after the last step, or after the step in which a stop
// signal came (the run then stops); the caller then stops the group.
void WaitForConverter(platform::GroupProcess& process, const ConverterWait& wait) {
    for (int timeouts = 1;; ++timeouts) {
        if (process.waitForEnd(wait.stepMs)) return;
        if (timeouts >= wait.steps || StopSignalReceived()) return;
        QCoreApplication::processEvents();
    }
}

// One read of at most kMaxConvertedTextBytes bytes; 0 when the file is missing or unreadable.
int ReadConverterOutput(const QString& outputFile, char* buffer) {
    QFile output;
    if (!platform::OpenRegularFile(output, outputFile, QIODevice::Unbuffered)) return 0;
    const qint64 n = output.read(buffer, kMaxConvertedTextBytes);
    return n > 0 ? static_cast<int>(n) : 0;
}

}  // namespace

QByteArray ShellQuote(const QByteArray& bytes) {
    QByteArray quoted("'");
    quoted.reserve(bytes.size() + 2);
    for (char c : bytes) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

QString ConverterBaseName(const QDateTime& time, int number) {
    return platform::FormatCompact(time) + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

QByteArray ConverterScript(const QString& exeFolder, const QString& documentPath,
                           const QString& outputFile) {
    // Line ends are LF: a CR would become part of the last word of each command.
    QByteArray script("#!/bin/sh\n");
    // Without the folder the converter's bare name could find another program.
    script += "cd " + ShellQuote(QFile::encodeName(exeFolder)) + " || exit 1\n";
    // A redirection the shell cannot open is a failed write too, yet the shell would end
    // with 1 or 2, which the converter itself uses. Inside the braces the converter's own
    // code ends the script; only a failed redirection reaches the code after them.
    script += "{ ./xdoc2txt -8 " + ShellQuote(documentPath.toUtf8()) + " || exit; } > " +
              ShellQuote(QFile::encodeName(outputFile)) + " || exit " +
              QByteArray::number(kConverterWriteFailedExitCode) + "\n";
    return script;
}

int ConvertDocument(const QString& exeFolder, const QString& documentPath, char* buffer,
                    const ConverterWait& wait) {
    const int number = DrawNumber();
    const QString base = ConverterBaseName(platform::LocalNow(), number);
    const QString outputFile =
        exeFolder + QLatin1String(kConverterFilePrefix) + base + QStringLiteral(".dat");
    const QString scriptFile =
        exeFolder + QLatin1String(kConverterFilePrefix) + base + QStringLiteral(".bat");

    // Both files are the owner's alone: the script holds the document's path, the output
    // its text (made here, so that the shell's redirection keeps its mode). A script that
    // cannot be written (a full disk) is a failed write as a cut output is: the document
    // is not one that the converter cannot read.
    if (!platform::WriteFileAtomicallyWithoutSync(
            scriptFile, ConverterScript(exeFolder, documentPath, outputFile),
            platform::FileAccess::OwnerOnly))
        return kConverterWriteFailed;
    platform::CreateEmptyOwnerOnlyFile(outputFile);

    bool installed = true;
    bool started = true;
    bool outputWhole = true;
    {
        platform::GroupProcess process;
        started = process.start(QStringLiteral("/bin/sh"), {scriptFile}, kMaxConverterFileBytes);
        if (started) {
            WaitForConverter(process, wait);
            // At the limit this ends the converter; after a normal end it ends whatever
            // the converter left running, which could otherwise still write the output.
            process.stop();
            const int exitCode = process.exitCode();
            installed =
                exitCode != 126 && exitCode != 127 && exitCode != kConverterModuleNotLoadedExitCode;
            // The shell's own errors end it with 2; before the converter runs, that is
            // one it cannot be started for (a fork refused). The converter says so itself
            // when it could not start a tool of its own.
            started = exitCode != 2 && exitCode != kConverterToolNotStartedExitCode;
            // The shell gives 128 and the signal's number for a converter that a signal
            // ended.
            outputWhole = exitCode != kConverterWriteFailedExitCode && exitCode != 128 + SIGXFSZ;
        }
    }

    const int n = installed && started && outputWhole ? ReadConverterOutput(outputFile, buffer) : 0;
    QFile::remove(outputFile);
    QFile::remove(scriptFile);
    if (!installed) return kConverterNotInstalled;
    if (!started) return kConverterStartFailed;
    if (!outputWhole) return kConverterWriteFailed;
    return NormaliseText(buffer, n);
}
