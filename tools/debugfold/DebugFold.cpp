// The companion holds the object's early debug information as a plain object: the final link takes
// it beside the code that the link-time optimiser generates, whose debug information refers to it.
#include "DebugFold.h"
#include "EarlyDebugObject.h"

#include "base/core/HException.h"

#include <QFile>
#include <cstdio>
#include <cstring>
#include <memory>

int runDebugFold(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s object output\n", argc > 0 ? argv[0] : "debugfold");
        return 1;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        fprintf(stderr, "cannot access %s for reading\n", argv[1]);
        return 1;
    }
    const QByteArray content = file.readAll();
    if (!content.startsWith("\x7f" "ELF")) {
        fprintf(stderr, "%s is not an ELF object\n", argv[1]);
        return 1;
    }
    ElfFile object(false, 0, 0);
    object.symbolDetail = ElfFile::SymbolDetail::Table;
    std::unique_ptr<EarlyDebugObject> debug;
    try {
        auto *image = new uint8_t[size_t(content.size())];
        std::memcpy(image, content.constData(), size_t(content.size()));
        object.parse(image, uint64_t(content.size()));
        debug = std::make_unique<EarlyDebugObject>(object);
    } catch (const HException &e) {
        fprintf(stderr, "%s: %s\n", argv[1], e.message.c_str());
        return 1;
    }
    try {
        debug->save(Path(QString::fromLocal8Bit(argv[2])));
    } catch (const HException &) {
        fprintf(stderr, "cannot access %s for writing\n", argv[2]);
        return 1;
    }
    return 0;
}
