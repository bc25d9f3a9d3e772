/*
 * Writes one C header from a memory map: an optional title, the common file header, an include
 * guard and the definitions. FrameworkTool::run receives the parser and a callback that writes the
 * body, and the names defined so far are cleared before each body.
 */
#include "HeaderRun.h"

#include "FrameworkTool.h"
#include "HeaderOptions.h"
#include "MemoryMap.h"
#include "RegisterDefinitions.h"

#include <QFileInfo>
#include <QTextStream>

namespace {
void writeHeader(QTextStream &out, const MyArgParse &parser, MemoryMap &map)
{
    const QStringList &positional = parser.positionalArguments;
    out.setCodec("UTF-8");
    if (positional.size() >= 3)
        out << "// " << positional[2] << " register and bit definitions.\n//\n";
    FrameworkTool::writeFileHeader(out);
    const QString fileName = QFileInfo(positional[1]).fileName();
    // The guard is the file name up to its first dot: "out/chip.v2.h" gives chip_h. Without a dot
    // indexOf() returns -1, and left(-1) keeps the whole name.
    const QString guard = fileName.left(fileName.indexOf(QLatin1Char('.')));
    out << "\n#ifndef " << guard << "_h\n#define " << guard << "_h\n\n";
    resetDefinedNames();
    writeDefinitions(out, map.rootElement(), parser.regBaseOffs, parser.noBitFields);
    out << "\n#endif\n";
}
}

int runHeaderMaker(const QStringList &arguments)
{
    MyArgParse parser;
    return FrameworkTool::run(arguments, "hdrmake", parser, printHeaderMakerUsage,
                              [&parser](QTextStream &out, MemoryMap &map) { writeHeader(out, parser, map); });
}
