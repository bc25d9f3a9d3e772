/*
 * Runs the whole conversion: it parses the options, settles the core's parameters and interrupt
 * names, reads the input into the map, edits the tree and writes the outputs. The core's data has
 * to be in place before the input is read, and the tree has to be finished before it is saved.
 * Anything that goes wrong in the conversion is thrown as a failure with its message ready to
 * print, and turned into the exit status in one place.
 */
#include "SvdconvRun.h"

#include "AtomicFile.h"
#include "BoardFileReader.h"
#include "CmsisHeaderReader.h"
#include "DeviceDatabaseReader.h"
#include "QXMLDocument.h"
#include "SVDFile2.h"
#include "SfrFileReader.h"
#include "SvdconvFailure.h"
#include "SvdconvOptions.h"
#include "SystemMacros.h"
#include "VectorTableWriter.h"
#include "XMLElement.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// The flags come separately from the options because the caller may have added some for a CMSIS
// header.
void readSvd(const QString &path, SVDFile2 &map, const SvdconvOptions &options, unsigned flags)
{
    QXMLDocument svd(true);
    if (!svd.load(path))
        throw SvdconvFailure{QByteArray("error: ") + QByteArray(svd.errorText) + " at " + path.toLocal8Bit() + ":"
                             + QByteArray::number(svd.errorLine) + "\n"};
    map.fileName = path;
    if (!map.loadDocument(svd, flags, options.hasIgnoreName ? options.ignoreName.constData() : nullptr)) {
        // The reader's own text says where in the file and what; the line after it is the run's.
        const QByteArray where = map.errorText[0] ? "error: " + QByteArray(map.errorText) + "\n" : QByteArray();
        throw SvdconvFailure{where + "error: import of " + path.toLocal8Bit() + " failed\n"};
    }
}

void convert(const SvdconvOptions &options)
{
    SystemMacros macros;
    SVDFile2 map(&macros);
    unsigned flags = options.readerFlags;
    // A copy, since a CMSIS header may replace the count from the command line.
    int nvicPrioBits = int(options.nvicPrioBits);
    if (options.hasVectorTable || nvicPrioBits != 0 || options.corePeripherals)
        map.setCoreParameters(int(options.coreNumber), true, nvicPrioBits, options.mpu, options.fpu);
    // An explicit list wins: when both are given, the header is not opened, and its core values
    // are not used either.
    if (options.hasInterruptList) {
        map.setInterruptNames(SvdconvOptions::list(options.interruptList));
    } else if (options.hasCmsisHeader) {
        const CmsisHeaderScan scan = readCmsisHeader(options.cmsisHeader, int(options.coreNumber), options.mpu, options.fpu);
        map.setInterruptNames(scan.interruptNames());
        map.setCoreParameters(scan.coreNumber, scan.cortexM0Plus, scan.nvicPrioBits, scan.mpuPresent != 0,
                              scan.fpuPresent != 0);
        nvicPrioBits = scan.nvicPrioBits;
        // The core and the interrupts have just come from the header, so the SVD file's own are to
        // be ignored. These flags reach the SVD reader alone.
        flags |= SVDFile::IgnoreCpu | SVDFile::IgnoreInterrupts;
    }
    // Relies on the caller having checked that there are exactly two file names.
    const QString input = options.positional[0], output = options.positional[1];
    switch (options.inputKind()) {
    case SvdconvOptions::Tcf: readTcfFile(input, map); break;
    case SvdconvOptions::Ddf: readDdfFile(input, map); break;
    case SvdconvOptions::Rdt: readRdtFile(input, options.rdtCpu, map); break;
    case SvdconvOptions::Svd: readSvd(input, map, options, flags); break;
    }
    // A board file of another kind leaves no tree for the groups to go into.
    if (map.root) {
        // Removal comes before the additions below, so a listed name strikes groups from the input
        // and not those added by this run.
        if (options.hasRemoveList)
            map.removeRegisterGroups(SvdconvOptions::list(options.removeList));
        // Cores 23, 33 and 55 can have the security extension; "-nocmse" says that this one lacks
        // it.
        const bool cmse = (map.coreNumber == 23 || map.coreNumber == 33 || map.coreNumber == 55) && !options.noCmse;
        if (nvicPrioBits != 0) {
            // Groups that came with the input go first, so that the new ones replace them instead
            // of standing beside them.
            map.removeRegisterGroups({"NVIC", "NVIC_NS"});
            // The interrupt-name table is kept by interrupt number, so bit n names interrupt n. A core
            // with the security extension gets both views, so "-pp" adds no second non-secure one.
            const bool descriptions = !(options.readerFlags & SVDFile::IgnoreDescriptions);
            map.addNVIC(int(options.coreNumber), nvicPrioBits, 0, descriptions, false);
            if (cmse)
                map.addNVIC(int(options.coreNumber), nvicPrioBits, 0, descriptions, true);
        }
        if (options.corePeripherals)
            map.addMissingCorePeripherals(cmse);
        if (options.debugRegisters)
            map.addDebugRegisters(map.coreNumber);
        // Appended last, so the include follows the register groups in the output.
        if (options.hasInclude) {
            XMLElement *include = map.createElement("include");
            map.root->appendChild(include);
            include->setAttribute("filename", options.includeFile.toUtf8().constData());
            if (options.hasIncludeMacros)
                include->setAttribute("macros", options.includeMacros.toUtf8().constData());
            include->setAttribute("no_root", "1");
        }
    }
    // The map's string is released with free, so its replacement has to come from malloc as well,
    // which strdup provides.
    std::free(map.docType);
    map.docType = strdup("Register_Definition_File");
    // A run that was killed while writing left its temporaries beside the outputs; this one removes
    // them, and its own on an interrupt or termination.
    AtomicFile::removeTemporariesOnSignals();
    // Leftovers are cleared before either output is written, so the cleanup cannot touch a
    // temporary of this run.
    AtomicFile::removeStaleTemporaries(output);
    if (options.hasVectorTable)
        AtomicFile::removeStaleTemporaries(options.vectorTable + ".vec");
    if (!map.save(output, 2, 0))
        throw SvdconvFailure{"error: write of " + output.toLocal8Bit() + " failed\n"};
    // Written after the map has been saved; if this fails, the register file is already in place
    // although the run reports an error.
    if (options.hasVectorTable) {
        const QString vectors = options.vectorTable + ".vec";
        if (!writeVectorTable(vectors, map, options.firstVectorSlot))
            throw SvdconvFailure{"error: write of " + vectors.toLocal8Bit() + " failed\n"};
    }
}
}

int runSvdconv(const QStringList &arguments)
{
    SvdconvOptions options;
    QByteArray error;
    if (!options.parse(arguments, &error)) {
        std::fputs(error.constData(), stderr);
        return 1;
    }
    // Too many names count as wrong use, just like too few. The usage goes to standard output, yet
    // the status is still 1.
    if (options.positional.size() != 2) {
        std::fputs(SvdconvOptions::usage().constData(), stdout);
        return 1;
    }
    try {
        // Only the converter's own failure type is caught; an exception of another type would pass
        // through to the caller.
        convert(options);
    } catch (const SvdconvFailure &failure) {
        std::fputs(failure.message.constData(), stderr);
        return 1;
    }
    return 0;
}
