#include "quorvel/build_index.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <thread>

#include "common/get_field.h"
#include "platform/file_lock.h"
#include "platform/temporary_files.h"
#include "quorvel/conversion_table.h"
#include "quorvel/folder_walk.h"
#include "quorvel/index_files.h"
#include "quorvel/index_settings_reader.h"
#include "quorvel/index_writer.h"
#include "quorvel/old_index_lookup.h"
#include "quorvel/record_fit.h"
#include "quorvel/status_file.h"
#include "quorvel/stop_signals.h"

namespace {

const QString kConverterName = QStringLiteral("xdoc2txt");
constexpr std::size_t kStopReserveBytes = std::size_t{1} << 20;
// The search program holds the run lock for a moment when it repairs an interrupted
// replacement: a run started then waits this long before it counts as refused.
constexpr std::chrono::milliseconds kRunLockWait{2000};
constexpr std::chrono::milliseconds kRunLockLookEvery{20};

// Raised by the document loop when the converter is not whole, or when no process can
// be made for it: going on would list document after document without its text, and
// later updates would keep those records.
struct ConverterNotInstalled {};
struct ConverterStartFailed {};

// The buffers of one run, allocated once and used for every document in turn: a text
// (a converted one, or the text part of a record) and a path with its zero byte.
struct RunBuffers {
    std::unique_ptr<char[]> text;
    char path[kPathBufferBytes];
};

// The previous index as far as this run can reuse it.
class PreviousIndex {
public:
    PreviousIndex(const IndexFileNames& names, const QStringList& lines, bool open)
        : lines_(lines), lookup_(lines) {
        if (open) stores_.Open(names);
    }

    // Finds the record of the old line that describes entry; false when there is none,
    // when the old stores are not open, or when they do not really hold that
    // document's record where the line says (see OldStores::HoldRecord).
    bool Find(const QString& entry, const QByteArray& path, RecordPlace& found) {
        if (!stores_.IsOpen()) return false;
        const qsizetype index = lookup_.Find(entry);
        if (index < 0) return false;
        found = ReadRecordPlace(lines_[index].toUtf8());
        return stores_.HoldRecord(found, path);
    }

