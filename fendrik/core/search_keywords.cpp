// Splitting the search text into words and folding each word for the byte matcher.
#include "fendrik/core/search_keywords.h"

#include <vector>

#include "common/fold_text.h"
#include "platform/text_helpers.h"

namespace {

constexpr char16_t kIdeographicSpace = u'\u3000';

}  // namespace

QStringList SplitSearchWords(const QString& text) {
    QStringList words;
    QString rest = platform::Trim(text);
    while (!rest.isEmpty()) {
        // A leading U+3000 is skipped here and the rest trimmed; the size check leaves a lone
        // U+3000 to the split below, whose empty word is dropped.
        if (rest.at(0) == kIdeographicSpace && rest.size() >= 2) {
            rest = platform::Trim(rest.mid(1));
            continue;
        }
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        const qsizetype wide = rest.indexOf(QChar(kIdeographicSpace));
        qsizetype separator = blank;
        if (separator < 0 || (wide >= 0 && wide < separator)) separator = wide;
        QString word;
        if (separator < 0) {
            word = rest;
            rest.clear();
        } else {
            word = rest.left(separator);
            rest = platform::Trim(rest.mid(separator + 1));
        }
        // Only a lone U+3000 gives an empty word.
        if (!word.isEmpty()) words.append(word);
    }
    return words;
}

QByteArray FoldKeyword(const QByteArray& keyword) {
    // Bytes from the first NUL on are ignored, so "ab\0cd" folds only "ab".
    const qsizetype nul = keyword.indexOf('\0');
    const qsizetype size = nul < 0 ? keyword.size() : nul;
    // FoldText works in place on this copy, ten bytes longer than the keyword; only the length it
    // returns is kept.
    std::vector<char> buffer(static_cast<std::size_t>(size) + 10);
    std::copy(keyword.constData(), keyword.constData() + size, buffer.begin());
    const int folded = FoldText(buffer.data(), static_cast<int>(size));
    return QByteArray(buffer.data(), folded);
}
