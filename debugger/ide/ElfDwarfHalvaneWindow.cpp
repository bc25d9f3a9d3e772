/*
 * Turns paths into shared, use-counted program files and keeps track of who gives them back. Paths
 * go through openForProject, which turns away anything that is not ELF and asks the cache with the
 * project's load parameters. Object-file interfaces sit on top with a count of their own: an entry
 * holds one use of its file, however many callers share it. A successful open therefore needs its
 * matching release, and an interface has to be destroyed before its file is released. Disassembly
 * is dispatched by machine to virtual methods, which throw here until a derived window overrides
 * them.
 */
#include "ElfDwarfHalvaneWindow.h"

#include "StandardProjectSystem.h"

#include "CallSiteFinder.h"
#include "DebuggerTargetInterface.h"
#include "ElfDwarfFile.h"
#include "ElfDwarfFileType.h"
#include "ElfDwarfFiles.h"
#include "ElfDwarfLoadFileFactory.h"
#include "ElfDwarfObjectFileInterface.h"
#include "ElfFile.h"
#include "ElfFileESClass.h"
#include "StackComputer.h"
#include "StandardProjectSystem.h"
#include "base/core/HException.h"
#include "settings/FileTypes.h"

#include <algorithm>

namespace {

// Builds the pattern half of a dialog filter: "o" and "obj" become "*.o;*.obj", and an empty list
// gives an empty string.
QString patternsOf(const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &e : extensions)
        patterns << QStringLiteral("*.") + e;
    return patterns.join(QLatin1Char(';'));
}

} // namespace

ElfDwarfHalvaneWindow::ElfDwarfHalvaneWindow(const ElfDwarfWindowSettings &settings, FileTypes *types,
                                             QStringList *filters)
    : settings(settings)
{
    struct Group
    {
        const QStringList &extensions;
        const char *typeName;
        const char *filterName;
        bool elf;
    };
    // The order of the rows is the order of the filters. Archives get the plain FileType because
    // they begin with their own magic, not that of ELF, and would fail the content check.
    const Group groups[] = {{settings.objectExtensions, "Object File", "Object Files", true},
                            {settings.archiveExtensions, "Library File", "Library Files", false},
                            {settings.executableExtensions, "Executable File", "Executable Files", true}};
    for (const Group &g : groups) {
        if (types)
            for (const QString &e : g.extensions) {
                const QString name = QString::fromLatin1(g.typeName);
                FileType *type = g.elf ? new ElfDwarfFileType(name, true, 2, 2, 1, types->handler(), nullptr, 0, QString())
                                       : new FileType(name, true, 0, 0, 0, types->handler(), nullptr, 0, QString());
                types->add(e, type);
            }
        if (filters)
            *filters << QString::fromLatin1(g.filterName) + QLatin1Char('|') + patternsOf(g.extensions);
    }
    elfScriptClass = std::make_unique<ElfFileESClass>();
    files = std::make_unique<ElfDwarfFiles>();
    executablePatterns = patternsOf(settings.executableExtensions);
    // The Latin-1 text is a temporary that lives only until the end of this statement; the factory
    // copies it into a member of its own.
    loadFileFactory = std::make_unique<ElfDwarfLoadFileFactory>(this, files.get(),
                                                                executablePatterns.toLatin1().constData());
}

ElfDwarfHalvaneWindow::~ElfDwarfHalvaneWindow()
{
    // Interfaces refer to cached files, so they go first.
    objectFileInterfaces.clear();
}

void ElfDwarfHalvaneWindow::registerTargetScriptObjects(ESContext *context)
{
    elfScriptClass->install(context);
}

QString ElfDwarfHalvaneWindow::debugConfiguration()
{
    // The session project decides, not the configuration text, so that project and configuration
    // come from the same source, as in debugProject().
    return debugSessionProject ? debugSessionConfiguration : activeConfiguration;
}

QString ElfDwarfHalvaneWindow::toolchainDirectory()
{
    // Asks the active project even during a debug session, unlike debugConfiguration().
    if (!system || !activeProject)
        return QString();
    return system->expandMacros(activeProject,
                                system->namedPropertyValue(activeProject, "build_toolchain_directory", activeConfiguration),
                                activeConfiguration);
}

void ElfDwarfHalvaneWindow::reportError(const QString &text)
{
    // Without a connected target the message is dropped.
    if (connectedTarget)
        connectedTarget->outputError(text);
}

ElfDwarfFile *ElfDwarfHalvaneWindow::openForProject(const Path &path, bool loadDwarf)
{
    bool elf64 = false;
    if (!isElfFile(path, elf64))
        return nullptr;
    // Read once, because the limit is computed for this same offset.
    const uint64_t offset = loadOffset();
    return files->open(path, loadDwarf, offset, ignoreAddressRanges(), ignoreCallFrames(), loadSections(),
                       loadOffsetLimit(path, offset));
}

