// Running the legacy-format tools through QProcess, bounded in time and output.
#include "xdoc2txt/legacy_office.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <memory>
#include <vector>

#include "xdoc2txt/charset_conversion.h"
#include "xdoc2txt/powerpoint_text.h"

namespace xdoc2txt {

namespace {

int MillisecondsUntil(TextSink::Clock::time_point deadline) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TextSink::Clock::now());
    if (left.count() <= 0) return 0;
    return left.count() > 60'000 ? 60'000 : static_cast<int>(left.count());
}

// antiword marks pictures as "[pic]"; that is no text of the document.
std::string WithoutPictureMarks(const std::string& text) {
    static constexpr std::string_view kMark = "[pic]";
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0, at;
    while ((at = text.find(kMark, from)) != std::string::npos) {
        result.append(text, from, at - from);
        result.push_back(' ');
        from = at + kMark.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

bool HasVisibleText(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) > ' ') return true;
    return false;
}

}  // namespace

std::string RunTool(const std::string& program, const std::vector<std::string>& arguments,
                    TextSink::Clock::time_point deadline, std::size_t maxBytes,
                    bool& exitedCleanly) {
    exitedCleanly = false;
    QString executable = QStandardPaths::findExecutable(QString::fromStdString(program));
    if (executable.isEmpty()) return {};
    QStringList args;
    for (const auto& a : arguments) args << QFile::decodeName(QByteArray::fromStdString(a));

    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(executable, args, QIODevice::ReadOnly);
    if (!process.waitForStarted(MillisecondsUntil(deadline))) return {};
    std::string output;
    bool ended = false;
    while (true) {
        int wait = MillisecondsUntil(deadline);
        if (wait == 0) break;
        bool more = process.waitForReadyRead(wait);
        QByteArray chunk = process.readAllStandardOutput();
        output.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        if (output.size() >= maxBytes) break;
        if (!more && process.state() == QProcess::NotRunning) {
            ended = true;
            break;
        }
    }
    if (!ended) {
        process.kill();
        process.waitForFinished(1000);
    } else {
        process.waitForFinished(MillisecondsUntil(deadline));
        QByteArray rest = process.readAllStandardOutput();
        output.append(rest.constData(), static_cast<std::size_t>(rest.size()));
        exitedCleanly = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    if (output.size() > maxBytes) output.resize(maxBytes);
    return output;
}

void LegacyOfficeToText(const std::string& path, LegacyOfficeKind kind, TextSink& sink) {
    // QProcess needs an application object; the converter creates one only for these tools.
    static int argc = 1;
    static char name[] = "xdoc2txt";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);

    // The tools' own output limit: what the sink can still take, and some to spare for
    // the layout blanks that the tools add.
    std::size_t maxBytes = 2 * kMaxOutputBytes;
    bool clean = false;
    std::string text;
    switch (kind) {
        case LegacyOfficeKind::Word:
            text = RunTool("antiword", {"-m", "UTF-8.txt", "-w", "0", path}, sink.deadline(),
                           maxBytes, clean);
            // antiword reads Word 97 and later; catdoc also knows older files.
            if (!clean || !HasVisibleText(text))
                text = RunTool("catdoc", {"-d", "utf-8", "-w", path}, sink.deadline(), maxBytes,
                               clean);
            text = WithoutPictureMarks(text);
            break;
        case LegacyOfficeKind::Excel:
            text = RunTool("xls2csv", {"-d", "utf-8", "-q", "0", "-c", "\t", path}, sink.deadline(),
                           maxBytes, clean);
            break;
        case LegacyOfficeKind::PowerPoint: {
            // The stream's own text atoms hold all of the slides' text; catppt, which
            // reads only the outline, serves when the stream cannot be read here.
            TextSink own(-1, sink.limit(), sink.deadline());
            if (PowerPointToText(path, own) && HasVisibleText(own.text())) {
                sink.Append(own.text());
                return;
            }
            text = RunTool("catppt", {"-d", "utf-8", path}, sink.deadline(), maxBytes, clean);
            break;
        }
    }
    // The tools were asked for UTF-8; anything else they let through is decoded all the same.
    sink.Append(DecodeText(text));
}

}  // namespace xdoc2txt
