// Cleaning of a document's converted text before it is stored: white-space runs to
// one blank, full-width digits and Latin letters to ASCII, bytes that cannot begin a
// UTF-8 character dropped.
#pragma once

// Normalises the first length bytes of buffer in place and returns the new length
// (never more than length). Same bounds as FoldText.
int NormaliseText(char* buffer, int length);
