// The byte scans of the result page: cutting the file name out of a UTF-8 path, finding
// where a document's snippet starts, and marking the search keywords in a name, a path
// or a snippet. Keywords are matched in the folded bytes and the unfolded bytes at the
// same positions are written: folding keeps every character's byte length, so the
// positions agree and a keyword highlights the document's text in its own case.
//
// Every scan moves one character at a time, the length taken from the byte at the
// current position alone (PageCharLength); nothing checks the bytes that follow.
#pragma once

#include <QByteArray>
#include <vector>

#include "common/lead_byte.h"

// Length of the character a byte begins: 2 for C2-DF, 3 for E0-EF, 4 for F0-F7, 5 for
// F8-FB, 6 for FC-FD, 1 for every other byte (continuation bytes, C0, C1, FE, FF too).
inline int PageCharLength(unsigned char lead) { return text_unit::CharacterStep(lead); }

// Writes the bytes of path after its last "/" that begins a character, then a zero
// byte, into out (room for length + 1 bytes); a zero byte in the path ends the copy.
// A path without "/" is its own name; one that ends with "/" has an empty name.
// Returns 1.
int ExtractFileNameUtf8(char* out, const char* path, int length);

// How far before the first hit a snippet may begin, in bytes.
inline constexpr int kSnippetLead = 50;

// Where the snippet of a text starts: the first character boundary, walking from the
// text's first byte, that lies after firstHit - kSnippetLead; 0 when firstHit is below
// kSnippetLead (also for -1, no keyword in the text); length at most.
int SnippetStart(const char* text, int length, int firstHit);

// The same, walking from sync, a position known to be a character boundary of the walk
// from the text's first byte (see IsSureBoundary); only bytes from sync up to about
// firstHit - 44 are read.
int SnippetStartFrom(const char* text, int sync, int length, int firstHit);

// True when q is a character boundary of every walk from position 0, judged from the
// five bytes before q alone: none of them begins a character that would reach past q.
// In well-formed UTF-8 this holds at every character start. Reads text[q-5 .. q-1]
// (fewer when q < 5).
bool IsSureBoundary(const char* text, int q);

enum class ScanKind {
    Name,     // stops once the output passes 800 bytes (right after a highlight)
    Path,     // as Name
    Snippet,  // stops after 150 bytes from its start or 4,000 bytes of output;
              // "<" and ">" outside highlights become blanks
};

// Scans bytes start .. end - 1 and returns the page text: unfolded bytes, HTML-escaped,
// with every match of a keyword wrapped in <span class="keyword">...</span>. At each
// position the keywords are tried in list order and the first that matches whole
// within the scanned bytes is taken; no keyword is tried inside a match. The limits
// count the output as it would be unescaped, so escaping never moves where a scan
// stops. For Snippet, unfolded is changed where "<" and ">" become blanks.
QByteArray HighlightScan(ScanKind kind, const char* folded, char* unfolded, int start, int end,
                         const std::vector<QByteArray>& keywords);

// Bytes of a text that HighlightScan(Snippet, ...) from start may read, counted from
// start: the 151 bytes its limit allows, plus the longest unit (a keyword or a character)
// that may begin at the last of them.
int SnippetReach(const std::vector<QByteArray>& keywords);
