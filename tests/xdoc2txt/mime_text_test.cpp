// Mail headers and parts whose bytes are not what they are labelled: 8-bit header values
// without encoded words, a body labelled UTF-8 that holds Latin-1, and parts labelled
// UTF-8 with a stray byte.
#include "xdoc2txt/mime_text.h"

#include <gtest/gtest.h>

namespace {

std::string MailText(const std::string& mail) {
    xdoc2txt::TextSink sink;
    xdoc2txt::MimeToText(mail, xdoc2txt::MimeFileKind::Mail, sink);
    return sink.text();
}

}  // namespace

TEST(MimeText, ReadsHeadersWrittenIn8BitWithoutEncodedWords) {
    struct Case {
        std::string subject, text;
    } cases[] = {
        {"\x89\xEF\x8B\x63\x82\xCC\x8C\x8F", "Subject: 会議の件\n"},  // Shift_JIS
        {"\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xB7\xEF\xCC\xBE", "Subject: 日本語の件名\n"},  // EUC-JP
        {"Gr\xC3\xBC\xC3\x9F"
         "e \xE4\xBC\x9A\xE8\xAD\xB0",
         "Subject: Grüße 会議\n"},                                             // UTF-8
        {"R\xE9sum\xE9 de la r\xE9union", "Subject: Résumé de la réunion\n"},  // Latin-1
    };
    for (const auto& c : cases) {
        std::string text = MailText("From: a@example.com\nSubject: " + c.subject + "\n\nbody\n");
        EXPECT_EQ(text.substr(0, text.find('\n') + 1), c.text) << c.subject;
    }
}

TEST(MimeText, ReadsABodyLabelledUtf8ThatHoldsLatin1) {
    std::string text = MailText(
        "From: a@example.com\nContent-Type: text/plain; charset=utf-8\n\n"
        "Gr\xFC\xDF"
        "e aus K\xF6ln, bis sp\xE4ter\n");
    EXPECT_NE(text.find("Grüße aus Köln, bis später"), std::string::npos) << text;
}

// Parts labelled UTF-8 that hold one stray byte are still read as UTF-8.
TEST(MimeText, ReadsPartsLabelledUtf8WithAStrayByteAsUtf8) {
    std::string text = MailText(
        "From: a@example.com\nMIME-Version: 1.0\nContent-Type: multipart/mixed; "
        "boundary=b\n\n--b\nContent-Type: text/plain; charset=utf-8\n\n"
        "ゾルゲと尾崎\x81の本\n--b\nContent-Type: text/html; charset=utf-8\n\n"
        "<p>Non pu\xC3\xB2 pagare \xA3"
        "0.00, per\xC3\xB2 domani s\xC3\xAC</p>\n--b--\n");
    EXPECT_NE(text.find("ゾルゲと尾崎の本"), std::string::npos) << text;
    EXPECT_NE(text.find("Non può pagare 0.00, però domani sì"), std::string::npos) << text;
}
