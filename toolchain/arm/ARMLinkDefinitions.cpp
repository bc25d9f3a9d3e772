/*
 * Supplies what the linker needs from the project settings: symbol definitions for stack and heap
 * sizes and the debug output method, target switches, and the location of the CMSE import library.
 * linkPropertiesUpToDate belongs to linkerSymbolDefinitions, as it checks the properties whose
 * values end up in those symbols. linkerTargetOptions and cmseImportLibraryFile read the same
 * import library property, one for the command line and the other for a path that can be made
 * absolute.
 */
#include "ARMLinkerStackSizePropertyClass.h"
#include "ARMPlatformProjectSystem.h"
#include "ProjectPropertyClass.h"
#include "Path.h"
#include "StandardProjectSystem.h"

#include <QFileInfo>

QString ARMPlatformProjectSystem::stackSizeText(ProjectElement *element, PropertyClass *propertyClass,
                                                const QString &configuration)
{
    const QString size = value(element, propertyClass, configuration);
    // An empty setting must still give a number, as the text goes straight behind the equals sign:
    // __HEAPSIZE__=0 and not __HEAPSIZE__=.
    return size.isEmpty() ? QStringLiteral("0") : size;
}

QStringList ARMPlatformProjectSystem::linkerSymbolDefinitions(ProjectElement *element, const QString &configuration)
{
    QStringList symbols;
    const auto define = [&](const char *name, PropertyClass *size) {
        symbols << QLatin1String(name) + QLatin1Char('=') + stackSizeText(element, size, configuration);
    };
    const ARMArchitecture arch = architecture(element, configuration);
    // M-profile cores have a main and a process stack but no banked stacks for processor modes.
    // Those symbols are still defined, as zero, so that a linker script naming them resolves.
    if (armArchitectureIsMProfile(arch)) {
        define("__STACKSIZE__", armLinkerStackSize);
        define("__STACKSIZE_PROCESS__", armLinkerProcessStackSize);
        symbols << QStringLiteral("__STACKSIZE_IRQ__=0") << QStringLiteral("__STACKSIZE_FIQ__=0")
                << QStringLiteral("__STACKSIZE_SVC__=0") << QStringLiteral("__STACKSIZE_ABT__=0")
                << QStringLiteral("__STACKSIZE_UND__=0");
    } else {
        define("__STACKSIZE__", armLinkerStackSize);
        // The IRQ, FIQ, SVC, ABT and UND modes exist only in 32-bit state, so an ARM64 link gets
        // just the main stack and the heap.
        if (instructionSet(element, configuration) != QLatin1String("ARM64")) {
            define("__STACKSIZE_IRQ__", armLinkerIrqStackSize);
            define("__STACKSIZE_FIQ__", armLinkerFiqStackSize);
            define("__STACKSIZE_SVC__", armLinkerSvcStackSize);
            define("__STACKSIZE_ABT__", armLinkerAbtStackSize);
            define("__STACKSIZE_UND__", armLinkerUndStackSize);
        }
    }
    define("__HEAPSIZE__", armLinkerHeapSize);
    // Sizes are defined for every link, but the debug output symbol is left out with an external
    // GCC or without the standard libraries. Definitions that all links need must stand above this
    // return.
    if (ownerValue(element, "use_external_gcc", configuration) == QLatin1String("Yes") ||
        ownerValue(element, "link_include_standard_libraries", configuration) == QLatin1String("No"))
        return symbols;

    const QString type = value(element, armLinkDebugioType, configuration);
    QString operation;
    if (type == QLatin1String("Default")) {
        switch (arch) {
        case v7M:
        case v8M_Baseline:
        case v8M_Mainline:
        case v8_1M_Mainline:
            operation = QStringLiteral("mempoll");
            break;
        case v6M:
        case v7EM:
            // Of these two architectures only a Cortex-M7 uses breakpoints by default. A
            // Cortex-M4, also v7EM, gets mempoll.
            operation = coreType(element, configuration) == Cortex_M7 ? QStringLiteral("bkpt")
                                                                      : QStringLiteral("mempoll");
            break;
        case unknownArchitecture:
            break;
        default:
            if (arch <= lastARMArchitecture)
                operation = QStringLiteral("dcc");
        }
    } else if (type == QLatin1String("Breakpoint")) {
        operation = QStringLiteral("bkpt");
    } else if (type == QLatin1String("DCC")) {
        operation = QStringLiteral("dcc");
    } else if (type == QLatin1String("Memory Poll")) {
        operation = QStringLiteral("mempoll");
    }
    // The value is another symbol, not a number: Breakpoint gives
    // __dbgio_operation=__dbgio_operation_bkpt. An unknown architecture under Default, or an
    // unlisted type, defines nothing.
    if (!operation.isEmpty())
        symbols << QStringLiteral("__dbgio_operation=__dbgio_operation_") + operation;
    return symbols;
}