    const OldStores& Stores() const { return stores_; }
    void Close() { stores_.Close(); }

private:
    const QStringList& lines_;
    OldIndexLookup lookup_;
    OldStores stores_;
};

qint32 CopyPath(const QByteArray& bytes, char* buffer) {
    // The walk lists no longer path; the cut only guards the buffer.
    const qint32 length = static_cast<qint32>(std::min<qsizetype>(bytes.size(), kMaxPathBytes));
    std::memcpy(buffer, bytes.constData(), static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}

// Appends a new or changed document's record; once the stores are full, the document
// keeps its line: by its path while that still fits, else with no record at all.
WorkingIndexWriter::Result AppendFitting(WorkingIndexWriter& writer, const QString& entry,
                                         char* text, qint32 textLen, char* path, qint32 pathLen) {
    using Result = WorkingIndexWriter::Result;
    Result result = writer.AppendDocument(entry, text, textLen, path, pathLen);
    if (result == Result::StoreFull && textLen > 0)
        result = writer.AppendDocument(entry, text, 0, path, pathLen);
    if (result == Result::StoreFull) result = writer.AppendDocument(entry, text, 0, path, 0);
    return result;
}

// One document of the loop: reused from the previous index or converted afresh, then
// appended to the working files. Returns false when the working index, or the converter's
// output, could not be written.
bool IndexDocument(const IndexRunState& run, const ConverterWait& wait, const QString& entry,
                   PreviousIndex& previous, RunBuffers& buffers, WorkingIndexWriter& writer) {
    using Result = WorkingIndexWriter::Result;
    char* const text = buffers.text.get();
    const QString path = GetField(entry, kPathField);
    const QByteArray pathBytes = path.toUtf8();
    RecordPlace old;
    if (previous.Find(entry, pathBytes, old)) {
        const Result result = writer.AppendReused(entry, previous.Stores(), old);
        if (result != Result::StoreFull) return result == Result::Appended;
        // Converting it again could not make it fit either.
        const qint32 pathLen = CopyPath(pathBytes, buffers.path);
        return AppendFitting(writer, entry, text, 0, buffers.path, pathLen) == Result::Appended;
    }

    qint32 textLen = 0;
    if (IsConvertedDocument(path)) {
        textLen = ConvertDocument(run.ExeFolder, path, text, wait);
        if (textLen == kConverterNotInstalled) throw ConverterNotInstalled();
        if (textLen == kConverterStartFailed) throw ConverterStartFailed();
        // A cut or missing text must not pass for the document's whole text: the run
        // stops as on any other failed write.
        if (textLen == kConverterWriteFailed) return false;
    }
    const qint32 pathLen = CopyPath(pathBytes, buffers.path);
    textLen = TextLengthThatFits(text, textLen, pathLen);
    return AppendFitting(writer, entry, text, textLen, buffers.path, pathLen) == Result::Appended;
}

bool ConverterIsInstalled(const QString& exeFolder) {
    const QFileInfo converter(exeFolder + kConverterName);
    // A converter that this user may not run counts as missing.
    return converter.exists() && !converter.isDir() &&
           ::access(QFile::encodeName(converter.filePath()).constData(), X_OK) == 0;
}

// The working files and the converter's files: what no run leaves behind.
void DeleteRunFiles(const IndexFileNames& names, const QString& exeFolder) {
    DeleteWorkingFiles(names);
    DeleteConverterFiles(exeFolder);
}

// A run that stops after it may have begun to write: whatever it left is removed, and an
// interrupted replacement of the index is undone first, so that the previous index
// stands as it was.
void CleanUpStoppedRun(const IndexRunState& run) {
    const IndexFileNames names = IndexFileNamesIn(run.ExeFolder);
    RecoverInterruptedReplacement(names);
    DeleteRunFiles(names, run.ExeFolder);
}

// Takes the run lock, waiting up to kRunLockWait while another process holds it. Gives
// up at once when a stop signal comes: the run has not begun and touches nothing.
platform::ExclusiveFileLock::Result TakeRunLock(platform::ExclusiveFileLock& lock,
                                                const QString& path) {
    using Result = platform::ExclusiveFileLock::Result;
    const auto deadline = std::chrono::steady_clock::now() + kRunLockWait;
    for (;;) {
        const Result result = lock.tryLock(path);
        if (result != Result::HeldElsewhere || StopSignalReceived() ||
            std::chrono::steady_clock::now() >= deadline)
            return result;
        std::this_thread::sleep_for(kRunLockLookEvery);
    }
}

// The temporary files of writes that a kill cut short, in the index builder's folder.
// Under the run lock no one else writes there but the search program, which saves
// quorvel.ini at any time: its files are left to it. A run refused meanwhile may lose
// its "already running" message with its file; this run's own messages replace it.
void RemoveIndexBuilderTemporaryFiles(const QString& exeFolder) {
    platform::RemoveTemporaryFiles(exeFolder, [](const QString& target) {
        return target != QLatin1String(kSettingsFileName);
    });
}

void RunIndexUpdate(IndexRunState& run, const ConverterWait& wait, StatusFile& status);

}  // namespace

void DeleteConverterFiles(const QString& exeFolder) {
    const QDir folder(exeFolder);
    const QStringList names =
        folder.entryList({QLatin1String(kConverterFilePrefix) + QLatin1Char('*')},
                         QDir::Files | QDir::System | QDir::Hidden | QDir::CaseSensitive);
    for (const QString& name : names) QFile::remove(exeFolder + name);
}

void BuildIndex(IndexRunState& run, const ConverterWait& wait) {
    StatusFile status(run.ExeFolder);
    platform::ExclusiveFileLock lock;
    // Without a lock file (a folder that refuses it) the run goes on: its own steps
    // then report what the folder refuses.
    if (TakeRunLock(lock, run.ExeFolder + QLatin1String(kRunLockFileName)) ==
        platform::ExclusiveFileLock::Result::HeldElsewhere) {
        if (!StopSignalReceived()) status.WriteAlreadyRunning();
        return;
    }
    // Memory held back for the clean-up and the last message of a run that ran out of it.
    std::unique_ptr<char[]> reserve(new (std::nothrow) char[kStopReserveBytes]);
    const auto stop = [&](const std::function<void()>& writeMessage) {
        reserve.reset();
        try {
            CleanUpStoppedRun(run);
        } catch (...) {
            // Nothing more can be removed; the message still tells the user.
        }
        writeMessage();
    };
    try {
        RunIndexUpdate(run, wait, status);
    } catch (const ConverterNotInstalled&) {
        stop([&] { status.WriteConverterMissing(); });
    } catch (const ConverterStartFailed&) {
        stop([&] { status.WriteRunStopped(StatusFile::StopCause::ConverterStartError); });
    } catch (const RunInterrupted&) {
        stop([&] { status.WriteRunStopped(StatusFile::StopCause::Interrupted); });
    } catch (const std::bad_alloc&) {
        stop([&] { status.WriteRunStopped(StatusFile::StopCause::OutOfMemory); });
    } catch (...) {
        stop([&] { status.WriteRunStopped(StatusFile::StopCause::UnexpectedError); });
    }
}

namespace {

// One run under the run lock; the steps that stop it early return, the failures it did
// not foresee raise, and so does a stop signal (RunInterrupted) up to the replacement of
// the index files: from there on the run ends as it would without the signal.
void RunIndexUpdate(IndexRunState& run, const ConverterWait& wait, StatusFile& status) {
    RunBuffers buffers;
    buffers.text.reset(new (std::nothrow) char[kMaxRecordBytes]);
    if (!buffers.text) throw std::bad_alloc();

    RemoveIndexBuilderTemporaryFiles(run.ExeFolder);
    if (!ReadIndexSettings(run)) {
        // Going on would replace the index with an empty one.
        status.WriteSettingsOpenError();
        return;
    }
    const IndexFileNames names = IndexFileNamesIn(run.ExeFolder);

    QStringList oldLines;
    if (!run.FullRebuild) oldLines = LoadOldIndexList(names);
    if (oldLines.isEmpty()) run.FullRebuild = true;

    if (!ConverterIsInstalled(run.ExeFolder)) {
        status.WriteConverterMissing();
        return;
    }
    StopIfSignalled();
    if (const auto failed = CreateWorkingFiles(names)) {
        status.WriteFileOpenError(*failed);
        return;
    }
    status.WriteCreatingFileList();
    for (const QString& folder : run.SearchFolderList) ScanFolder(run, folder);

    PreviousIndex previous(names, oldLines, !run.FullRebuild);
    WorkingIndexWriter writer(names);
    if (!writer.Open()) {
        writer.Close();
        previous.Close();
        status.WriteWorkingFileOpenError();
        return;
    }

    const int count = static_cast<int>(run.FileList.size());
    bool written = true;
    for (int k = 0; k < count && written; ++k) {
        const QString& entry = run.FileList[k];
        QCoreApplication::processEvents();
        StopIfSignalled();
        status.WriteProgress(k + 1, count, GetField(entry, kPathField));
        written = IndexDocument(run, wait, entry, previous, buffers, writer);
    }
    // A converter ended by the signal may have given a cut text.
    StopIfSignalled();
    // The writer still copies from the old stores as it closes.
    const bool closed = writer.Close();
    previous.Close();
    if (!closed || !written) {
        // Most likely a full disk: the working files go first, so that the message has
        // room and the disk is not left full.
        DeleteRunFiles(names, run.ExeFolder);
        status.WriteIndexWriteError();
        return;
    }

    StopIfSignalled();
    const PutInPlaceResult placed = PutWorkingFilesInPlace(
        names, writer.StoresUnchanged() ? KeptFiles::Stores : KeptFiles::None);
    if (placed != PutInPlaceResult::Done) {
        DeleteRunFiles(names, run.ExeFolder);
        status.WriteIndexReplaceError(placed);
        return;
    }
    status.WriteUpdateLog(count, run.SearchFolderList, run.FileTypeList,
                          writer.ListedWithLessForRoom());
    DeleteRunFiles(names, run.ExeFolder);
}

}  // namespace
