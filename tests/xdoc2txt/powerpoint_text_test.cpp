// The PowerPoint Document stream's records: text atoms in stream order, masters left out,
// damaged records never read past the stream.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/test_files.h"
#include "tests/xdoc2txt/ole_file_fixture.h"
#include "xdoc2txt/document_text.h"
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

std::string Atom(std::uint16_t type, const std::string& body) {
    return Header(0, type, static_cast<std::uint32_t>(body.size())) + body;
}

std::string Word32(std::uint32_t v) {
    std::string w;
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>(v >> (8 * i)));
    return w;
}

// A reference to the slide, master or notes page of a persist id.
std::string PersistAtom(std::uint32_t id) {
    return Atom(0x03F3, Word32(id) + std::string(16, '\0'));
}

// A presentation as PowerPoint lays it out: the document names its main master and
// title master (persist ids 2 and 3) and its notes master (4); the masters' placeholder
// texts lie in their drawings, like the slide's text box and the notes; the persist
// directory at the end gives the stream offset of each id.
std::string PresentationStream() {
    std::string documentAtom =
        std::string(24, '\0') + Word32(4) + Word32(5) + std::string(12, '\0');
    std::vector<std::string> objects = {
        Container(0x03E8, Atom(0x03E9, documentAtom) +
                              Container(0x0FF0, PersistAtom(2) + PersistAtom(3), 1) +
                              Container(0x0FF0, PersistAtom(6) + Chars(u"Quarterly figures"), 0)),
        Container(
            0x03F8,
            Container(
                0x040C,
                Container(0xF002,
                          Container(0xF00D,
                                    Chars(u"Click to edit Master text styles\rSecond level\rThird "
                                          u"level\rFourth level\rFifth level"))))),
        Container(
            0x03EE,
            Container(
                0x040C,
                Container(0xF002,
                          Container(0xF00D, Chars(u"Click to edit Master title style")) +
                              Container(0xF00D, Chars(u"Click to edit Master subtitle style"))))),
        Container(
            0x03F0,
            Container(0x040C,
                      Container(0xF00D, Chars(u"Click to edit Master text styles\rSecond level")))),
        Container(0x0FC9, Chars(u"Handout header")),
        Container(0x03EE, Container(0x040C, Container(0xF00D, Bytes("Box caf\xE9")))),
        Container(0x03F0, Container(0x040C, Container(0xF00D, Chars(u"Speaker notes")))),
    };
    std::string stream, directory = Word32(1 | static_cast<std::uint32_t>(objects.size()) << 20);
    for (const std::string& object : objects) {
        directory += Word32(static_cast<std::uint32_t>(stream.size()));
        stream += object;
    }
    return stream + Atom(0x1772, directory) + Atom(0x0FF5, std::string(28, '\0'));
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

// The title master and the notes master are slide and notes records like the others:
// the document's references tell them apart, and their placeholder texts stay out.
TEST(PowerPointText, LeavesOutTheTextOfEveryMasterTheDocumentNames) {
    EXPECT_EQ(Text(PresentationStream()), "Quarterly figures\nBox café\nSpeaker notes\n");
}

TEST(PowerPointText, APresentationFileGivesItsSlidesAndNotesWithoutItsMasters) {
    testing_support::TempFolder folder;
    const std::string path = folder.file("slides.ppt").toStdString();
    xdoc2txt_testing::WriteOleFile(path, {{"PowerPoint Document", PresentationStream()}});
    xdoc2txt::TextSink sink;
    xdoc2txt::ExtractDocumentText(path, sink);
    EXPECT_EQ(sink.text(), "Quarterly figures\nBox café\nSpeaker notes\n");
}