bool ARMPlatformProjectSystem::linkPropertiesUpToDate(ProjectElement *element, const QString &configuration,
                                                      const QDateTime &outputTime, QString &)
{
    // A stack, heap or debug property newly used in linkerSymbolDefinitions must be listed here as
    // well, or changing it would not count as a reason to link again. The cast gives the list one
    // element type, which a braced list in a range-based for needs.
    for (PropertyClass *propertyClass :
         {static_cast<PropertyClass *>(armLinkerStackSize), armLinkerIrqStackSize, armLinkerFiqStackSize,
          armLinkerSvcStackSize, armLinkerAbtStackSize, armLinkerUndStackSize, armLinkerProcessStackSize,
          armLinkerHeapSize, armLinkDebugioType})
        if (!owner->isPropertyUnchangedSince(element, propertyClass, configuration, outputTime))
            return false;
    return true;
}

void ARMPlatformProjectSystem::linkerTargetOptions(ProjectElement *element, const QString &configuration,
                                                   QStringList &options)
{
    if (ownerValue(element, "arm_linker_no_enum_size_warning", configuration) == QLatin1String("Yes"))
        options << QStringLiteral("--no-enum-size-warning");
    if (ownerValue(element, "arm_linker_no_wchar_size_warning", configuration) == QLatin1String("Yes"))
        options << QStringLiteral("--no-wchar-size-warning");
    const QString endian = value(element, armEndian, configuration);
    if (endian == QLatin1String("Little"))
        options << QStringLiteral("-EL");
    else if (endian == QLatin1String("Big"))
        options << QStringLiteral("-EB");
    else if (endian == QLatin1String("BE-8"))
        options << QStringLiteral("-EB") << QStringLiteral("--be8");

    const QString importLibrary = expandedValue(element, armLinkerCmseImportLibraryFileName, configuration);
    // --cmse-implib qualifies the library named by --out-implib, so they are added as a pair. The
    // earlier library to compare with is read only inside this block, because --in-implib has no
    // use without an output library.
    if (!importLibrary.isEmpty()) {
        options << QStringLiteral("--out-implib=") + importLibrary << QStringLiteral("--cmse-implib");
        const QString check = expandedValue(element, armLinkerCheckCmseImportLibraryFileName, configuration);
        if (!check.isEmpty())
            options << QStringLiteral("--in-implib=") + check;
    }

    // The linker variant is not registered by name: only its owner's class reads it.
    if (owner->usesBrannocLinker(element, configuration)) {
        // Stays "unknown" for an architecture without a case, and the option is written even then.
        const char *word = "unknown";
        switch (architecture(element, configuration)) {
        case v4T: word = "v4T"; break;
        case v5TE:
        case v6: word = "v5TE"; break;
        case v6M: word = "6-M"; break;
        case v7M: word = "7-M"; break;
        case v7EM: word = "7E-M"; break;
        case v7R:
        // Several architectures share a word: v7-R, v8-A and v8-R are passed as 7-A, and v6 as
        // v5TE.
        case v7A:
        case v8A:
        case v8R: word = "7-A"; break;
        case v8M_Baseline: word = "8-M.base"; break;
        case v8M_Mainline: word = "8-M.main"; break;
        case v8_1M_Mainline: word = "8.1-M.main"; break;
        default: break;
        }
        options << QStringLiteral("-mcpu=") + QLatin1String(word);
    } else if (instructionSet(element, configuration) == QLatin1String("ARM64") &&
               (ownerValue(element, "arm_unwind_tables", configuration) == QLatin1String("Yes") ||
                ownerValue(element, "cpp_enable_exceptions", configuration) == QLatin1String("Yes"))) {
        options << QStringLiteral("--eh-frame-hdr");
    }
}

QString ARMPlatformProjectSystem::cmseImportLibraryFile(ProjectElement *element, const QString &configuration,
                                                        bool absolute)
{
    const QString file = expandedValue(element, armLinkerCmseImportLibraryFileName, configuration);
    // The empty test also matters for absolute paths: an empty name counts as relative and would
    // otherwise turn into the project directory itself.
    if (file.isEmpty() || !absolute || !QFileInfo(file).isRelative())
        return file;
    // In a project directory /work/app, Out/cmse.o becomes /work/app/Out/cmse.o.
    return Path::normalised(owner->projectDirectory(element) + QLatin1Char('/') + file);
}
