// The rule-driven XML text walker, on QXmlStreamReader.
#include "xdoc2txt/xml_text.h"

#include <algorithm>

#include "xdoc2txt/xml_reader.h"

namespace xdoc2txt {

namespace {

// True when name equals any entry of names, compared as Latin-1 text; an empty list never matches.
bool Contains(const std::vector<std::string_view>& names, QStringView name) {
    return std::any_of(names.begin(), names.end(), [&](std::string_view n) {
        return name == QLatin1StringView(n.data(), static_cast<qsizetype>(n.size()));
    });
}

// Depth counters rather than flags keep nested elements of the same kind counted until the
// outermost one closes.
void ReaderToText(QXmlStreamReader& reader, const XmlTextRules& rules, TextSink& sink) {
    int textDepth = 0;
    int ancestorDepth = 0;
    int inlineDepth = 0;
    bool needAncestor = !rules.requiredAncestors.empty();
    // Inside an inline element a line end becomes a separation, so that content stays on the line
    // of what holds it.
    auto endLine = [&] {
        if (inlineDepth > 0) {
            sink.Separate();
        } else {
            sink.BreakLine();
        }
    };
    while (!reader.atEnd() && !sink.Stopped()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                QStringView name = reader.name();
                // This check comes before any counter moves: skipCurrentElement consumes the
                // element's end tag, so no EndElement would undo an increment.
                if (Contains(rules.skippedElements, name)) {
                    reader.skipCurrentElement();
                    break;
                }
                if (Contains(rules.requiredAncestors, name)) ++ancestorDepth;
                if (Contains(rules.textElements, name)) ++textDepth;
                // With no required ancestors, every element counts.
                bool counts = !needAncestor || ancestorDepth > 0;
                if (counts && Contains(rules.breakElements, name)) endLine();
                if (counts && Contains(rules.spaceElements, name)) sink.Separate();
                // The increment comes after the break check, so an unnested element that is both a
                // break and an inline element still breaks the line when it opens.
                if (Contains(rules.inlineElements, name)) ++inlineDepth;
                for (const auto& [element, text] : rules.characterElements)
                    if (counts && name == QLatin1StringView(element.data(), element.size()))
                        sink.Append(text);
                break;
            }
            case QXmlStreamReader::EndElement: {
                QStringView name = reader.name();
                // This is evaluated before ancestorDepth falls, so the required ancestor's own
                // closing line end or separation still counts.
                bool counts = !needAncestor || ancestorDepth > 0;
                // Inline depth falls before the line check, so an outermost inline element that is
                // also a line element ends with a real line break.
                if (Contains(rules.inlineElements, name) && inlineDepth > 0) --inlineDepth;
                if (counts && Contains(rules.lineElements, name)) endLine();
                if (counts && Contains(rules.spaceElements, name)) sink.Separate();
                // The guard keeps an end tag with no counted start from driving the depth below
                // zero.
                if (Contains(rules.textElements, name) && textDepth > 0) --textDepth;
                if (Contains(rules.requiredAncestors, name) && ancestorDepth > 0) --ancestorDepth;
                break;
            }
            case QXmlStreamReader::Characters:
                // Text counts only inside a text element and, when required, inside a required
                // ancestor.
                if (textDepth > 0 && (!needAncestor || ancestorDepth > 0)) {
                    QByteArray utf8 = reader.text().toUtf8();
                    sink.Append(
                        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace

void XmlToText(std::string_view xml, const XmlTextRules& rules, TextSink& sink) {
    auto reader = XmlReaderOver(xml);
    ReaderToText(reader, rules, sink);
}

void XmlToText(QIODevice* xml, const XmlTextRules& rules, TextSink& sink) {
    auto reader = XmlReaderOver(xml);
    ReaderToText(reader, rules, sink);
}

void XmlToNewLines(std::string_view xml, const XmlTextRules& rules, std::set<std::string>& seen,
                   TextSink& sink) {
    // The part is rendered on its own sink, sharing the outer limit and deadline, so each line can
    // be compared whole before any of it reaches sink.
    TextSink part(-1, sink.limit(), sink.deadline());
    XmlToText(xml, rules, part);
    std::string_view text = part.text();
    // For example, with "a\nb": end 1 gives "a" and start 2; then find yields npos, end clamps to
    // 3 and gives "b", and start 4 ends the loop.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line(text.substr(start, end - start));
        // Empty lines are dropped, and so are lines already in seen, which lasts across calls;
        // each kept line gets its own break.
        if (!line.empty() && seen.insert(line).second) {
            sink.Append(line);
            sink.BreakLine();
        }
        start = end + 1;
    }
}

}  // namespace xdoc2txt
