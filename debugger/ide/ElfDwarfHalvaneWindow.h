#pragma once
// The part of the IDE main window that knows programs are ELF files with DWARF data: it registers
// the ELF file types and filters, owns the program-file cache, hands out object-file interfaces
// and files for views, picks the disassembler by machine and answers the debugger's project
// questions. The window itself comes with the widget toolkit; this is its model.
#include "ElfDwarfDebuggerProjectHelperFunctions.h"

#include <QStringList>
#include <list>
#include <memory>

class DebuggerTargetInterface;
class DisassemblyLineMap;
class ElfDwarfFile;
class ElfDwarfFiles;
class ElfDwarfLoadFileFactory;
class ElfDwarfObjectFileInterface;
class ElfFileESClass;
class ElfSection;
class ESContext;
class FileTypes;
class ObjectFileInterface;
class StackComputer;
class CallSiteFinder;

// One object-file interface the window handed out.
struct ObjectFileInterfaceEntry
{
    std::unique_ptr<ElfDwarfObjectFileInterface> interface;
    bool withoutDwarf;
    int32_t useCount;
};

// The file-type extensions and the two ELF options of the environment settings.
struct ElfDwarfWindowSettings
{
    QStringList executableExtensions;
    QStringList archiveExtensions;
    QStringList objectExtensions;
    bool showElfHeader = false;
    bool useObjdumpForDisassembly = false;
};

class ElfDwarfHalvaneWindow : public ElfDwarfDebuggerProjectHelperFunctions
{
public:
    // Registers the file types in `types` (when given) and the "group|patterns" filters in `filters`.
    ElfDwarfHalvaneWindow(const ElfDwarfWindowSettings &settings, FileTypes *types, QStringList *filters);
    ~ElfDwarfHalvaneWindow() override;

    // Defines the window's script objects in a target script's context, the "ElfFile" object last.
    virtual void registerTargetScriptObjects(ESContext *context);
    // Null unless the file is an ELF file that can be read.
    ObjectFileInterface *objectFileInterface(const Path &path, bool withoutDwarf);
    void releaseObjectFileInterface(ObjectFileInterface *interface);
    // True when the solution was closed; the window's interfaces and cached files go with it.
    bool closeSolution();
    ElfDwarfFile *openProgramFile(const Path &path);
    // Keeps the file while an object-file interface of the window is its last user.
    void releaseProgramFile(ElfDwarfFile *file);
    ElfDwarfFile *acquireViewFile(const Path &path);
    void releaseViewFile(ElfDwarfFile *file);
    // The listing of one code section by the file's machine; throws HException for machines
    // without a disassembler.
    void disassemble(ElfDwarfFile *file, const ElfSection *section, QStringList *lines, DisassemblyLineMap *map);
    virtual void writeElfHeader(ElfDwarfFile *file, QStringList &lines);

    virtual void disassembleARM(ElfDwarfFile *file, const ElfSection *section, QStringList &lines,
                                DisassemblyLineMap *map);
    virtual void disassembleRISCV(ElfDwarfFile *file, const ElfSection *section, QStringList &lines,
                                  DisassemblyLineMap *map);
    virtual void disassembleAArch64(ElfDwarfFile *file, const ElfSection *section, QStringList &lines,
                                    DisassemblyLineMap *map);
    virtual StackComputer *createStackComputer(ElfDwarfFile *file);
    virtual CallSiteFinder *createCallSiteFinder(ElfDwarfFile *file);
    // The window base's decision whether the solution may close (not while building or debugging).
    virtual bool baseCloseSolution() { return true; }

    // The active project's "build_toolchain_directory" in the active configuration, macros expanded.
    virtual QString toolchainDirectory();

    StandardProjectSystem *projectSystem() override { return system; }
    ProjectElement *debugProject() override { return debugSessionProject ? debugSessionProject : activeProject; }
    QString debugConfiguration() override;
    void reportError(const QString &text) override;

    const ElfDwarfWindowSettings settings;
    std::unique_ptr<ElfDwarfFiles> files;
    QString executablePatterns;
    std::unique_ptr<ElfFileESClass> elfScriptClass;
    std::list<ObjectFileInterfaceEntry> objectFileInterfaces;
    std::unique_ptr<ElfDwarfLoadFileFactory> loadFileFactory;

    // What the window base knows of the project and the session.
    StandardProjectSystem *system = nullptr;
    ProjectElement *activeProject = nullptr;
    QString activeConfiguration;
    ProjectElement *debugSessionProject = nullptr;
    QString debugSessionConfiguration;
    DebuggerTargetInterface *connectedTarget = nullptr;

private:
    ElfDwarfFile *openForProject(const Path &path, bool loadDwarf);
};
