/*
 * Drives a run from the command line to the finished script. runLinkerScriptMaker parses the
 * arguments, and writeScript loads the memory map and the optional placement document, checks
 * their segment numbers and hands both to one of the two writers. Failures travel as HException up
 * to runLinkerScriptMaker, which prints them, removes the output and picks the exit status.
 */
#include "LinkerScriptRun.h"

#include "BrannocLinkerScriptWriter.h"
#include "FileSystemOperations.h"
#include "GnuLinkerScriptWriter.h"
#include "HException.h"
#include "LinkerScriptOptions.h"
#include "ExpressionParser.h"
#include "MemoryMap.h"
#include "MemoryMapElement.h"
#include "SimpleExpressionParser.h"
#include "SystemMacros.h"

#include <cstdio>
#include <memory>

namespace {
// A start or size the memory map cannot evaluate would silently place the segment at 0.
void requireSegmentNumbers(MemoryMap &map, const QString &source)
{
    for (MemoryMapElement *segment : map.memorySegments(true))
        for (const char *attribute : {"start", "size"}) {
            const char *text = segment->attribute(attribute);
            // Stays true for an absent or empty attribute, so this check lets a segment leave out
            // its start or size; only text that is present and does not evaluate is rejected.
            bool ok = true;
            if (text && *text)
                evaluateExpressionToUnsigned(SimpleExpressionParser::instance(), QString::fromUtf8(text), &ok);
            if (!ok)
                throw HException(QStringLiteral("%1: memory segment %2 has the %3 '%4', which is no number")
                                     .arg(source, QString::fromUtf8(segment->name()), QLatin1String(attribute),
                                          QString::fromUtf8(text))
                                     .toStdString());
        }
}

void writeScript(const LinkerScriptOptions &options, const QString &output)
{
    const bool verbose = layoutSettings().verbose;
    // Both maps receive the address of this object, so it is declared before them and destroyed
    // after them.
    SystemMacros macros;
    MemoryMap memoryMap(&macros);
    if (verbose)
        printf("Using memory map file %s\n", qPrintable(options.memoryMapFile));
    // A memory map file takes precedence when a segment list is given as well.
    if (!options.memoryMapFile.isEmpty()) {
        if (!memoryMap.loadFile(options.memoryMapFile, options.memoryMapMacros, true))
            throw HException("cannot load memory map file");
        requireSegmentNumbers(memoryMap, options.memoryMapFile);
    } else {
        // Text that does not load leaves the map empty, which the check for segments below reports.
        memoryMap.loadText(segmentListMemoryMapText(options.memoryMapSegments));
        requireSegmentNumbers(memoryMap, QStringLiteral("-memory-map-segments"));
    }
    std::unique_ptr<MemoryMap> placement;
    if (!options.placementFile.isEmpty()) {
        if (verbose)
            printf("Using section placement file %s\n", qPrintable(options.placementFile));
        placement = std::make_unique<MemoryMap>(&macros);
        if (!placement->loadFile(options.placementFile, options.placementMacros, true))
            throw HException("cannot load section placement file");
        requireSegmentNumbers(*placement, options.placementFile);
    }
    // A script without memory regions links nothing where it belongs.
    if (memoryMap.memorySegments(false).isEmpty() && (!placement || placement->memorySegments(false).isEmpty()))
        throw HException("no memory segments in the memory map");
    // The Brannoc writer receives no overflow checks, fill pattern or stack-size flag, so those
    // options affect GNU scripts only.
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
    // Declared outside the try block so that the handler can remove the file. It stays empty until
    // the arguments have been accepted, so a bad command line deletes nothing, while a failure in
    // writeScript removes the script at that path.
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
            QTx::removeRegularFile(output);
        return 1;
    }
    return 0;
}
