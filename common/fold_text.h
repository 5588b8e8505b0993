// Folding of UTF-8 text for matching: Latin and Greek small letters to capitals,
// katakana to hiragana, every character keeping its byte length. The index builder
// folds stored text with it and the search program folds keywords with it, so both
// sides must use exactly this routine.
#pragma once

// Folds the first length bytes of buffer in place and returns the new length, smaller
// than length only by dropped bytes (80-C1, FE, FF in lead position). At most the
// lead bytes below position 5,000,000 are examined; nothing at or past length is
// touched; a length of 0 or less returns 0.
int FoldText(char* buffer, int length);
