// Helpers of the page writers' tests: the exact bytes a page file must hold, and a
// program folder with the page settings that point at it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "common/fold_text.h"
#include "fendrik/core/page_file.h"
#include "tests/support/test_files.h"

namespace page_testing {

// bytes folded as the index builder folds stored text and the search folds keywords.
inline QByteArray Fold(QByteArray bytes) {
    bytes.resize(FoldText(bytes.data(), static_cast<int>(bytes.size())));
    return bytes;
}

// A page file as the pages are saved: UTF-8 byte-order mark, every line ending in CR LF.
inline QByteArray PageFile(const QStringList& lines) {
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    return bytes;
}

inline QStringList Head(const QStringList& extra = {}) {
    QStringList lines{
        "<HTML>",
        "<HEAD>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">",
        "<TITLE>Fendrik</TITLE>",
    };
    return lines + extra + QStringList{"</HEAD>"};
}

inline QStringList ResultHead() {
    return Head({
        "<style TYPE=\"text/css\"><!--",
        "span.keyword { color : #800000;}",
        "div.ctby { padding-top:5px; padding-bottom:5px; }",
        "--></style>",
    });
}

inline QStringList Footer() {
    return {
        "<HR>",
        "<FONT color=#666666 SIZE=\"-1\">Fendrik: full-text search of the documents in your own "
        "folders.</FONT>",
        "</BODY>",
        "</HTML>",
    };
}

struct PageFolder {
    testing_support::TempProgramFolder folder;
    PageSettings pages{folder.path(), QStringLiteral("Fendrik")};

    QByteArray Page(const QString& name) const { return folder.read("page/" + name); }
};

}  // namespace page_testing
