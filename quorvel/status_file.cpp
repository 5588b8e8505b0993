#include "quorvel/status_file.h"

#include "common/index_format.h"
#include "platform/atomic_file.h"
#include "platform/in_place_file.h"
#include "platform/local_time.h"
#include "platform/utf8_lines.h"

namespace {

QByteArray Stamp() { return platform::FormatStamp(platform::LocalNow()).toUtf8(); }

// "File open error." and the file's name in parentheses, with a blank between them or
// without one, as each message has always been written.
QString FileOpenErrorMessage(bool blankBefore, const QString& file) {
    return QStringLiteral("File open error.") + QLatin1String(blankBefore ? " (" : "(") + file +
           QLatin1Char(')');
}

}  // namespace

StatusFile::StatusFile(const QString& exeFolder, std::chrono::milliseconds progressWindow)
    : path_(exeFolder + QLatin1String(kStatusFileName)),
      lastMessageLockPath_(exeFolder + QLatin1String(kStatusLockFileName)),
      progress_(
          [path = path_](const QByteArray& line) {
              platform::WriteFileAtomicallyWithoutSync(path, line,
                                                       platform::FileAccess::OwnerOnly);
          },
          progressWindow) {}

void StatusFile::HoldForLastMessage() {
    if (holdingLastMessage_) return;
    holdingLastMessage_ = true;
    // Without the lock file (a folder that refuses it) the message is written all the same.
    lastMessageLock_.lock(lastMessageLockPath_);
}

void StatusFile::WriteStatusLine(int blanks, const QString& message, bool durable) {
    const QByteArray line = Stamp() + QByteArray(blanks, ' ') + message.toUtf8() + "\r\n";
    // The folder may refuse the write (no room, no permission): the message is lost
    // then, and the run goes on as if it had been written.
    // Owner-only: a progress line holds a document's path.
    if (durable)
        WriteAfterProgress(line);
    else
        progress_.Replace(line);
}

void StatusFile::WriteAfterProgress(const QByteArray& contents) {
    progress_.Flush([&] {
        if (platform::WriteFileAtomically(path_, contents, platform::FileAccess::OwnerOnly)) return;
        // No new file could be made (a disk with no room left): the message goes over the
        // previous one, in the room that one holds, rather than leave a line this run has
        // left behind, or the previous run's log, as the last word.
        platform::OverwriteFileInPlace(path_, contents);
    });
}

void StatusFile::WriteConverterMissing() {
    HoldForLastMessage();
    WriteStatusLine(2, QStringLiteral("xdoc2txt does not install."));
}

void StatusFile::WriteFileOpenError(WorkingFile which) {
    HoldForLastMessage();
    // The three texts differ in their blanks as the search program has always shown them.
    switch (which) {
        case WorkingFile::TextStore:
            WriteStatusLine(2, FileOpenErrorMessage(true, WorkingFileName(kTextStoreFileName)));
            break;
        case WorkingFile::List:
            WriteStatusLine(2, FileOpenErrorMessage(false, WorkingFileName(kIndexListFileName)));
            break;
        case WorkingFile::FoldedStore:
            WriteStatusLine(1, FileOpenErrorMessage(true, WorkingFileName(kFoldedStoreFileName)));
            break;
    }
}

void StatusFile::WriteCreatingFileList() {
    WriteStatusLine(2, QStringLiteral("Creating search file list..."));
}

void StatusFile::WriteWorkingFileOpenError() {
    HoldForLastMessage();
    WriteStatusLine(1, QStringLiteral("Working index file open error."));
}

void StatusFile::WriteProgress(int number, int count, const QString& path) {
    WriteStatusLine(kProgressLineBlanks, ProgressMessageLead(number, count) + path,
                    /*durable=*/false);
}

void StatusFile::WriteUpdateLog(int fileCount, const QStringList& searchFolders,
                                const QStringList& fileTypes, int listedWithoutText) {
    HoldForLastMessage();
    // The empty first line tells the log from a StatusLine.
    QByteArray log = QByteArray("\r\n") + kUpdateLogMarker + "\r\n";
    log += Stamp() + "  Search index was created.(" + QByteArray::number(fileCount) + " files)\r\n";
    log += QByteArray("\r\n") + kSearchFolderHeader + "\r\n";
    for (const QString& folder : searchFolders) log += folder.toUtf8() + "\r\n";
    log += QByteArray("\r\n") + kSearchFileTypeHeader + "\r\n";
    for (const QString& type : fileTypes) log += type.toUtf8() + "\r\n";
    // Otherwise nothing would tell the user why these documents cannot be found by
    // their text; the summary line above stays as it is.
    if (listedWithoutText > 0)
        log += "\r\nIndex is full. " + QByteArray::number(listedWithoutText) +
               " files were listed without their text.\r\n";
    WriteAfterProgress(log);
}

void StatusFile::WriteAlreadyRunning() {
    platform::ExclusiveFileLock lastMessage;
    if (lastMessage.tryLock(lastMessageLockPath_) ==
        platform::ExclusiveFileLock::Result::HeldElsewhere)
        return;
    // The run that refused this one may have ended since, leaving its log: no run is
    // then under way, and the log must stay.
    const platform::OptionalTextFile current = platform::LoadUtf8LinesIfPresent(path_);
    if (current.state == platform::OptionalTextFile::State::Loaded && IsUpdateLog(current.lines))
        return;
    WriteStatusLine(2, QStringLiteral("Index update is already running."));
}

void StatusFile::WriteSettingsOpenError() {
    HoldForLastMessage();
    WriteStatusLine(2, FileOpenErrorMessage(true, QLatin1String(kSettingsFileName)));
}

void StatusFile::WriteIndexWriteError() {
    HoldForLastMessage();
    WriteStatusLine(2, QStringLiteral("Index file write error. The previous index was kept."));
}

void StatusFile::WriteRunStopped(StopCause cause) {
    HoldForLastMessage();
    switch (cause) {
        case StopCause::OutOfMemory:
            WriteStatusLine(2, QStringLiteral("Memory allocation error. Index update stopped."));
            break;
        case StopCause::UnexpectedError:
            WriteStatusLine(2, QStringLiteral("Unexpected error. Index update stopped."));
            break;
        case StopCause::Interrupted:
            WriteStatusLine(2, QStringLiteral("Interrupted. Index update stopped."));
            break;
        case StopCause::ConverterStartError:
            WriteStatusLine(2, QStringLiteral("Converter start error. Index update stopped."));
            break;
    }
}

void StatusFile::WriteIndexReplaceError(PutInPlaceResult result) {
    HoldForLastMessage();
    WriteStatusLine(2,
                    result == PutInPlaceResult::IndexRemoved
                        ? QStringLiteral("Index file replace error. The index was removed.")
                        : QStringLiteral("Index file replace error. The previous index was kept."));
}
