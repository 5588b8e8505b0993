// The check for declared entities looks only at the XML before the first element, which
// is where a document type declaration stands, so it costs next to nothing.
#include "xdoc2txt/xml_reader.h"

#include <QIODevice>

namespace xdoc2txt {

namespace {

// What the prolog of a part may take; a longer one is no office part.
constexpr qint64 kMaxPrologBytes = 64 * 1024;

// True when the XML (its start, as far as the first element) declares entities, or
// when its prolog does not end within the bytes given.
bool DeclaresEntities(const QByteArray& start) {
    QXmlStreamReader probe(start);
    while (!probe.atEnd()) {
        switch (probe.readNext()) {
            case QXmlStreamReader::DTD:
                if (!probe.entityDeclarations().isEmpty()) return true;
                break;
            case QXmlStreamReader::StartElement:
                return false;
            default:
                break;
        }
    }
    // A document type declaration cut off by the end of what was looked at: unsafe.
    return probe.error() == QXmlStreamReader::PrematureEndOfDocumentError &&
           start.size() >= kMaxPrologBytes;
}

}  // namespace

QXmlStreamReader XmlReaderOver(std::string_view xml) {
    QByteArray bytes = QByteArray::fromRawData(xml.data(), static_cast<qsizetype>(xml.size()));
    if (DeclaresEntities(bytes.left(kMaxPrologBytes))) return QXmlStreamReader(QByteArray());
    return QXmlStreamReader(bytes);
}

QXmlStreamReader XmlReaderOver(QIODevice* device) {
    if (DeclaresEntities(device->peek(kMaxPrologBytes))) return QXmlStreamReader(QByteArray());
    return QXmlStreamReader(device);
}

}  // namespace xdoc2txt
