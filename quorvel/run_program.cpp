#include "quorvel/run_program.h"

#include <QCoreApplication>
#include <csignal>
#include <cstring>
#include <exception>

#include "platform/paths.h"
#include "platform/termination_signals.h"
#include "quorvel/index_run_state.h"
#include "quorvel/stop_signals.h"

int RunIndexBuilder(int argc, char* argv[], const ConverterWait& wait) {
    // Looked at before QCoreApplication can take any argument for itself.
    const bool runBuild = argc >= 2 && std::strcmp(argv[1], "-j") == 0;
    int stopSignal = 0;
    {
        QCoreApplication application(argc, argv);
        // A file that reaches the process's size limit must fail like a full disk, which
        // the run reports, instead of ending the process. Converters get the default back.
        std::signal(SIGXFSZ, SIG_IGN);
        // A logout, a shutdown or Ctrl+C stops the run as an early stop does.
        const StopSignals stopSignals;

        IndexRunState run;
        run.ExeFolder = platform::ExecutableFolder();
        try {
            if (runBuild) BuildIndex(run, wait);
        } catch (const std::exception&) {
            // A failure the run did not foresee ends it here; the index files are replaced
            // only at its very end, so the previous index stays as it was.
        }
        stopSignal = StopSignalNumber();
    }
    // Its clean-up done, a run stopped by a signal ends as the signal ends a program, so
    // that whoever started it (a shell loop, a supervisor) sees that it was stopped.
    if (stopSignal != 0) platform::EndBySignal(stopSignal);
    return 0;
}
