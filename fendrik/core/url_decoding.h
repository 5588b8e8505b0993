// Decoding of the URLs through which the search window's pages send their commands
// (search, sort, page, open, save): percent and plus decoding of the whole URL, and
// the lookup of one parameter in the decoded text.
//
// How to call: in the navigation handler, decoded = DecodeNavigationUrl(url) once,
// then GetUrlParam(QStringLiteral("COM"), decoded) and so on for each parameter.
#pragma once

#include <QString>

// One byte from two hexadecimal characters, without checking them: a character below
// 'A' (as a signed byte, so every byte from 0x80 up) counts as a digit of value
// c - 0x30, any other as a letter of value (c & 0xDF) - 55; the result is
// first * 16 + second modulo 256. So "41" gives 'A', "e3" gives 0xE3, "G0" gives 0.
unsigned char HexPairToByte(char first, char second);

// Decodes the NUL-terminated buffer in place in one pass and returns it: "%" and two
// bytes become HexPairToByte of them (the byte written is not decoded again, so %25
// gives "%"), "+" becomes a blank, every other byte is copied. A "%" with fewer than
// two bytes before the terminating NUL is copied as it is (a "+" after it still
// becomes a blank), so nothing past the end is ever read. %00 writes a NUL and so
// ends the text.
char* UrlDecode(char* buffer);

// The text on which every parameter lookup works: url as UTF-8 bytes (the platform's
// 8-bit code page is UTF-8), decoded by UrlDecode, cut at the first NUL and read back
// as UTF-8, where byte sequences that are not valid UTF-8 are replaced.
QString DecodeNavigationUrl(const QString& url);

// The value of the first occurrence of name + "=" anywhere in decodedUrl (a plain,
// case-sensitive substring search), up to the next "&" or the end; "" when absent.
QString GetUrlParam(const QString& name, const QString& decodedUrl);
