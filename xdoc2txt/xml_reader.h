// A QXmlStreamReader over XML that the converter already holds as bytes (a part read
// from a package), without a second copy of them, or over a part read as a stream.
//
// No office format needs a document type declaration, and QXmlStreamReader expands the
// entities one declares with no bound on their total: a few hundred bytes of nested or
// repeated references (an entity bomb) would cost gigabytes and the whole time budget.
// So a reader over XML whose declaration declares entities reads nothing at all.
#pragma once

#include <QByteArray>
#include <QXmlStreamReader>
#include <string_view>

class QIODevice;

namespace xdoc2txt {

// xml must outlive the reader.
QXmlStreamReader XmlReaderOver(std::string_view xml);

// Reads device as it goes (it is never held whole); device must outlive the reader.
QXmlStreamReader XmlReaderOver(QIODevice* device);

}  // namespace xdoc2txt
