// Record lines of the index and the result list: fields separated by ";;", no escaping.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <span>

// Field n (0-based) of text; "" when text has fewer than n + 1 fields. A negative n
// reads field 0.
QString GetField(const QString& text, int n);

// The same on the UTF-8 bytes of a line. ";" is ASCII and never stands inside a
// multi-byte character, so the fields are those of the decoded text.
QByteArrayView GetField(QByteArrayView text, int n);

// Fields first, first + 1, ... of text into fields, each as GetField gives it, found in
// one pass over the line: for readers that take several fields of many lines.
void GetFields(QByteArrayView text, int first, std::span<QByteArrayView> fields);
