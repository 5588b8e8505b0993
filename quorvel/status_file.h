// srep.txt, through which the index builder tells the search program how far a run
// has come, why it stopped or what a finished run produced. It holds one StatusLine
// (local time, one or two blanks, a message, CR LF) or, after a finished run, the
// UpdateLog, whose empty first line tells it from a StatusLine. Every write replaces
// the whole file in one step (written to a temporary name, then renamed over it), so
// the search program never reads a torn message. On a disk with no room for the new
// file, a message other than a progress line is written over the previous one in place
// (a reader may then see, for an instant, the new message followed by a line of blanks);
// a message that cannot be written either way is dropped without any other effect.
// Progress lines are coalesced: one that the next replaces within kProgressWindow need
// not reach the disk; the latest one is always written before any other message and when
// the object goes away.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>

#include "platform/file_lock.h"

#include "quorvel/coalescing_writer.h"
#include "quorvel/index_files.h"

// A reader polls the file once a second; a tenth of that is never seen missing.
inline constexpr std::chrono::milliseconds kProgressWindow{100};

class StatusFile {
public:
    // exeFolder must end with "/"; the file is exeFolder + "srep.txt". A progress window
    // of zero writes every progress line at once.
    explicit StatusFile(const QString& exeFolder,
                        std::chrono::milliseconds progressWindow = kProgressWindow);

    // "xdoc2txt does not install.": the converter is missing; the run stops.
    void WriteConverterMissing();
    // The "File open error." of the working file that could not be created.
    void WriteFileOpenError(WorkingFile which);
    // "Creating search file list...": the working files are ready, the walk begins.
    void WriteCreatingFileList();
    // "Working index file open error.": the working files cannot be opened for writing.
    void WriteWorkingFileOpenError();
    // "Create index... (number/count)   path", before document number (from 1);
    // coalesced with the next ones.
    void WriteProgress(int number, int count, const QString& path);
    // The UpdateLog of a finished run over fileCount documents. With listedWithoutText
    // above 0 (the stores were full), a line after the list of file types says so.
    void WriteUpdateLog(int fileCount, const QStringList& searchFolders,
                        const QStringList& fileTypes, int listedWithoutText = 0);

    // Further stops, each with a message of its own:
    // another run holds the run lock; this one touches nothing. Not written once that run
    // has begun its last message (its UpdateLog or why it stopped), which must stay.
    void WriteAlreadyRunning();
    // quorvel.ini exists but cannot be read; the run stops and the index stays.
    void WriteSettingsOpenError();
    // Writing the working index failed (a full disk); the index stays as it was.
    void WriteIndexWriteError();
    // The working files could not be put in place (see PutWorkingFilesInPlace).
    void WriteIndexReplaceError(PutInPlaceResult result);
    // The run stopped early: it ran out of memory, met a failure it did not foresee, was
    // told to end (SIGTERM, SIGINT, SIGHUP), or could not start a converter (no process
    // could be made); what it had written is gone.
    enum class StopCause { OutOfMemory, UnexpectedError, Interrupted, ConverterStartError };
    void WriteRunStopped(StopCause cause);

private:
    // durable: wait until the line is on disk. A progress line, rewritten for every
    // document, is not waited for: that wait would cost more than the document.
    void WriteStatusLine(int blanks, const QString& message, bool durable = true);
    // Before the last message of a run: from here on until the process ends, a run that
    // is refused writes nothing over it (its "already running" waits for nothing and is
    // dropped; one it is writing right now is let finish first).
    void HoldForLastMessage();
    // Writes contents durably, after the pending progress line if there is one.
    void WriteAfterProgress(const QByteArray& contents);

    QString path_;
    QString lastMessageLockPath_;
    platform::ExclusiveFileLock lastMessageLock_;
    bool holdingLastMessage_ = false;
    CoalescingWriter progress_;
};
