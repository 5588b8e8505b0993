// What the search program's own writes leave behind when a kill or a power cut stops
// them halfway: temporary files beside the pages, fendrik.ini and quorvel.ini.
#pragma once

#include <QString>

// Removes those temporary files: every one in page/, and beside fendrik.ini and
// quorvel.ini those of the two files. Only while this program holds programFolder (with
// a trailing "/"; see SingleInstance): then none of its writes can be under way. An index
// run may be writing the rest of filter/ at any time, so that is left to the run.
void RemoveSearchProgramTemporaryFiles(const QString& programFolder);
