// A small, forgiving HTML tokenizer that keeps only what a reader sees as text. It never
// fails: a tag or comment cut off by the end of the file simply ends the text.
#include "xdoc2txt/html_text.h"

#include <algorithm>
#include <iterator>

#include "xdoc2txt/ascii_case.h"
#include "xdoc2txt/charset_conversion.h"
#include "xdoc2txt/html_entities.h"

namespace xdoc2txt {

namespace {

// Only the start of a page is searched for its meta charset, as browsers do.
constexpr std::size_t kMetaSearchBytes = 4096;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Position of needle (lower case) in s at or after from, ignoring ASCII case; npos if none.
std::size_t FindNoCase(std::string_view s, std::string_view needle, std::size_t from) {
    if (needle.empty() || s.size() < needle.size()) return std::string_view::npos;
    for (std::size_t i = from; i + needle.size() <= s.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() && LowerAscii(s[i + k]) == needle[k]) ++k;
        if (k == needle.size()) return i;
    }
    return std::string_view::npos;
}

// Elements whose content is never shown as text.
bool IsHiddenContent(std::string_view tag) {
    return tag == "script" || tag == "style" || tag == "noscript" || tag == "template";
}

// Elements that begin and end a line of their own.
bool IsBlock(std::string_view tag) {
    static constexpr std::string_view kBlocks[] = {
        "address",    "article", "aside",  "blockquote", "body",   "br",   "caption", "center",
        "dd",         "details", "dialog", "dir",        "div",    "dl",   "dt",      "fieldset",
        "figcaption", "figure",  "footer", "form",       "h1",     "h2",   "h3",      "h4",
        "h5",         "h6",      "head",   "header",     "hr",     "html", "legend",  "li",
        "main",       "menu",    "nav",    "ol",         "option", "p",    "pre",     "section",
        "summary",    "table",   "title",  "tr",         "ul"};
    return std::find(std::begin(kBlocks), std::end(kBlocks), tag) != std::end(kBlocks);
}

struct Tag {
    std::string name;  // lower case
    bool closing = false;
    std::size_t end = 0;  // position just past the tag's ">" (or the end of the text)
};

// Reads the tag that starts at s[start] == '<' and is followed by a letter or "/letter".
Tag ReadTag(std::string_view s, std::size_t start) {
    Tag tag;
    std::size_t i = start + 1;
    if (i < s.size() && s[i] == '/') {
        tag.closing = true;
        ++i;
    }
    while (i < s.size() && !IsSpace(s[i]) && s[i] != '>' && s[i] != '/' && tag.name.size() < 32)
        tag.name.push_back(LowerAscii(s[i++]));
    // Attributes: a ">" inside a quoted value does not end the tag.
    char quote = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            // A quote counts only where an attribute value begins.
            if (i > 0 && (s[i - 1] == '=' || IsSpace(s[i - 1]))) quote = c;
        } else if (c == '>') {
            break;
        }
    }
    tag.end = i < s.size() ? i + 1 : s.size();
    return tag;
}

// Where the ruby annotation (<rt> reading, <rp> parenthesis) whose content begins at from
// ends: past its end tag, or at the next annotation or the end of the ruby, whose end
// tags pages often leave out. npos when none of these follows soon: then the content is
// read as text, as a page without ruby support shows it.
std::size_t RubyAnnotationEnd(std::string_view s, std::size_t from) {
    constexpr std::size_t kLongestReading = 512;
    std::size_t limit = std::min(s.size(), from + kLongestReading);
    for (std::size_t at = s.find('<', from); at < limit; at = s.find('<', at + 1)) {
        if (!(at + 2 < s.size() && (IsAsciiLetter(s[at + 1]) || s[at + 1] == '/'))) continue;
        Tag tag = ReadTag(s, at);
        if (tag.name == "rt" || tag.name == "rp") return tag.closing ? tag.end : at;
        if (tag.name == "ruby" && tag.closing) return at;
    }
    return std::string_view::npos;
}

// The value of charset= in the text of one meta tag, or "".
std::string CharsetInMeta(std::string_view meta) {
    std::size_t at = FindNoCase(meta, "charset", 0);
    if (at == std::string_view::npos) return {};
    std::size_t i = at + 7;
    while (i < meta.size() && IsSpace(meta[i])) ++i;
    if (i >= meta.size() || meta[i] != '=') return {};
    ++i;
    while (i < meta.size() && (IsSpace(meta[i]) || meta[i] == '"' || meta[i] == '\'')) ++i;
    std::string name;
    while (i < meta.size() && name.size() < 40 &&
           (IsAsciiLetter(meta[i]) || (meta[i] >= '0' && meta[i] <= '9') || meta[i] == '-' ||
            meta[i] == '_' || meta[i] == ':' || meta[i] == '.'))
        name.push_back(meta[i++]);
    return name;
}

}  // namespace

