/*
 * Runs an ARM ELF file in the simulator by presenting it to the loader as an externally built
 * project. `run` parses the options, loads the ELF file, and derives from both the memory
 * segments, architecture, floating-point unit, byte order and start-up symbols. Some of these
 * become properties of an UlbracProject, others "-setprojectprop" words on a loader command line.
 * The project system is then handed to the loader's System, which runs that command line and
 * supplies the exit status, so every property must be set before the handover.
 */
#include "UlbracRun.h"

#include "UlbracOptions.h"

#include "base/core/HException.h"
#include "base/core/ProductInformation.h"
#include "base/core/SystemMacros.h"
#include "base/loadfile/MemorySegmentList.h"
#include "elf/ElfFile.h"
#include "elf/ElfProgram.h"
#include "elf/ElfSection.h"
#include "elf/ElfSymbol.h"
#include "elf/arm/ARMAttributes.h"
#include "elf/arm/ARMProgramImage.h"
#include "settings/PropertyClass.h"
#include "tools/loader/LoaderEntryPoint.h"
#include "tools/loader/System.h"
#include "toolchain/arm/ARMProjectSystem.h"

#include <QDir>
#include <cstdio>
#include <memory>

namespace {
// One entry per printed line; the "-memory-segments" entry is two adjacent literals joined by the
// language, with no comma between them.
const char *const kUsage[] = {
    "Usage: Ulbrac <file> [options] <args>\n",
    "  <file> elf executable filename",
    "  -arch 'a' specify the architecture to simulate",
    "  -counts display execution counts on termination",
    "  -end 's' specify the symbol to end simulation",
    "  -max 'c' specify the maximum number of instructions to simulate",
    "  -memory-segments list of 'name [access] start size' memory segments e.g. "
    "\"FLASH1 RX 0x00000000 0x00100000;SRAM1 RWX 0x20000000 0x00010000\"",
    "  -segments list of 'start;size' memory segments e.g. 0x08000000;0x10000;0x20000000;0x10000",
    "  -stackpointer 's' specify the starting stack pointer symbol",
    "  -startup 's' specify the startup completion breakpoint symbol",
    "  -trace <file> trace instruction execution to file use - for stdout",
    "  -values list of 'address=value' memory words to simulate e.g. \"0xE0082000=0xfeedface;SystemInit=0xE12FFF1E\"",
    "  -values2 list of 'address=value' memory half words to simulate e.g. \"0xE0082000=0xfeed;SystemInit=0x4770\"",
    "  <args> arguments to be supplied to the executable",
};

// Returns the failure status so that a caller can report and leave in one statement.
int failWith(const QString &message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return 1;
}

void programSegments(const ElfFile &elf, MemorySegmentList &list)
{
    for (const auto &program : elf.programs) {
        // Only loadable (1) and thread-local (7) segments occupy memory. An empty one is skipped
        // because its inclusive end would fall below its start.
        if ((program->p_type != 1 && program->p_type != 7) || program->p_memsz == 0)
            continue;
        // Both addresses are needed: initialised data is stored at its physical address, often in
        // flash, and used at its virtual address in RAM. The memory size, unlike the file size,
        // also covers zero-filled data.
        list.addReadWrite(program->p_paddr, program->p_paddr + program->p_memsz - 1, true);
        list.addReadWrite(program->p_vaddr, program->p_vaddr + program->p_memsz - 1, true);
    }
}

// Whether the program loads at least the first two words of a vector table where a Cortex-M core
// reads them at reset: at 0, VTOR's reset value.
bool loadsAtZero(const ElfFile &elf)
{
    for (const auto &program : elf.programs)
        if (program->p_type == 1 && program->p_paddr == 0 && program->p_filesz >= 8)
            return true;
    return false;
}

// What the simulated core reads its vector table from at reset: 0, or, with no memory there, the
// first segment, which the simulator's memory shows at 0 as a boot alias does.
uint64_t bootAddress(const MemorySegmentList &segments)
{
    // The empty list is tested first, so `at(0)` is reached only when a segment exists. With a
    // single segment at 0x08000000 the result is 0x08000000; with any segment covering 0 it is 0.
    return segments.count() == 0 || segments.find(0) ? 0 : segments.at(0)->start();
}

// The project's FPU for the unit the program was built for, where the architecture that runs it
// can have one: a hard-float program needs it from its first instruction.
QString attributesFpu(const ElfFile &elf, ARMArchitecture architecture)
{
    const ElfSection *section = armAttributesSection(elf);
    if (!section)
        return QStringLiteral("None");
    const ARMFloatingPointAttributes fp = armAttributesFloatingPoint(section->data, section->sh_size, elf.byteOrder());
    // Floating-point arguments without a recorded unit: the oldest one that passes them.
    const uint32_t unit = fp.fpArch ? fp.fpArch : fp.vfpArgs == 1 ? 2 : 0;
    if (!unit)
        return QStringLiteral("None");
    if (armArchitectureIsMProfile(architecture)) {
        // Among M-profile cores only these three architectures can have a floating-point unit, so
        // any other gets none whatever the attributes record.
        if (architecture != v7EM && architecture != v8M_Mainline && architecture != v8_1M_Mainline)
            return QStringLiteral("None");
        if (unit <= 6)
            return QStringLiteral("FPv4-SP-D16");
        // Units above 6 are of the later generation; a hard-float use of 1 means single precision
        // only, which picks the smaller variant.
        return fp.hardFpUse == 1 ? QStringLiteral("FPv5-SP-D16") : QStringLiteral("FPv5-D16");
    }
    // Indexed by the attribute's value. Entry 0 keeps the positions aligned, as a unit of 0 has
    // already returned; values from 7 up take the ARMv8 name.
    static const char *const units[] = {"None", "VFP", "VFP", "VFPv3-D32", "VFPv3-D16", "VFPv4-D32", "VFPv4-D16"};
    return unit < 7 ? QLatin1String(units[unit]) : QStringLiteral("FP-ARMv8");
}

// The program's main stack as its linker script places it: the simulator watches the main stack
// pointer only, since a thread on the process stack may run on any stack its scheduler allocated.
bool stackBounds(const ElfFile &elf, uint64_t &lower, uint64_t &upper)
{
    const ElfSymbol *start = elf.findSymbol(QStringLiteral("__stack_start__"));
    const ElfSymbol *end = elf.findSymbol(QStringLiteral("__stack_end__"));
    // Both symbols must exist and enclose at least one byte; otherwise the outputs are left
    // untouched and no limits are passed on.
    if (!start || !end || end->address() <= start->address())
        return false;
    lower = start->address();
    upper = end->address();
    return true;
}

// Holds a project system with one solution and one project for the ELF file. The names "project"
// and "Debug" used here must agree with the "-project" and "-config" words of the loader's command
// line, or the properties would not apply to the run.
class UlbracProject
{
public:
    UlbracProject(SystemMacros &macros)
        : system(std::make_unique<ARMProjectSystem>(macros, QString(), QStringList(), true, false, nullptr,
                                                    QStringLiteral("$(CorvelDir)/bin/gcc_warning_options.xml"),
                                                    QStringLiteral("$(CorvelDir)")))
    {
        const QString directory = QDir::currentPath();
        ProjectElement *solution = system->newSolution(directory, QStringLiteral("solution"), 0);
        project = system->createProject(solution, QStringLiteral("project"), directory,
                                        QStringLiteral("Externally Built Executable"));
        system->rebuildProjectList(nullptr);
    }
    void set(const char *name, const QString &value)
    {
        // A name the project system does not know is skipped without a message.
        if (PropertyClass *propertyClass = system->findPropertyClass(QLatin1String(name)))
            system->setElementPropertyValue(project, propertyClass, QStringLiteral("Debug"), value);
    }
    QStringList architectureChoices()
    {
        PropertyClass *propertyClass = system->findPropertyClass(QStringLiteral("arm_architecture"));
        return propertyClass ? propertyClass->enumeration() : QStringList();
    }

