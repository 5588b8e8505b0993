// The frameset page page/index.html that the search window loads: the search frame
// (search.html, 100 pixels high) above the main page (main.html). Written once at every
// start of the program; it never changes while the program runs.
#pragma once

#include "fendrik/core/page_file.h"

// Writes page/index.html; kPageWritten or kPageWriteFailed (page/ missing, for one).
int WriteFramesetPage(const PageSettings& pages);
