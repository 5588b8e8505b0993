// A test copy of the index builder whose time limit for one conversion the tests set:
// "steps,milliseconds" in QUORVEL_TEST_CONVERTER_WAIT.
#include <QByteArray>
#include <QList>

#include "quorvel/run_program.h"

int main(int argc, char* argv[]) {
    ConverterWait wait;
    const QList<QByteArray> parts = qgetenv("QUORVEL_TEST_CONVERTER_WAIT").split(',');
    if (parts.size() == 2) {
        wait.steps = parts[0].toInt();
        wait.stepMs = parts[1].toInt();
    }
    return RunIndexBuilder(argc, argv, wait);
}
