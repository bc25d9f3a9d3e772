// "symbolmake ARCHIVE PATH...": writes the symbol archive of the programs and libraries named.
#include <symbols/SymbolArchiveWriting.h>

#include <base/core/HException.h>

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: symbolmake ARCHIVE PATH...\n");
        return 2;
    }
    try {
        writeSymbolArchive(arguments[1], arguments.mid(2));
    } catch (const HException &e) {
        std::fprintf(stderr, "error: %s\n", e.message.c_str());
        return 1;
    }
    return 0;
}
