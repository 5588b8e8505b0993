// A QXmlStreamReader over XML that the converter already holds as bytes (a part read
// from a package), without a second copy of them.
#pragma once

#include <QByteArray>
#include <QXmlStreamReader>
#include <string_view>

namespace xdoc2txt {

// xml must outlive the reader.
inline QXmlStreamReader XmlReaderOver(std::string_view xml) {
    return QXmlStreamReader(
        QByteArray::fromRawData(xml.data(), static_cast<qsizetype>(xml.size())));
}

}  // namespace xdoc2txt
