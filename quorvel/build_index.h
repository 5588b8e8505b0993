// One index run, from the settings to the index files in place: read quorvel.ini, walk
// the search folders, take each document's text from the previous index when the
// document is unchanged or from the converter when it is new or changed, write the
// working files, put them in place and report through srep.txt. Only one run works at a
// time: a run that finds another one at work says so in srep.txt and touches nothing else.
#pragma once

#include "quorvel/convert_document.h"
#include "quorvel/index_run_state.h"

// Runs one index update for run.ExeFolder (which must end with "/"). Fills the lists of
// run; reports only through srep.txt. wait bounds each conversion.
void BuildIndex(IndexRunState& run, const ConverterWait& wait = {});

// Deletes every file in exeFolder whose name begins with kConverterFilePrefix: the
// converter's scripts and output files that a run left behind, and anything else so
// named.
void DeleteConverterFiles(const QString& exeFolder);
