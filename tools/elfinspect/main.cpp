// elfinspect: dumps ELF files and archives, and prints the memory usage a build shows.
#include "ElfInspector.h"

#include "base/qtx/ErrorRecord.h"

#include <QStringList>
#include <clocale>

int main(int argc, char **argv)
{
    // A one-shot dump runs no event loop and needs no application object, whose set-up is a good
    // part of a small dump's time; the locale is the one piece of it that output depends on.
    std::setlocale(LC_ALL, "");
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    ErrorRecord errors(arguments.isEmpty() ? QByteArray("elfinspect") : QByteArray(argv[0]),
                       ErrorRecord::standardError());
    ErrorRecord::setCurrent(&errors);
    ElfInspector inspector;
    return inspector.run(arguments);
}
