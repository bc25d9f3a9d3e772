#include "LinkerScriptRun.h"

#include "BrannocLinkerScriptWriter.h"
#include "FileSystemOperations.h"
#include "GnuLinkerScriptWriter.h"
#include "HException.h"
#include "LinkerScriptOptions.h"
#include "MemoryMap.h"
#include "SystemMacros.h"

#include <cstdio>
#include <memory>

namespace {
std::string loadError(const char *what, const QString &file, const MemoryMap &map)
{
    return QStringLiteral("cannot load %1 %2: %3 at line %4")
        .arg(QLatin1String(what), file, QString::fromUtf8(map.errorText))
        .arg(map.errorLine)
        .toStdString();
}

void writeScript(const LinkerScriptOptions &options, const QString &output)
{
    const bool verbose = layoutSettings().verbose;
    SystemMacros macros;
    MemoryMap memoryMap(&macros);
    if (verbose)
        printf("Using memory map file %s\n", qPrintable(options.memoryMapFile));
    if (!options.memoryMapFile.isEmpty()) {
        if (!memoryMap.loadFile(options.memoryMapFile, options.memoryMapMacros, true))
            throw HException(loadError("memory map file", options.memoryMapFile, memoryMap));
    } else if (!memoryMap.loadText(segmentListMemoryMapText(options.memoryMapSegments))) {
        throw HException(loadError("memory map of -memory-map-segments", options.memoryMapSegments, memoryMap));
    }
    std::unique_ptr<MemoryMap> placement;
    if (!options.placementFile.isEmpty()) {
        if (verbose)
            printf("Using section placement file %s\n", qPrintable(options.placementFile));
        placement = std::make_unique<MemoryMap>(&macros);
        if (!placement->loadFile(options.placementFile, options.placementMacros, true))
            throw HException(loadError("section placement file", options.placementFile, *placement));
    }
    // A script without memory regions links nothing where it belongs.
    if (memoryMap.memorySegments(false).isEmpty() && (!placement || placement->memorySegments(false).isEmpty()))
        throw HException("no memory segments in the memory map");
    if (options.brannocSyntax)
        writeBrannocLinkerScript(output, options.symbols, memoryMap, placement.get());
    else
        writeGnuLinkerScript(output, options.symbols, options.checkSegmentOverflow, options.checkSectionOverflow,
                             options.checkUnplacedSections, memoryMap, placement.get(), options.defaultFillPattern,
                             options.stackSizes);
}
}

int runLinkerScriptMaker(const QStringList &arguments)
{
    QString output;
    try {
        LinkerScriptOptions options = parseLinkerScriptArguments(arguments, layoutSettings());
        if ((options.memoryMapFile.isEmpty() && options.memoryMapSegments.isEmpty()) || options.positional.size() != 1) {
            printLinkerScriptUsage();
            return 1;
        }
        output = options.positional.first();
        writeScript(options, output);
    } catch (const HException &error) {
        fprintf(stderr, "error: %s\n", error.message.c_str());
        // The build must not link with the script of an earlier run.
        if (!output.isEmpty())
            QTx::removeFile(output);
        return 1;
    }
    return 0;
}