    std::unique_ptr<ARMProjectSystem> system;
    // A plain pointer to the project made by `system`; it is of use only while that system lives.
    ProjectElement *project = nullptr;
};

int run(const QStringList &arguments, SystemMacros &macros)
{
    // With no file named, the usage text is printed and the run counts as successful.
    if (arguments.size() <= 1) {
        showBanner(arguments.value(0).toLocal8Bit().constData(), stderr);
        std::fprintf(stderr, "\n");
        for (const char *line : kUsage)
            std::fprintf(stderr, "%s\n", line);
        std::fprintf(stderr, "\n");
        return 0;
    }
    UlbracOptions options;
    QString error;
    // The program name is dropped, so the first word the parser sees is the ELF file.
    if (!options.parse(arguments.mid(1), error))
        return failWith(error);
    ElfFile elf(false, 0, 0);
    try {
        elf.load(Path(options.fileName));
    } catch (const HException &) {
        return failWith(options.fileName + QStringLiteral(" not an elf file"));
    }
    // 40 is the ELF machine number of 32-bit ARM.
    if (elf.e_machine != 40)
        return failWith(options.fileName + QStringLiteral(" not an ARM elf file"));

    MemorySegmentList segments;
    // Segments from the options replace those of the program headers; the two are not combined.
    if (options.hasSegmentOption()) {
        if (!options.addOptionSegments(segments, error))
            return failWith(error);
    } else {
        programSegments(elf, segments);
    }

    UlbracProject project(macros);
    // This choice skips the architecture lookup, the vector table check and the floating-point
    // unit, which belong to the other branch.
    if (options.architecture == QLatin1String("arm64")) {
        project.set("arm_instruction_set", QStringLiteral("ARM64"));
    } else {
        ARMArchitecture architecture = armProgramArchitecture(elf);
        if (!options.architecture.isEmpty()) {
            // The name given by the user overrides the architecture found in the file. An unknown
            // name prints the accepted ones on standard output, in lower case, and ends with 1.
            architecture = armArchitectureFromName(options.architecture);
            if (architecture == unknownArchitecture) {
                const QStringList choices = project.architectureChoices() << QStringLiteral("arm64");
                std::printf("\n%s\n", choices.join(QStringLiteral(", ")).toLower().toLocal8Bit().constData());
                return 1;
            }
        }
        // Without a vector table the core would start from, stack on and take its faults
        // through words the program never wrote. One linked at the part's flash address is shown
        // at 0 by the boot alias; one the alias does not show gives the stack as VTOR set to it would.
        uint64_t table = 0;
        if (armArchitectureIsMProfile(architecture) && !loadsAtZero(elf)) {
            if (!armProgramVectorTable(elf, table))
                return failWith(options.fileName + QStringLiteral(" has no vector table: a Cortex-M core takes "
                                                                  "its stack and its start from one"));
            const uint8_t *stack = elf.peekBytes(table, 4, false, nullptr, 0, true);
            // The stack is set from the table's first word only when the core would not find that
            // table at boot and the user named no stack pointer. With a table at 0x08010000 and
            // memory starting at 0x08000000, a first word of 0x20010000 is passed on as
            // "0x20010000".
            if (table != bootAddress(segments) && options.stackPointerSymbol.isEmpty() && stack)
                project.set("debug_stack_pointer_start",
                            QStringLiteral("0x%1").arg(Endian::unpackUINT32(stack, 0, elf.byteOrder()), 0, 16));
        }
        project.set("arm_architecture", armArchitectureName(architecture));
        project.set("arm_fpu_type", attributesFpu(elf, architecture));
    }
    // Byte 5 of the ELF identification is 1 for little-endian data. For big-endian files the
    // header flag tells BE-8, where instructions stay little-endian, from the older form.
    project.set("arm_endian", elf.identification(5) == 1       ? QStringLiteral("Little")
                              : elf.e_flags & 0x00800000 ? QStringLiteral("BE-8")
                                                          : QStringLiteral("Big"));
    project.set("external_build_file_name", options.fileName);
    // A program without the suite's debug-I/O library is served through its semihosting requests.
    if (!elf.findSymbol(QStringLiteral("__dbgio_operation")))
        project.set("arm_debugIO_Implementation", QStringLiteral("None"));
    // The user's symbol comes first, then `__startup_complete` if the program defines it, and
    // `main` as the last resort.
    project.set("debug_startup_completion_point",
                !options.startupSymbol.isEmpty() ? options.startupSymbol
                : elf.findSymbol(QStringLiteral("__startup_complete")) ? QStringLiteral("__startup_complete")
                                                                        : QStringLiteral("main"));
    // Cannot clash with the value taken from the vector table, which is set only when this option
    // is empty.
    if (!options.stackPointerSymbol.isEmpty())
        project.set("debug_stack_pointer_start", options.stackPointerSymbol);

    // The loader's own options come first: after "-serve" every word is the program's.
    QStringList commandLine{arguments.value(0),
                            QStringLiteral("-quiet"),
                            QStringLiteral("-target"),
                            QStringLiteral("sim"),
                            QStringLiteral("-project"),
                            QStringLiteral("project"),
                            QStringLiteral("-config"),
                            QStringLiteral("Debug"),
                            QStringLiteral("-setprojectprop"),
                            QStringLiteral("arm_simulator_memory_simulation_parameter=") + segmentSpecification(segments),
                            QStringLiteral("-setprojectprop"),
                            QStringLiteral("arm_simulator_stop_on_branch_dot=Yes"),
                            // An access outside every segment faults, as on the core.
                            QStringLiteral("-setprojectprop"),
                            QStringLiteral("arm_simulator_stop_on_read_write=Stop On Read or Write Error")};
    // The pairs refer to the option strings without copying them, so `options` must outlive this
    // table.
    const std::pair<const QString &, const char *> settings[] = {
        {options.instructionLimit, "arm_simulator_max_instructions="},
        {options.wordValues, "arm_simulator_memory_words="},
        {options.halfWordValues, "arm_simulator_memory_half_words="},
    };
    for (const auto &[value, property] : settings)
        if (!value.isEmpty())
            commandLine << QStringLiteral("-setprojectprop") << QLatin1String(property) + value;
    uint64_t stackLower = 0, stackUpper = 0;
    // Without usable stack symbols neither limit is passed.
    if (stackBounds(elf, stackLower, stackUpper))
        commandLine << QStringLiteral("-setprojectprop")
                    << QStringLiteral("arm_simulator_SP_lower=0x%1").arg(stackLower, 0, 16)
                    << QStringLiteral("-setprojectprop")
                    << QStringLiteral("arm_simulator_SP_upper=0x%1").arg(stackUpper, 0, 16);
    commandLine << QStringLiteral("-serve") << options.programArguments;

    FILE *traceStream = nullptr;
    if (options.tracing()) {
        // A trace file of "-" means standard output, which is not ours to close; the check after
        // the run spares it.
        traceStream = options.traceFile == QLatin1String("-")
                          ? stdout
                          : std::fopen(options.traceFile.toLocal8Bit().constData(), "w");
        if (!traceStream)
            return failWith(QStringLiteral("cannot access ") + options.traceFile);
    }
    System &system = System::instance(&macros);
    // Moves the project system out of `project`, whose `set` would dereference a null pointer from
    // here on.
    system.setProjectSystem(std::move(project.system));
    // The end symbol, recording options and trace stream are all handed over before `run`, which
    // carries out the whole simulation.
    system.setEndSymbol(options.endSymbol);
    system.setRecordingOptions(options.counts, options.tracing());
    system.setTraceStream(traceStream);
    const int status = system.run(commandLine);
    // Closed only after the run has returned, since the simulation writes its trace to this
    // stream.
    if (traceStream && traceStream != stdout)
        std::fclose(traceStream);
    return status;
}
}

int runUlbrac(const QStringList &arguments)
{
    // Lives as long as the loader's System, which is torn down at exit.
    static SystemMacros macros;
    // The wrapper's result, normally the status from `run`, becomes this function's own.
    return runReportingFailures(arguments, [&] { return run(arguments, macros); });
}