// Shares one interface per path and DWARF choice: a second equal request raises the entry's count
// to 2 and takes no further use of the file. Requests with and without DWARF get separate entries.
ObjectFileInterface *ElfDwarfHalvaneWindow::objectFileInterface(const Path &path, bool withoutDwarf)
{
    bool elf64 = false;
    if (!isElfFile(path, elf64))
        return nullptr;
    // An interface whose file changed on disk is not handed out again; its holders still release it.
    for (ObjectFileInterfaceEntry &e : objectFileInterfaces)
        if (e.withoutDwarf == withoutDwarf && e.interface->file->path == path && files->isCurrent(e.interface->file)) {
            ++e.useCount;
            return e.interface.get();
        }
    ElfDwarfFile *file = openForProject(path, !withoutDwarf);
    if (!file)
        return nullptr;
    // Both helpers are stored in the file, which other entries may share, so they are created only
    // where still absent. A null result leaves the field empty and the hook is asked again next
    // time.
    if (!file->stackComputer)
        file->stackComputer = createStackComputer(file);
    if (!file->callSiteFinder)
        file->callSiteFinder = createCallSiteFinder(file);
    objectFileInterfaces.push_back({std::make_unique<ElfDwarfObjectFileInterface>(file), withoutDwarf, 1});
    return objectFileInterfaces.back().interface.get();
}

void ElfDwarfHalvaneWindow::releaseObjectFileInterface(ObjectFileInterface *interface)
{
    auto at = std::find_if(objectFileInterfaces.begin(), objectFileInterfaces.end(),
                           [&](const ObjectFileInterfaceEntry &e) { return e.interface.get() == interface; });
    // An interface that is not in the list is ignored; the end test has to come before the
    // decrement.
    if (at == objectFileInterfaces.end() || --at->useCount > 0)
        return;
    // Fetched before the erase, which destroys the interface holding this pointer.
    ElfDwarfFile *file = at->interface->file;
    objectFileInterfaces.erase(at);
    files->release(file);
}

bool ElfDwarfHalvaneWindow::closeSolution()
{
    // A refusal leaves interfaces and cached files as they were.
    if (!baseCloseSolution())
        return false;
    for (ObjectFileInterfaceEntry &e : objectFileInterfaces) {
        ElfDwarfFile *file = e.interface->file;
        // Interface first, then its file. Pointers handed out earlier dangle from here on,
        // whatever their use count was.
        e.interface.reset();
        files->release(file);
    }
    objectFileInterfaces.clear();
    files->clear();
    return true;
}

ElfDwarfFile *ElfDwarfHalvaneWindow::openProgramFile(const Path &path)
{
    return openForProject(path, true);
}

void ElfDwarfHalvaneWindow::releaseProgramFile(ElfDwarfFile *file)
{
    releaseViewFile(file);
}

ElfDwarfFile *ElfDwarfHalvaneWindow::acquireViewFile(const Path &path)
{
    return openForProject(path, true);
}

void ElfDwarfHalvaneWindow::releaseViewFile(ElfDwarfFile *file)
{
    // When an interface holds the file and one use is left, that use is the interface's own. With
    // an interface and a view the count goes from 2 to 1, and a further call leaves it at 1.
    for (const ObjectFileInterfaceEntry &e : objectFileInterfaces)
        if (e.interface->file == file && files->useCount(file) == 1)
            return;
    files->release(file);
}

void ElfDwarfHalvaneWindow::disassemble(ElfDwarfFile *file, const ElfSection *section, QStringList *lines,
                                        DisassemblyLineMap *map)
{
    if (!lines)
        return;
    // The cases are the machine numbers of the ELF standard. An unlisted machine adds no lines and
    // raises no error, and a null list returns above before any machine is judged.
    switch (file->elf->e_machine) {
    case 40: disassembleARM(file, section, *lines, map); return;
    case 243: disassembleRISCV(file, section, *lines, map); return;
    case 183: disassembleAArch64(file, section, *lines, map); return;
    case 2: throw HException("SPARC disassembly not supported.");
    case 3: throw HException("x86 disassembly not supported.");
    case 8: throw HException("MIPS disassembly not supported.");
    case 20: throw HException("PowerPC disassembly not supported.");
    case 22: throw HException("S390 disassembly not supported.");
    case 42: throw HException("SuperH disassembly not supported.");
    case 50: throw HException("IA-64 disassembly not supported.");
    case 62: throw HException("x86-64 disassembly not supported.");
    default: return;
    }
}

void ElfDwarfHalvaneWindow::disassembleARM(ElfDwarfFile *, const ElfSection *, QStringList &, DisassemblyLineMap *)
{
    throw HException("ARM disassembly not supported.");
}

void ElfDwarfHalvaneWindow::disassembleRISCV(ElfDwarfFile *, const ElfSection *, QStringList &, DisassemblyLineMap *)
{
    throw HException("RISCV disassembly not supported.");
}

void ElfDwarfHalvaneWindow::disassembleAArch64(ElfDwarfFile *, const ElfSection *, QStringList &,
                                               DisassemblyLineMap *)
{
    throw HException("ARM64 disassembly not supported.");
}

void ElfDwarfHalvaneWindow::writeElfHeader(ElfDwarfFile *file, QStringList &lines)
{
    file->describe(lines);
}

StackComputer *ElfDwarfHalvaneWindow::createStackComputer(ElfDwarfFile *)
{
    return nullptr;
}

CallSiteFinder *ElfDwarfHalvaneWindow::createCallSiteFinder(ElfDwarfFile *)
{
    return nullptr;
}
