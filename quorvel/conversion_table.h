// Which documents are handed to the converter: those whose extension is one of the
// formats it reads. Any other listed document is indexed by its path only.
#pragma once

#include <QString>
#include <QStringList>

// The 41 extensions, lower case with their dot, in the order they are tested.
const QStringList& ConvertedExtensions();

// The extension of path's file name: from its last dot to the end, dot included,
// lower-cased; empty when the file name has no dot.
QString LowerCaseExtension(const QString& path);

// Whether the document at path goes to the converter (".HTML" and ".Pdf" do; ".htm"
// does not).
bool IsConvertedDocument(const QString& path);
