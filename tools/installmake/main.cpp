// "installmake --stub STUB --output FILE [--setup PROGRAM] [--stub-tree DIR] [--payload DIR] [--flags N]":
// writes a self-extracting installer file.
#include "InstallerFileWriter.h"

#include <base/core/HException.h>

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

// Exits with 0 when the file is written, 1 when writing fails and 2 for a bad command line.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    InstallerFileOptions options;
    // Options come in pairs after the program's name, so a good count is odd: three options make 7
    // words.
    bool wellFormed = arguments.size() % 2 == 1;
    // A last word without a partner is not visited; the count has already marked it as an error.
    // An option given twice keeps its last value.
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        const QString &option = arguments[i], &value = arguments[i + 1];
        if (option == "--stub")
            options.stub = value;
        else if (option == "--output")
            options.output = value;
        else if (option == "--setup")
            options.setup = value;
        else if (option == "--stub-tree")
            options.stubTree = value;
        else if (option == "--payload")
            options.payload = value;
        else if (option == "--flags") {
            // Decimal, 0x hexadecimal or 0 octal; one that is no 16-bit number is refused, not cut.
            bool number = false;
            const uint flags = value.toUInt(&number, 0);
            // Joined with the earlier result, so a later good option cannot clear an error.
            wellFormed = wellFormed && number && flags <= 0xFFFF;
            options.flags = quint16(flags);
        } else {
            wellFormed = false;
        }
    }
    // Only the stub and the output are required. The check comes before any writing, so a usage
    // error creates no file.
    if (!wellFormed || options.stub.isEmpty() || options.output.isEmpty()) {
        std::fprintf(stderr, "usage: installmake --stub STUB --output FILE [--setup PROGRAM] [--stub-tree DIR] "
                             "[--payload DIR] [--flags N]\n");
        return 2;
    }
    try {
        writeInstallerFile(options);
    } catch (const HException &e) {
        std::fprintf(stderr, "error: %s\n", e.message.c_str());
        return 1;
    }
    return 0;
}
