// Where the internal subset of an XML part's document type declaration lies among its
// first bytes, and blanks to write over it. The entities a part declares are declared
// there; with the subset blanked a reader knows none of them, so that it neither fetches
// nor expands them, and reads the rest of the part as it is.
#pragma once

#include <QByteArray>
#include <optional>

namespace xdoc2txt {

struct InternalSubset {
    qsizetype begin = 0;  // the byte offset of its "["
    qsizetype end = 0;    // the byte offset past its "]"
    QByteArray blank;     // a blank in the part's encoding: one byte, or two in UTF-16
};

// The internal subset in start, the first bytes of a part in UTF-8 (or another encoding
// that writes ASCII as ASCII) or UTF-16 of either byte order; nullopt when start holds
// none, or one after which the declaration does not end within start. Literals, comments
// and processing instructions are told apart only as far as well-formed XML needs.
std::optional<InternalSubset> FindInternalSubset(const QByteArray& start);

// Writes blanks over the bytes of subset in chunk, which holds size bytes of the part
// from the byte offset offset on.
void BlankInternalSubset(const InternalSubset& subset, qint64 offset, char* chunk, qint64 size);

}  // namespace xdoc2txt
