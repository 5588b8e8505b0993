// Percent and plus decoding of navigation URLs and the lookup of their parameters.
// The whole URL is decoded before it is split into parameters, so an escaped "&" in
// a search text (%26) cuts the value there, as the pages have always behaved.
#include "fendrik/core/url_decoding.h"

#include <QByteArray>

namespace {

// Value of one character of an escape; no validation, see HexPairToByte.
int HexCharValue(char c) {
    const auto byte = static_cast<signed char>(c);
    if (byte < 'A') return static_cast<unsigned char>(c) - 0x30;
    return (static_cast<unsigned char>(c) & 0xDF) - 55;
}

}  // namespace

unsigned char HexPairToByte(char first, char second) {
    return static_cast<unsigned char>((HexCharValue(first) * 16 + HexCharValue(second)) & 0xFF);
}

char* UrlDecode(char* buffer) {
    const char* in = buffer;
    char* out = buffer;
    while (*in != '\0') {
        if (*in == '%' && in[1] != '\0' && in[2] != '\0') {
            *out++ = static_cast<char>(HexPairToByte(in[1], in[2]));
            in += 3;
        } else if (*in == '+') {
            *out++ = ' ';
            ++in;
        } else {
            *out++ = *in++;  // also a "%" cut off by the end of the text
        }
    }
    if (out != in) *out = '\0';  // otherwise the terminator is already in place
    return buffer;
}

QString DecodeNavigationUrl(const QString& url) {
    QByteArray bytes = url.toUtf8();  // QByteArray keeps a terminating NUL behind its data
    if (bytes.isEmpty()) return QString();
    UrlDecode(bytes.data());
    return QString::fromUtf8(bytes.constData());  // up to the first NUL
}

QString GetUrlParam(const QString& name, const QString& decodedUrl) {
    const QString key = name + QLatin1Char('=');
    const qsizetype at = decodedUrl.indexOf(key);
    if (at < 0) return QString();
    QString value = decodedUrl.mid(at + key.size());
    const qsizetype amp = value.indexOf(QLatin1Char('&'));
    if (amp >= 0) value.truncate(amp);
    return value;
}
