// From the search text to the keywords the engine matches: the text is split into
// words at blanks and ideographic spaces, and each word is folded exactly as the index
// builder folds the stored text, so that keyword and store bytes can be compared.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The words of text: trimmed (every character up to U+0020 removed at both ends), then
// split at U+0020 and U+3000, with the text after each separator trimmed again. Runs of
// separators count as one; empty words are not returned. U+3000 is never trimmed,
// and a control character inside a word or just before a separator stays in the word.
QStringList SplitSearchWords(const QString& text);

// keyword (UTF-8) up to its first NUL byte, folded by FoldText. Keywords are folded
// but not normalised: full-width letters and digits stay as they are.
QByteArray FoldKeyword(const QByteArray& keyword);
