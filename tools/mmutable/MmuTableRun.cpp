#include "MmuTableRun.h"

#include "FrameworkTool.h"
#include "MemorySegmentList.h"
#include "MemoryMap.h"
#include "PositionalArgParse.h"
#include "ProductInformation.h"
#include "TranslationTable.h"

#include <QTextStream>
#include <cstdio>

namespace {
// The table maker's parser: positional words only, so every option word is an error.
class MyArgParse : public PositionalArgParse
{
};

void printUsage()
{
    showBanner("mmutable", stderr);
    fputs("\nUsage: mmutable <inputfile> <outputfile> [<segments>] [<macros>]\n\n", stderr);
    fprintf(stderr, "  %-17s%s\n", "<inputfile>", "memory map file name");
    fprintf(stderr, "  %-17s%s\n", "<outputfile>", "C output file name");
    fprintf(stderr, "  %-17s%s\n", "<segments>", "semicolon seperated cacheable segment name list");
    fprintf(stderr, "  %-17s%s\n", "<macros>", "semicolon seperated macro definitions list");
}
}

int runMmuTableMaker(const QStringList &arguments)
{
    MyArgParse parser;
    return FrameworkTool::run(arguments, "mmutable", parser, printUsage, [&parser](QTextStream &out, MemoryMap &map) {
        const QStringList &positional = parser.positionalArguments;
        MemorySegmentList cacheable;
        if (positional.size() >= 3)
            collectCacheableSegments(map.rootElement(), positional[2].split(QLatin1Char(';'), Qt::SkipEmptyParts),
                                     cacheable);
        FrameworkTool::writeFileHeader(out);
        out << "\n\n";
        writeTranslationTable(out, cacheable);
    });
}
