// Walking a GMime message tree. Part contents are decoded (base64, quoted-printable) by
// GMime and their charsets converted here, with the same detection as plain text files
// where a part declares none or a wrong one.
#include "xdoc2txt/mime_text.h"

#include <gmime/gmime.h>

#include <string>
#include <vector>

#include "xdoc2txt/charset_conversion.h"
#include "xdoc2txt/gobject_ptr.h"
#include "xdoc2txt/html_text.h"

namespace xdoc2txt {

namespace {

// Forwarded messages inside forwarded messages: deeper than this is not followed.
constexpr int kMaxNesting = 32;

bool TypeIs(GMimeObject* object, const char* type, const char* subtype) {
    GMimeContentType* contentType = g_mime_object_get_content_type(object);
    return contentType && g_mime_content_type_is_type(contentType, type, subtype);
}

// The decoded bytes of a leaf part.
std::string PartBytes(GMimePart* part) {
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content) return {};
    GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(content, stream.get());
    GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    return array ? std::string(reinterpret_cast<const char*>(array->data), array->len)
                 : std::string();
}

// The header lines of a message: everything before its first empty line.
std::string_view HeaderBlock(std::string_view bytes) {
    std::size_t end = bytes.find("\n\n");
    std::size_t crlf = bytes.find("\r\n\r\n");
    if (crlf < end) end = crlf;
    return bytes.substr(0, end);
}

std::string Charset(GMimeObject* object) {
    const char* charset = g_mime_object_get_content_type_parameter(object, "charset");
    return charset ? charset : "";
}

class MimeWalker {
public:
    MimeWalker(MimeFileKind kind, TextSink& sink) : kind_(kind), sink_(sink) {}

    void Message(GMimeMessage* message, int depth) {
        if (kind_ == MimeFileKind::Mail) Headers(message);
        if (GMimeObject* body = g_mime_message_get_mime_part(message)) Object(body, depth);
    }

private:
    void Headers(GMimeMessage* message) {
        if (const char* subject = g_mime_message_get_subject(message)) Line("Subject: ", subject);
        Addresses("From: ", g_mime_message_get_from(message));
        Addresses("To: ", g_mime_message_get_to(message));
        Addresses("Cc: ", g_mime_message_get_cc(message));
        if (const char* date = g_mime_object_get_header(GMIME_OBJECT(message), "Date"))
            Line("Date: ", date);
        sink_.BreakLine();
    }

    void Addresses(const char* label, InternetAddressList* list) {
        if (!list || internet_address_list_length(list) == 0) return;
        const ReleasedPtr<char, g_free> text(internet_address_list_to_string(list, nullptr, FALSE));
        if (text) Line(label, text.get());
    }

    void Line(const char* label, const char* value) {
        sink_.BreakLine();
        sink_.Append(label);
        sink_.Append(value);
        sink_.BreakLine();
    }

    void Object(GMimeObject* object, int depth) {
        if (depth > kMaxNesting || sink_.Stopped()) return;
        if (GMIME_IS_MULTIPART(object)) {
            Multipart(GMIME_MULTIPART(object), depth);
        } else if (GMIME_IS_MESSAGE_PART(object)) {
            if (GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object)))
                Message(inner, depth + 1);
        } else if (GMIME_IS_PART(object)) {
            Leaf(GMIME_PART(object));
        }
    }

    void Multipart(GMimeMultipart* multipart, int depth) {
        int count = g_mime_multipart_get_count(multipart);
        GMimeObject* self = GMIME_OBJECT(multipart);
        if (kind_ == MimeFileKind::Mail && TypeIs(self, "multipart", "alternative")) {
            // One rendering of the same text: the plain one when there is one.
            GMimeObject* chosen = nullptr;
            for (int i = 0; i < count && !chosen; ++i) {
                GMimeObject* child = g_mime_multipart_get_part(multipart, i);
                if (TypeIs(child, "text", "plain")) chosen = child;
            }
            if (!chosen && count > 0) chosen = g_mime_multipart_get_part(multipart, count - 1);
            if (chosen) Object(chosen, depth + 1);
            return;
        }
        for (int i = 0; i < count; ++i) Object(g_mime_multipart_get_part(multipart, i), depth + 1);
    }

    void Leaf(GMimePart* part) {
        GMimeObject* object = GMIME_OBJECT(part);
        const char* fileName = g_mime_part_get_filename(part);
        bool attachment = g_mime_part_is_attachment(part) || (fileName && *fileName);
        if (kind_ == MimeFileKind::Mail && attachment) {
            if (fileName && *fileName) {
                sink_.BreakLine();
                sink_.Append(fileName);
                sink_.BreakLine();
            }
            return;
        }
        bool html = TypeIs(object, "text", "html");
        bool plain = TypeIs(object, "text", "plain");
        // A mail's other text types (enriched, calendar) are still text a reader sees.
        if (!html && !plain && !(kind_ == MimeFileKind::Mail && TypeIs(object, "text", "*")))
            return;
        std::string bytes = PartBytes(part);
        sink_.BreakLine();
        if (html) {
            HtmlToText(bytes, Charset(object), sink_);
        } else {
            sink_.Append(DecodeText(bytes, Charset(object)));
        }
        sink_.BreakLine();
    }

    MimeFileKind kind_;
    TextSink& sink_;
};

}  // namespace

void MimeToText(std::string_view bytes, MimeFileKind kind, TextSink& sink) {
    static bool initialised = [] {
        g_mime_init();
        return true;
    }();
    (void)initialised;
    // Header values in 8-bit bytes without an encoded word (a Subject written straight in
    // Shift_JIS) are read in the first of these charsets that reads them without a fault:
    // UTF-8, the charset that the header block looks like, or, where a few bytes tell
    // nothing, the Japanese ones before Windows-1252. GMime's own would read Latin-1.
    std::string guess = GuessCharset(HeaderBlock(bytes));
    std::vector<const char*> fallback = {"UTF-8"};
    if (!guess.empty()) {
        fallback.push_back(guess.c_str());
    } else {
        fallback.insert(fallback.end(), {"CP932", "EUC-JP-MS"});
    }
    fallback.insert(fallback.end(), {"CP1252", nullptr});
    const ReleasedPtr<GMimeParserOptions, g_mime_parser_options_free> options(
        g_mime_parser_options_new());
    g_mime_parser_options_set_fallback_charsets(options.get(), fallback.data());
    GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
    GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    GObjectPtr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), options.get()));
    if (message) MimeWalker(kind, sink).Message(message.get(), 0);
}

}  // namespace xdoc2txt
