// Which documents are handed to the converter: those whose extension is one of the
// formats it reads. Any other listed document is indexed by its path only.
#pragma once

#include <QString>
#include <QStringList>

// The 41 extensions, lower case with their dot, in the order they are tested.
const QStringList& ConvertedExtensions();

// Whether the document at path goes to the converter (".HTML" and ".Pdf" do; ".htm"
// does not).
bool IsConvertedDocument(const QString& path);
