// Finding a document of this run in the previous index list, so that its stored text
// can be reused instead of converting it again. The lookup remembers where the last
// one succeeded: when the folders are walked in the same order as last time, each
// document is found at the first or second line it looks at. Lines are found through a
// table of their first four fields, so a document that is not there costs no scan.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

class OldIndexLookup {
public:
    // oldLines must outlive the lookup and stay unchanged.
    explicit OldIndexLookup(const QStringList& oldLines);

    // The index of the old line that describes entry (a FileListEntry: path, date,
    // time and size), or -1. The result is that of a scan forward from where the last
    // lookup succeeded to the last line, then backward from the line before it to the
    // first; a match becomes the next scan start.
    qsizetype Find(const QString& entry);

    // A line describes entry when its first four fields are exactly those of entry.
    // (Containing the entry's text is not enough: "/b/memo.txt" stands inside
    // "/x/b/memo.txt", and a size of 100 at the start of a size of 1000.)
    static bool Describes(const QString& line, const QString& entry);

private:
    qsizetype Scan(const QString& entry);

    const QStringList& lines_;
    // Per first-four-fields text, the first line that begins with it; next_ links each
    // line to the following one with the same text (-1 after the last).
    QHash<QStringView, qsizetype> first_;
    std::vector<qsizetype> next_;
    qsizetype scanStart_ = 0;
};
