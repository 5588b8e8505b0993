// The PowerPoint Document stream's records: text atoms in stream order, masters left out,
// damaged records never read past the stream.
#include <gtest/gtest.h>

#include <cstdint>

#include "xdoc2txt/powerpoint_records.h"

namespace {

std::string Header(std::uint16_t versionAndInstance, std::uint16_t type, std::uint32_t length) {
    std::string h;
    for (std::uint32_t v : {std::uint32_t{versionAndInstance}, std::uint32_t{type}}) {
        h.push_back(static_cast<char>(v & 0xFF));
        h.push_back(static_cast<char>(v >> 8));
    }
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>(length >> (8 * i)));
    return h;
}

std::string Container(std::uint16_t type, const std::string& body, std::uint16_t instance = 0) {
    return Header(static_cast<std::uint16_t>(0xF | instance << 4), type,
                  static_cast<std::uint32_t>(body.size())) +
           body;
}

std::string Chars(const std::u16string& text) {
    std::string body;
    for (char16_t c : text) {
        body.push_back(static_cast<char>(c & 0xFF));
        body.push_back(static_cast<char>(c >> 8));
    }
    return Header(0, 0x0FA0, static_cast<std::uint32_t>(body.size())) + body;
}

std::string Bytes(const std::string& latin1) {
    return Header(0, 0x0FA8, static_cast<std::uint32_t>(latin1.size())) + latin1;
}

std::string Text(const std::string& stream) {
    xdoc2txt::TextSink sink;
    xdoc2txt::PowerPointRecordsToText(stream, sink);
    return sink.text();
}

}  // namespace

TEST(PowerPointText, ReadsTextAtomsOfSlidesAndNotesButNotOfMasters) {
    std::string stream = Container(0x03E8,  // the document, with its master and slide outlines
                                   Container(0x0FF0, Chars(u"Master outline"), 1) +
                                       Container(0x0FF0, Chars(u"Title 日本"), 0)) +
                         Container(0x03F8, Chars(u"Click to edit the title text format")) +
                         Container(0x03EE, Container(0xF000, Bytes("Box caf\xE9"))) +
                         Container(0x03F0, Chars(u"Notes\rline")) +
                         Container(0x0FC9, Chars(u"Handout")) + Chars(u"*");
    EXPECT_EQ(Text(stream), "Title 日本\nBox café\nNotes\nline\n");
}

TEST(PowerPointText, StopsAtRecordsThatBreakOff) {
    std::string whole = Chars(u"first") + Container(0x03EE, Chars(u"second"));
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        Text(whole.substr(0, cut));  // never past the end
    EXPECT_EQ(Text(whole.substr(0, whole.size() - 4)), "first\nseco\n");
    EXPECT_EQ(Text(Header(0xF, 0x03EE, 0xFFFFFFFF) + Chars(u"inside")), "inside\n");
    std::string deep = Chars(u"deep");
    for (int i = 0; i < 100; ++i) deep = Container(0x03EE, deep);
    EXPECT_EQ(Text(deep), "");  // nesting deeper than any real file is not followed
}
