// Small string helpers with the exact rules both programs rely on; Qt's own
// near-equivalents (trimmed(), toInt()) differ in details that matter here.
#pragma once

#include <QString>

namespace platform {

// Removes every character up to U+0020 (controls and blank) at both ends.
QString Trim(const QString& text);

// Signed 32-bit decimal text: an optional sign and one or more ASCII digits, nothing
// else (no blanks, no hex); anything else or a value out of range gives fallback.
int StrToIntDef(const QString& text, int fallback);

}  // namespace platform
