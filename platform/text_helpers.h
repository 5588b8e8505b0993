// Small string helpers with the exact rules both programs rely on; Qt's own
// near-equivalents (trimmed(), toInt()) differ in details that matter here.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace platform {

// Removes every character up to U+0020 (controls and blank) at both ends.
QString Trim(const QString& text);

// Signed 32-bit decimal text: an optional sign and one or more ASCII digits, nothing
// else (no blanks, no hex); anything else or a value out of range gives fallback.
int StrToIntDef(const QString& text, int fallback);
// The same on bytes (digits and signs are ASCII, so UTF-8 text reads as its decoding).
int StrToIntDef(QByteArrayView text, int fallback);

}  // namespace platform
