// The text of XML parts whose document type declaration declares entities: the part is
// read, and a reference to a declared entity gives nothing (it is neither fetched nor
// expanded), whether the part is read from memory or as a stream.
#include "xdoc2txt/xml_text.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QStringEncoder>

namespace {

const xdoc2txt::XmlTextRules kRules{
    .textElements = {"t"},
    .lineElements = {"p"},
    .breakElements = {},
    .spaceElements = {},
    .skippedElements = {},
    .requiredAncestors = {},
    .inlineElements = {},
    .characterElements = {},
};

std::string FromMemory(const QByteArray& xml) {
    xdoc2txt::TextSink sink;
    xdoc2txt::XmlToText(std::string_view(xml.constData(), static_cast<std::size_t>(xml.size())),
                        kRules, sink);
    return sink.text();
}

std::string FromStream(const QByteArray& xml) {
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    xdoc2txt::TextSink sink;
    xdoc2txt::XmlToText(&buffer, kRules, sink);
    return sink.text();
}

// xml in UTF-16 with a byte-order mark, its declaration saying so.
QByteArray Utf16(const std::string& xml, QStringConverter::Encoding encoding) {
    QString text = QString::fromStdString(xml);
    text.replace(QStringLiteral("<?xml version=\"1.0\"?>"),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"));
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

const std::string kBody =
    "<d><p><t>Quintessa &e; Kirschbl\xC3\xBCte</t></p><p><t>caf\xC3\xA9</t></p></d>";
const std::string kText = "Quintessa  Kirschbl\xC3\xBCte\ncaf\xC3\xA9\n";

}  // namespace

TEST(XmlText, PartsThatDeclareEntitiesAreReadWithoutThem) {
    const std::string declaration = "<?xml version=\"1.0\"?>";
    const std::string cases[] = {
        // A reference to a resource elsewhere, as a crafted document has it.
        "<!DOCTYPE d [<!ENTITY e SYSTEM \"http://127.0.0.1:9/secret\">]>",
        // An entity of the document's own: not expanded either.
        "<!DOCTYPE d [<!ENTITY e \"Expanded\">]>",
        "<!DOCTYPE d SYSTEM \"d.dtd\" [\n<!-- ] > -->\n<!ENTITY e 'Expanded ]>'>\n"
        "<!ENTITY f \"&e;&e;\"><?pi ]>?>\n]  >",
        // Parameter entities, and an entity that is never used.
        "<!DOCTYPE d [<!ENTITY % p SYSTEM \"http://127.0.0.1:9/p\"> %p; <!ENTITY unused \"x\">]>",
        // A bracket in the system identifier, and a comment before the declaration that
        // looks like one.
        "<!DOCTYPE d PUBLIC \"-//x//EN\" \"d[1].dtd\" [<!ENTITY e \"Expanded\">]>",
        "<!-- <!DOCTYPE d [ -->\n<!DOCTYPE d [<!ENTITY e \"Expanded\">]>",
    };
    for (const std::string& doctype : cases) {
        const std::string xml = declaration + doctype + kBody;
        EXPECT_EQ(FromMemory(QByteArray::fromStdString(xml)), kText) << doctype;
        EXPECT_EQ(FromStream(QByteArray::fromStdString(xml)), kText) << doctype;
        for (auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
            EXPECT_EQ(FromMemory(Utf16(xml, encoding)), kText) << doctype;
            EXPECT_EQ(FromStream(Utf16(xml, encoding)), kText) << doctype;
        }
    }
    // With a byte-order mark before UTF-8.
    const std::string xml = "\xEF\xBB\xBF" + declaration + cases[1] + kBody;
    EXPECT_EQ(FromMemory(QByteArray::fromStdString(xml)), kText);
    EXPECT_EQ(FromStream(QByteArray::fromStdString(xml)), kText);
}

TEST(XmlText, PartsWithoutDeclaredEntitiesReadAsBefore) {
    const std::string body = "<d><p><t>a&amp;b &#x41;</t></p></d>";
    EXPECT_EQ(FromMemory(QByteArray::fromStdString("<?xml version=\"1.0\"?>" + body)), "a&b A\n");
    EXPECT_EQ(FromMemory(QByteArray::fromStdString("<!DOCTYPE d>" + body)), "a&b A\n");
    // A declaration that does not end within the first 64 kB is not read at all.
    const std::string longDoctype =
        "<!DOCTYPE d [<!ENTITY e \"x\"><!--" + std::string(70 * 1024, 'x') + "-->]>";
    EXPECT_EQ(FromMemory(QByteArray::fromStdString(longDoctype + body)), "");
    EXPECT_EQ(FromStream(QByteArray::fromStdString(longDoctype + body)), "");
}

TEST(XmlText, ADeclarationThatGoesOnPastItsSubsetIsNotRead) {
    // Blanking the first subset must not leave a second one for the reader: such a
    // declaration is malformed, and one that goes on past the first 64 kB is not even
    // found malformed by the look at the part's start.
    const std::string padding(70 * 1024, ' ');
    const std::string cases[] = {
        "<!DOCTYPE d [ ]" + padding + "[<!ENTITY e \"Expanded\">]>",
        "<!DOCTYPE d [<!ENTITY x \"y\">]" + padding + "[<!ENTITY e \"Expanded\">]>",
        "<!DOCTYPE d [<!ENTITY x \"y\">] [<!ENTITY e \"Expanded\">]>",
    };
    for (const std::string& doctype : cases) {
        const QByteArray xml =
            QByteArray::fromStdString("<?xml version=\"1.0\"?>" + doctype + kBody);
        EXPECT_EQ(FromMemory(xml), "") << doctype.substr(0, 30);
        EXPECT_EQ(FromStream(xml), "") << doctype.substr(0, 30);
    }
}

TEST(XmlText, EntitiesDeclaredPastTheFirstDeclarationAreNeverExpanded) {
    // The reader takes a second document type declaration, and one inside an element, as
    // if it were the first: what it declares ends the reading where it is referred to.
    const std::string declaration = "<?xml version=\"1.0\"?>";
    const std::string cases[] = {
        declaration + "<!DOCTYPE d [<!ENTITY x \"y\">]><!DOCTYPE d [<!ENTITY e \"Expanded\">]>" +
            kBody,
        declaration + "<!DOCTYPE d><!DOCTYPE d [<!ENTITY e \"Expanded\">]>" + kBody,
        declaration +
            "<d><p><t>Quintessa</t></p><!DOCTYPE d [<!ENTITY e "
            "\"Expanded\">]><p><t>&e;</t></p></d>",
    };
    for (const std::string& xml : cases) {
        for (const QByteArray& bytes :
             {QByteArray::fromStdString(xml), Utf16(xml, QStringConverter::Utf16LE)}) {
            EXPECT_EQ(FromMemory(bytes).find("Expanded"), std::string::npos) << xml;
            EXPECT_EQ(FromStream(bytes).find("Expanded"), std::string::npos) << xml;
        }
    }
    EXPECT_EQ(FromMemory(QByteArray::fromStdString(cases[2])), "Quintessa\n");
}
