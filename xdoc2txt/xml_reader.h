// A QXmlStreamReader over XML that the converter already holds as bytes (a part read
// from a package), without a second copy of them, or over a part read as a stream.
//
// No office format needs a document type declaration, and QXmlStreamReader expands the
// entities one declares with no bound on their total: a few hundred bytes of nested or
// repeated references (an entity bomb) would cost gigabytes and the whole time budget.
// So a reader over XML whose declaration declares entities reads it with that
// declaration's internal subset blanked: it knows no entity of the part, fetches and
// expands none, and a reference to one gives nothing. XML whose declaration does not end
// within its first 64 kB is not read at all. The reader also takes a second declaration,
// even one inside an element, as if it were the first: no entity may expand to a single
// character, so that a reference to what such a declaration declares ends the reading.
#pragma once

#include <QByteArray>
#include <QXmlStreamReader>
#include <memory>
#include <string_view>

class QIODevice;

namespace xdoc2txt {

// A QXmlStreamReader that keeps what it reads through with it.
class XmlReader : public QXmlStreamReader {
public:
    // xml must outlive the reader.
    explicit XmlReader(std::string_view xml);
    // Reads device as it goes (it is never held whole); device must outlive the reader.
    explicit XmlReader(QIODevice* device);
    ~XmlReader();

private:
    void ReadWithoutEntities(QIODevice* device, const QByteArray& start);

    std::unique_ptr<QIODevice> memory_;    // the XML held as bytes, when read through a device
    std::unique_ptr<QIODevice> blanking_;  // what the reader reads when the subset is blanked
};

// xml must outlive the reader.
XmlReader XmlReaderOver(std::string_view xml);

// Reads device as it goes (it is never held whole); device must outlive the reader.
XmlReader XmlReaderOver(QIODevice* device);

}  // namespace xdoc2txt
