#pragma once
// The layer of the IDE main window that knows programs are ELF files with DWARF data: it registers
// the ELF file types and filters, owns the program-file cache and the load-file factory over it,
// hands out object-file interfaces and files for views, opens disassembly views, picks the
// disassembler by machine and answers the debugger's project questions.
#include <mainwindow/HalvaneWindow.h>

#include <debugger/elfdwarf/ElfDwarfDebuggerProjectHelperFunctions.h>

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <list>
#include <memory>

class CallSiteFinder;
class DisassemblyLineMap;
class ElfDwarfFile;
class ElfDwarfFiles;
class ElfDwarfLoadFileFactory;
class ElfDwarfObjectFileInterface;
class ElfFileESClass;
class ElfSection;
class FileDisassemblyCodeEdit;
class LoadFileFileType;
class SectionDisassembler;
class StackComputer;

// One object-file interface the window handed out.
struct ObjectFileInterfaceEntry
{
    std::unique_ptr<ElfDwarfObjectFileInterface> interface;
    bool withoutDwarf;
    int32_t useCount;
};

class ElfDwarfHalvaneWindow : public HalvaneWindow, public ElfDwarfDebuggerProjectHelperFunctions
{
    Q_OBJECT

public:
    ~ElfDwarfHalvaneWindow() override;

    // The window's objects first, the "ElfFile" class last.
    void registerTargetScriptObjects(ESContext *context) override;
    // Null unless the file is an ELF file that can be read; shared while the file stays unchanged.
    virtual ObjectFileInterface *acquireObjectFileInterface(const Path &path, bool withoutDwarf);
    // The last release gives the file back to the cache.
    virtual void releaseObjectFileInterface(ObjectFileInterface *interface);
    ObjectFileInterface *createObjectFileInterface(const Path &path, bool withoutDwarf) override
    {
        return acquireObjectFileInterface(path, withoutDwarf);
    }
    void deleteObjectFileInterface(ObjectFileInterface *interface) override { releaseObjectFileInterface(interface); }
    // The window's interfaces and cached files go with a closed solution.
    using HalvaneWindow::closeSolution;
    bool closeSolution(const QString &actionText) override;
    // Every interface record goes and the cache is emptied, whatever holders still keep.
    void releaseProjectFiles();
    // The program's disassembly in a read-only editor; null after a failure, which is shown.
    virtual FileDisassemblyCodeEdit *createDisassemblyView(const Path &path, QWidget *parent);
    // A load file's view lists its sections; any other file is a program.
    FileDisassemblyCodeEdit *createDisassemblyEdit(const Path &path, XMLElement *element) override;
    // The load file's sections listed in a view of their own, opened once per file (the load-file
    // type's disassemble action).
    FileDisassemblyCodeEdit *showLoadFileDisassembly(const Path &path, const LoadFileFileType &type,
                                                     XMLElement *element);
    // What lists the sections of a load file's view; null where nothing can.
    virtual SectionDisassembler *sectionDisassembler() { return nullptr; }
    // A program or a load file opens as its disassembly view in an editor window.
    void *onFileDisassemble(FileType *type, const Path &path, XMLElement *element) override;
    ElfDwarfFile *openProgramFile(const Path &path);
    // Keeps the file while an object-file interface of the window is its last user.
    void releaseProgramFile(ElfDwarfFile *file);
    ElfDwarfFile *acquireViewFile(const Path &path);
    virtual void releaseViewFile(ElfDwarfFile *file);
    // The listing of one code section by the file's machine, with the processor settings of the
    // project and configuration given; throws HException for machines without a disassembler.
    void disassembleSection(ProjectElement *project, const QString &configuration, ElfDwarfFile *file,
                     const ElfSection *section, QStringList *lines, DisassemblyLineMap *map);
    // The "ELF Header:" lines of the file view; the ARM window adds the ARM fields.
    virtual void writeElfHeader(ElfDwarfFile *file, QStringList &lines);

    virtual void disassembleARM(ProjectElement *project, const QString &configuration, ElfDwarfFile *file, const ElfSection *section, QStringList &lines,
                                DisassemblyLineMap *map);
    virtual void disassembleRISCV(ProjectElement *project, const QString &configuration, ElfDwarfFile *file, const ElfSection *section, QStringList &lines,
                                  DisassemblyLineMap *map);
    virtual void disassembleAArch64(ProjectElement *project, const QString &configuration, ElfDwarfFile *file, const ElfSection *section, QStringList &lines,
                                    DisassemblyLineMap *map);
    virtual StackComputer *createStackComputer(ElfDwarfFile *file);
    virtual CallSiteFinder *createCallSiteFinder(ElfDwarfFile *file);

    // The active project's "build_toolchain_directory" in the build configuration, macros expanded.
    QString toolchainDirectory();
    // The active project's property in the build configuration, macros expanded; empty without one.
    QString activeProjectProperty(const char *name);
    // "ElfDwarf/Environment/Show ELF Header": the file view starts with the header tables.
    bool showElfHeader() const;
    // The project the user works on, whatever is being debugged; null without one.
    ProjectElement *activeProject() const;

    StandardProjectSystem *projectSystem() override { return currentProjectSystem; }
    ProjectElement *debugProject() override;
    QString debugConfiguration() override;
    // To the connected target's log; nothing without a target.
    virtual void reportTargetError(const QString &text);
    void reportError(const QString &text) override { reportTargetError(text); }

    ElfDwarfLoadFileFactory *elfLoadFileFactory() const;

    std::unique_ptr<ElfDwarfFiles> files;
    QString executablePatterns;
    std::unique_ptr<ElfFileESClass> elfScriptClass;
    std::list<ObjectFileInterfaceEntry> objectFileInterfaces;

protected:
    ElfDwarfHalvaneWindow(SystemMacros *macros, const QString &projectTemplateFiles);

private:
    void registerElfFileTypes();
    ElfDwarfFile *openForProject(const Path &path, bool loadDwarf);
    void dropObjectFileInterfaces();
    // The file's view in its editor window, opened once; null when it cannot be made.
    FileDisassemblyCodeEdit *showDisassemblyView(const Path &path, const QPixmap &icon,
                                                 const std::function<FileDisassemblyCodeEdit *()> &make);

    // The open disassembly view of each file, by its absolute path.
    QMap<QString, QPointer<FileDisassemblyCodeEdit>> disassemblyViews;
};
