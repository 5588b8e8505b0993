// The home page page/main.html, shown in the lower frame when no results are shown.
// With an index or a status file it is the status page: the lines of filter/srep.txt
// (a running or stopped update's status line, or the update log). Without any of them
// it is the guide page that tells how to create a first index. Both end with the same
// footer.
#pragma once

#include "fendrik/core/page_file.h"

// Writes page/main.html. kPageWritten, or kPageWriteFailed when the status file exists
// but cannot be read or the page cannot be saved; the previous page then stays.
int WriteHomePage(const PageSettings& pages);
