// What every page of the search window shares: where the pages live, the head that
// each page file begins with, the escaping of every text inserted into a page, and
// saving a page whole (UTF-8 with a byte-order mark, CR LF after every line).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "common/index_format.h"

// The two values every page writer needs from the hidden main form: the program
// folder (with a trailing "/") and the title written into every page's head.
struct PageSettings {
    QString ProgramFolder;
    QString PageTitle;

    // ProgramFolder + "page/" + name.
    QString PagePath(const QString& name) const;
    // ProgramFolder + "filter/" + name.
    QString FilterPath(const QString& name) const;
    // The index builder's status file, filter/srep.txt.
    QString StatusFilePath() const;
    // The index files in filter/.
    IndexFileNames IndexFiles() const;
};

// Results of the page writers: the page was written; it was not written because an
// input it needs is missing (the previous page stays); it could not be saved or an
// input could not be read (the previous page stays, the caller may tell the user).
inline constexpr int kPageWritten = 1;
inline constexpr int kPageNotWritten = 0;
inline constexpr int kPageWriteFailed = -1;

// Every text put into a page is escaped, so that no text from a search, a document or
// the status file can become markup or leave an attribute: QString::toHtmlEscaped for
// texts, and this for UTF-8 bytes ("&", "<", ">" and '"' as the same character
// references, appended to out; every other byte copied unchanged, valid UTF-8 or not).
void AppendEscapedUtf8(QByteArray& out, const char* bytes, qsizetype length);

// The page head: "<HTML>", "<HEAD>", the UTF-8 content-type line, the title line,
// then extraHeadLines, then "</HEAD>".
QStringList PageHead(const QString& pageTitle, const QStringList& extraHeadLines = {});

// Saves lines over path, replacing the file whole and readable by its owner alone,
// without waiting for the bytes to reach the disk; kPageWritten or kPageWriteFailed.
int SavePage(const QString& path, const QStringList& lines);
