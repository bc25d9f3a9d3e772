// elfinspect: dumps ELF files and archives, and prints the memory usage a build shows.
#include "ElfInspector.h"

#include "base/qtx/ArgumentWords.h"
#include "base/qtx/ErrorRecord.h"

#include <clocale>

int main(int argc, char **argv)
{
    // A one-shot dump runs no event loop and needs no application object, whose set-up is a good
    // part of a small dump's time; the locale is the one piece of it that output depends on.
    std::setlocale(LC_ALL, "");
    const QStringList arguments = QTx::argumentWords(argc, argv);
    ErrorRecord errors(arguments.isEmpty() ? QByteArray("elfinspect") : QByteArray(argv[0]),
                       ErrorRecord::standardError());
    ErrorRecord::setCurrent(&errors);
    ElfInspector inspector;
    return inspector.run(arguments);
}
