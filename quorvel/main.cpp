// The index builder `quorvel`: started by the search program as "quorvel -j", it runs
// one index update and ends. Without "-j" as its first argument it does nothing.
// The exit code is always 0; the outcome is reported in filter/srep.txt.
#include <QCoreApplication>
#include <csignal>
#include <cstring>
#include <exception>

#include "platform/paths.h"
#include "quorvel/build_index.h"
#include "quorvel/index_run_state.h"

#ifdef QUORVEL_TEST_CONVERTER_WAIT
#include <QByteArray>
#include <cstdlib>

// Built into a test copy of the program only: the tests' time limit for one
// conversion, "steps,milliseconds" in QUORVEL_TEST_CONVERTER_WAIT.
static ConverterWait TestConverterWait() {
    ConverterWait wait;
    const QList<QByteArray> parts = qgetenv("QUORVEL_TEST_CONVERTER_WAIT").split(',');
    if (parts.size() == 2) {
        wait.steps = parts[0].toInt();
        wait.stepMs = parts[1].toInt();
    }
    return wait;
}
#endif

int main(int argc, char* argv[]) {
    // Looked at before QCoreApplication can take any argument for itself.
    const bool runBuild = argc >= 2 && std::strcmp(argv[1], "-j") == 0;
    QCoreApplication application(argc, argv);
    // A file that reaches the process's size limit must fail like a full disk, which the
    // run reports, instead of ending the process. Converters get the default back.
    std::signal(SIGXFSZ, SIG_IGN);

    IndexRunState run;
    run.ExeFolder = platform::ExecutableFolder();
    ConverterWait wait;
#ifdef QUORVEL_TEST_CONVERTER_WAIT
    wait = TestConverterWait();
#endif
    try {
        if (runBuild) BuildIndex(run, wait);
    } catch (const std::exception&) {
        // A failure the run did not foresee ends it here; the index files are replaced
        // only at its very end, so the previous index stays as it was.
    }
    return 0;
}
