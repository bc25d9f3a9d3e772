// elfinspect: dumps ELF files and archives, and prints the memory usage a build shows.
#include "ElfInspector.h"

#include "base/qtx/ErrorRecord.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    ErrorRecord errors(arguments.isEmpty() ? QByteArray("elfinspect") : QByteArray(argv[0]),
                       ErrorRecord::standardError());
    ErrorRecord::setCurrent(&errors);
    ElfInspector inspector;
    return inspector.run(arguments);
}