std::string DeclaredHtmlCharset(std::string_view bytes) {
    std::string_view head = bytes.substr(0, kMetaSearchBytes);
    std::size_t at = 0;
    while ((at = FindNoCase(head, "<meta", at)) != std::string_view::npos) {
        std::size_t end = head.find('>', at);
        std::string_view meta = head.substr(at, end == std::string_view::npos ? end : end - at);
        std::string name = CharsetInMeta(meta);
        if (!name.empty()) return name;
        at += 5;
    }
    return {};
}

void HtmlToText(std::string_view bytes, std::string_view charset, TextSink& sink) {
    std::string name;
    bool hasMark = bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
                   bytes.starts_with("\xFE\xFF");
    if (!hasMark && !LooksLikeWideText(bytes)) {
        name = CanonicalCharset(charset);
        if (name.empty()) name = CanonicalCharset(DeclaredHtmlCharset(bytes));
        // A page that declares UTF-16 but is read as bytes here was saved as something else.
        if (name.starts_with("UTF-16") || name.starts_with("UTF-32")) name.clear();
    }
    StripHtml(DecodeText(bytes, name), sink);
}

void StripHtml(std::string_view s, TextSink& sink) {
    int preDepth = 0;
    std::size_t run = 0;  // start of the plain text not yet written
    std::size_t i = 0;
    auto flush = [&](std::size_t upTo) {
        if (upTo > run) sink.Append(s.substr(run, upTo - run));
    };
    while (i < s.size() && !sink.Stopped()) {
        char c = s[i];
        if (c == '<' && i + 1 < s.size()) {
            char next = s[i + 1];
            std::size_t skipTo = std::string_view::npos;
            if (s.substr(i, 4) == "<!--") {
                std::size_t end = s.find("-->", i + 4);
                skipTo = end == std::string_view::npos ? s.size() : end + 3;
            } else if (s.substr(i, 9) == "<![CDATA[") {
                std::size_t end = s.find("]]>", i + 9);
                skipTo = end == std::string_view::npos ? s.size() : end + 3;
            } else if (next == '!' || next == '?') {
                std::size_t end = s.find('>', i + 2);
                skipTo = end == std::string_view::npos ? s.size() : end + 1;
            } else if (IsAsciiLetter(next) ||
                       (next == '/' && i + 2 < s.size() && IsAsciiLetter(s[i + 2]))) {
                flush(i);
                run = i;
                Tag tag = ReadTag(s, i);
                skipTo = tag.end;
                if (!tag.closing && IsHiddenContent(tag.name)) {
                    std::size_t end = FindNoCase(s, "</" + tag.name, tag.end);
                    skipTo = end == std::string_view::npos ? s.size() : ReadTag(s, end).end;
                } else if (!tag.closing && (tag.name == "rt" || tag.name == "rp")) {
                    // A reading set over the words of ruby would split them (東京とうきょう都).
                    std::size_t end = RubyAnnotationEnd(s, tag.end);
                    if (end != std::string_view::npos) skipTo = end;
                } else if (tag.name == "td" || tag.name == "th") {
                    sink.Separate();
                } else if (IsBlock(tag.name)) {
                    sink.BreakLine();
                    if (tag.name == "pre") preDepth += tag.closing ? (preDepth > 0 ? -1 : 0) : 1;
                }
            }
            if (skipTo != std::string_view::npos) {
                flush(i);
                i = skipTo;
                run = i;
                continue;
            }
        } else if (c == '&') {
            char32_t codePoint;
            std::size_t length;
            if (DecodeCharacterReference(s.substr(i + 1), codePoint, length)) {
                flush(i);
                sink.AppendCodePoint(codePoint);
                i += 1 + length;
                run = i;
                continue;
            }
        } else if (IsSpace(c)) {
            flush(i);
            if (preDepth > 0 && c == '\n') {
                sink.BreakLine();
            } else {
                sink.Separate();
            }
            run = ++i;
            continue;
        }
        ++i;
    }
    if (!sink.Stopped()) flush(i);
}

}  // namespace xdoc2txt
