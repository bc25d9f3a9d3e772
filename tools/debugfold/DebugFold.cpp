// The companion is the whole object: its debug sections stay readable beside the code that the
// link-time optimiser rewrites, and the debugger takes only those sections from it.
#include "DebugFold.h"
#include "FileFunctions.h"

#include <QFile>
#include <cstdio>

int runDebugFold(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s object output\n", argc > 0 ? argv[0] : "debugfold");
        return 1;
    }
    QFile object(QString::fromLocal8Bit(argv[1]));
    if (!object.open(QIODevice::ReadOnly)) {
        fprintf(stderr, "cannot access %s for reading\n", argv[1]);
        return 1;
    }
    const QByteArray content = object.readAll();
    if (!content.startsWith("\x7f" "ELF")) {
        fprintf(stderr, "%s is not an ELF object\n", argv[1]);
        return 1;
    }
    if (!QTx::replaceFile(QString::fromLocal8Bit(argv[2]), content)) {
        fprintf(stderr, "cannot access %s for writing\n", argv[2]);
        return 1;
    }
    return 0;
}
