// The dumps of elfinspect with Qt, loaded by the program for every run the quick header dump
// leaves to them.
#include "ElfInspector.h"

#include "base/qtx/ArgumentWords.h"
#include "base/qtx/ErrorRecord.h"

extern "C" __attribute__((visibility("default"))) int elfinspectMain(int argc, char **argv)
{
    // A one-shot dump runs no event loop and needs no application object, whose set-up is a good
    // part of a small dump's time.
    const QStringList arguments = QTx::argumentWords(argc, argv);
    ErrorRecord errors(arguments.isEmpty() ? QByteArray("elfinspect") : QByteArray(argv[0]),
                       ErrorRecord::standardError());
    ErrorRecord::setCurrent(&errors);
    ElfInspector inspector;
    return inspector.run(arguments);
}
