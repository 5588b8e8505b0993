// Record lines of the index and the result list: fields separated by ";;", no escaping.
#pragma once

#include <QString>

// Field n (0-based) of text; "" when text has fewer than n + 1 fields. A negative n
// reads field 0.
QString GetField(const QString& text, int n);
