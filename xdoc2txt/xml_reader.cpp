// The check for declared entities looks only at the XML before the first element, which
// is where a document type declaration stands, so it costs next to nothing; XML without
// declared entities is read directly, as it stands.
#include "xdoc2txt/xml_reader.h"

#include <QBuffer>
#include <QIODevice>
#include <QXmlStreamEntityResolver>

#include "xdoc2txt/xml_internal_subset.h"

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

// Every entity the part refers to is unknown once its declarations are blanked; without
// a resolver such a reference would end the reading.
class NoEntities : public QXmlStreamEntityResolver {
public:
    QString resolveUndeclaredEntity(const QString&) override { return QStringLiteral(""); }
};

// The bytes of source with the internal subset blanked as they pass.
class SubsetBlankingDevice : public QIODevice {
public:
    SubsetBlankingDevice(QIODevice* source, InternalSubset subset)
        : source_(source), subset_(std::move(subset)) {
        open(QIODevice::ReadOnly);
    }
    ~SubsetBlankingDevice() override { close(); }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return source_->atEnd() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        qint64 n = source_->read(data, maxSize);
        if (n <= 0) return n;
        BlankInternalSubset(subset_, position_, data, n);
        position_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice* source_;
    InternalSubset subset_;
    qint64 position_ = 0;
};

QByteArray RawBytes(std::string_view xml) {
    return QByteArray::fromRawData(xml.data(), static_cast<qsizetype>(xml.size()));
}

}  // namespace

XmlReader::XmlReader(std::string_view xml) : QXmlStreamReader(RawBytes(xml)) {
    setEntityExpansionLimit(0);
    const QByteArray start = RawBytes(xml).left(kMaxPrologBytes);
    if (!DeclaresEntities(start)) return;
    auto memory = std::make_unique<QBuffer>();
    memory->setData(RawBytes(xml));
    memory->open(QIODevice::ReadOnly);
    memory_ = std::move(memory);
    ReadWithoutEntities(memory_.get(), start);
}

XmlReader::XmlReader(QIODevice* device) : QXmlStreamReader(device) {
    setEntityExpansionLimit(0);
    const QByteArray start = device->peek(kMaxPrologBytes);
    if (DeclaresEntities(start)) ReadWithoutEntities(device, start);
}

XmlReader::~XmlReader() = default;

void XmlReader::ReadWithoutEntities(QIODevice* device, const QByteArray& start) {
    auto subset = FindInternalSubset(start);
    if (!subset) {
        clear();  // nothing is read
        return;
    }
    blanking_ = std::make_unique<SubsetBlankingDevice>(device, std::move(*subset));
    setDevice(blanking_.get());
    static NoEntities noEntities;
    setEntityResolver(&noEntities);
}

XmlReader XmlReaderOver(std::string_view xml) { return XmlReader(xml); }

XmlReader XmlReaderOver(QIODevice* device) { return XmlReader(device); }

}  // namespace xdoc2txt
