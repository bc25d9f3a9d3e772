// "symbolmake ARCHIVE PATH...": writes the symbol archive of the programs, libraries and symbol
// files named; "symbolmake -module OUTPUT PROGRAM" writes the symbol file of one program or library.
#include <symbols/SymbolArchiveWriting.h>

#include <base/core/HException.h>

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const bool module = arguments.value(1) == QLatin1String("-module");
    if (arguments.size() < 3 || (module && arguments.size() != 4)) {
        std::fprintf(stderr, "usage: symbolmake ARCHIVE PATH...\n       symbolmake -module OUTPUT PROGRAM\n");
        return 2;
    }
    try {
        if (module)
            writeModuleSymbolFile(arguments[2], arguments[3]);
        else
            writeSymbolArchive(arguments[1], arguments.mid(2));
    } catch (const HException &e) {
        std::fprintf(stderr, "error: %s\n", e.message.c_str());
        return 1;
    }
    return 0;
}
