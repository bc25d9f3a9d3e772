/*
 * Connects the IDE main window to ELF programs by way of one cache of opened files. Interfaces for
 * the debugger and files for views both come from openForProject, which applies the window's load
 * offset and DWARF options, and both go back to that cache when released. Interfaces are shared
 * and counted in objectFileInterfaces, and they must be destroyed before the files they refer to.
 * Disassembly views are kept one per absolute path, and their code sections return here to be
 * dispatched by machine number to virtual methods that a derived window can override.
 */
#include "ElfDwarfHalvaneWindow.h"
#include "ElfDisassemblyCodeEdit.h"

#include <mainwindow/WindowLookups.h>

#include <base/core/HException.h>
#include <debugger/elfdwarf/ElfDwarfObjectFileInterface.h>
#include <debugger/ide/ElfDwarfFileType.h>
#include <debugger/ide/ElfDwarfLoadFileFactory.h>
#include <elf/ElfDwarfFile.h>
#include <debugger/programs/ElfDwarfFiles.h>
#include <disassembly/FileDisassemblyCodeEdit.h>
#include <disassembly/ObjdumpDisassemblyCodeEdit.h>
#include <elf/ElfFile.h>
#include <elf/scripting/ElfFileESClass.h>
#include <filetypes/LoadFileDisassemblyCodeEdit.h>
#include <filetypes/LoadFileFileType.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/helpers/FileTypeFilters.h>
#include <project/StandardProjectSystem.h>
#include <target/core/TargetInterface.h>
#include <target/core/TargetInterfaceHelperFunctions.h>

#include <algorithm>

namespace {

// The extensions "o" and "obj" become "*.o;*.obj"; an empty list gives an empty string.
QString patternsOf(const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &e : extensions)
        patterns << QStringLiteral("*.") + e;
    return patterns.join(QLatin1Char(';'));
}

} // namespace

ElfDwarfHalvaneWindow::ElfDwarfHalvaneWindow(SystemMacros *macros, const QString &projectTemplateFiles)
    : HalvaneWindow(macros, projectTemplateFiles)
{
    // Has to run before the load-file factory is made, because it fills executablePatterns, which
    // the factory receives. The cache must exist by then too, since the factory is given a plain
    // pointer to it.
    registerElfFileTypes();
    elfScriptClass = std::make_unique<ElfFileESClass>();
    files = std::make_unique<ElfDwarfFiles>();
    setLoadFileFactory(std::make_unique<ElfDwarfLoadFileFactory>(this, files.get(),
                                                                 executablePatterns.toLatin1().constData()));
}

ElfDwarfHalvaneWindow::~ElfDwarfHalvaneWindow()
{
    // Interfaces refer to cached files, so they go first.
    objectFileInterfaces.clear();
}

void ElfDwarfHalvaneWindow::registerElfFileTypes()
{
    // Each row ties a window setting to a file type and a dialog filter. The elf flag chooses
    // ElfDwarfFileType over a plain FileType, which is what archives get. Only the executable row
    // keeps its patterns, for the load-file factory.
    const struct
    {
        const char *setting;
        const char *typeName;
        const char *filterName;
        bool elf;
        QString *patternsKept;
    } groups[] = {{"ElfDwarf/Environment/Object File Extensions", "Object File", "Object Files", true, nullptr},
                  {"ElfDwarf/Environment/Archive File Extensions", "Library File", "Library Files", false, nullptr},
                  {"ElfDwarf/Environment/Executable File Extensions", "Executable File", "Executable Files", true,
                   &executablePatterns}};
    for (const auto &g : groups) {
        const QStringList extensions = windowSettingList(g.setting);
        const QString name = QString::fromLatin1(g.typeName);
        for (const QString &e : extensions)
            fileTypes().add(e, g.elf ? new ElfDwarfFileType(name, true, 2, 2, 1, this, nullptr, 0, QString())
                                     : new FileType(name, true, 0, 0, 0, this, nullptr, 0, QString()));
        const QString patterns = patternsOf(extensions);
        // The shared table lists suffixes, from which it makes its patterns and type names.
        FileTypeFilters::instance().addFilter(QString::fromLatin1(g.filterName) + QLatin1Char('|')
                                              + extensions.join(QLatin1Char(';')));
        addFileFilter(patterns, QString::fromLatin1(g.filterName), false);
        if (g.patternsKept)
            *g.patternsKept = patterns;
    }
}

ElfDwarfLoadFileFactory *ElfDwarfHalvaneWindow::elfLoadFileFactory() const
{
    // The cast is unchecked and relies on the constructor having installed a factory of this type;
    // installing another class through setLoadFileFactory would make it invalid.
    return static_cast<ElfDwarfLoadFileFactory *>(loadFileFactory());
}

void ElfDwarfHalvaneWindow::registerTargetScriptObjects(ESContext *context)
{
    HalvaneWindow::registerTargetScriptObjects(context);
    elfScriptClass->install(context);
}

ProjectElement *ElfDwarfHalvaneWindow::activeProject() const
{
    return currentProjectSystem ? currentProjectSystem->findProject(activeProjectName()) : nullptr;
}

ProjectElement *ElfDwarfHalvaneWindow::debugProject()
{
    // A running debug session takes precedence, so choosing another active project meanwhile does
    // not change the answer.
    ProjectElement *session = debugSessionProject();
    return session ? session : activeProject();
}

QString ElfDwarfHalvaneWindow::debugConfiguration()
{
    return debugSessionConfiguration();
}

QString ElfDwarfHalvaneWindow::toolchainDirectory()
{
    return activeProjectProperty("build_toolchain_directory");
}

QString ElfDwarfHalvaneWindow::activeProjectProperty(const char *name)
{
    ProjectElement *project = activeProject();
    if (!currentProjectSystem || !project)
        return QString();
    // One configuration serves both the lookup and the macro expansion, so macros in the value
    // resolve for the configuration it was read from.
    const QString configuration = buildConfiguration();
    return currentProjectSystem->expandMacros(
        project, currentProjectSystem->namedPropertyValue(project, name, configuration), configuration);
}

bool ElfDwarfHalvaneWindow::showElfHeader() const
{
    return windowSettingOn("ElfDwarf/Environment/Show ELF Header");
}

void ElfDwarfHalvaneWindow::reportTargetError(const QString &text)
{
    // Through the target's own callbacks, so the error is a line of the target log.
    if (TargetInterface *target = connectedTargetInterface())
        if (TargetInterfaceHelperFunctions *helper = target->helper())
            helper->error(text);
}

// Files that are not ELF are turned away before they reach the cache. The load offset is read
// once, so the offset and the limit derived from it agree. A file returned from here is a use of
// the cache that the caller must release.
ElfDwarfFile *ElfDwarfHalvaneWindow::openForProject(const Path &path, bool loadDwarf)
{
    bool elf64 = false;
    if (!isElfFile(path, elf64))
        return nullptr;
    const uint64_t offset = loadOffset();
    return files->open(path, loadDwarf, offset, ignoreAddressRanges(), ignoreCallFrames(), loadSections(),
                       loadOffsetLimit(path, offset));
}

// An interface is reused when path, DWARF choice and file state on disk all match, so one path can
// have separate records with and without DWARF. However many holders share a record, it accounts
// for a single use of the cached file: a second acquire raises useCount to 2 without opening the
// file again.
ObjectFileInterface *ElfDwarfHalvaneWindow::acquireObjectFileInterface(const Path &path, bool withoutDwarf)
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
    // The stack computer and call-site finder belong to the cached file, not the interface, so a
    // file that already has them keeps them. Where the create methods return null, as they do in
    // this class, the fields stay null and are tried again for the next new interface.
    if (!file->stackComputer)
        file->stackComputer = createStackComputer(file);
    if (!file->callSiteFinder) {
        file->callSiteFinder = createCallSiteFinder(file);
        // The interface answers the calls of a function from this list.
        file->buildCallSiteList(QStringList());
    }
    objectFileInterfaces.push_back({std::make_unique<ElfDwarfObjectFileInterface>(file), withoutDwarf, 1});
    return objectFileInterfaces.back().interface.get();
}

void ElfDwarfHalvaneWindow::releaseObjectFileInterface(ObjectFileInterface *interface)
{
    auto at = std::find_if(objectFileInterfaces.begin(), objectFileInterfaces.end(),
                           [&](const ObjectFileInterfaceEntry &e) { return e.interface.get() == interface; });
    // An unknown interface is ignored, and the count drops only after a record was found. With two
    // holders the first release takes it from 2 to 1 and stops here; the second reaches 0 and goes
    // on.
    if (at == objectFileInterfaces.end() || --at->useCount > 0)
        return;
    // The file pointer is taken first because erasing the record destroys the interface. The
    // interface goes before its file is released, since it still refers to it.
    ElfDwarfFile *file = at->interface->file;
    objectFileInterfaces.erase(at);
    files->release(file);
}

bool ElfDwarfHalvaneWindow::closeSolution(const QString &actionText)
{
    // The base can refuse to close the solution; the interfaces and cached files must then stay
    // usable.
    if (!HalvaneWindow::closeSolution(actionText))
        return false;
    releaseProjectFiles();
    return true;
}

void ElfDwarfHalvaneWindow::releaseProjectFiles()
{
    dropObjectFileInterfaces();
    files->clear();
}

// Ignores useCount: a record with three holders is dropped like one with a single holder, and its
// file is released once, matching the one use the record held. Pointers that holders still keep
// are invalid afterwards.
void ElfDwarfHalvaneWindow::dropObjectFileInterfaces()
{
    for (ObjectFileInterfaceEntry &e : objectFileInterfaces) {
        ElfDwarfFile *file = e.interface->file;
        e.interface.reset();
        files->release(file);
    }
    objectFileInterfaces.clear();
}

FileDisassemblyCodeEdit *ElfDwarfHalvaneWindow::createDisassemblyView(const Path &path, QWidget *parent)
{
    if (windowSettingOn("ElfDwarf/Environment/Use Objdump For Disassembly")) {
        // Without a toolchain directory the tool is looked up on the search path, not in "/".
        const QString directory = toolchainDirectory();
        // The directory "/opt/gcc/bin" with the prefix "arm-none-eabi-" gives
        // "/opt/gcc/bin/arm-none-eabi-objdump"; an empty directory gives "arm-none-eabi-objdump".
        const QString program = (directory.isEmpty() ? QString() : directory + QLatin1Char('/')) +
                                activeProjectProperty("gcc_prefix") + QStringLiteral("objdump");
        auto *view = new ObjdumpDisassemblyCodeEdit(parent, path.toString(), program,
                                                    windowSettingOn("Environment/Debugger/Disassembly Show Source"),
                                                    Qt::WindowFlags());
        // A failing objdump leaves its error line in the view.
        view->refresh();
        return view;
    }
    // Held by unique_ptr so that a failed refresh deletes the view, which also takes it out of its
    // Qt parent. The caller then gets null, unlike in the objdump case above.
    auto view = std::make_unique<ElfDisassemblyCodeEdit>(this, path, parent);
    return view->refresh() ? view.release() : nullptr;
}

FileDisassemblyCodeEdit *ElfDwarfHalvaneWindow::createDisassemblyEdit(const Path &path, XMLElement *)
{
    return createDisassemblyView(path, this);
}

FileDisassemblyCodeEdit *ElfDwarfHalvaneWindow::showLoadFileDisassembly(const Path &path, const LoadFileFileType &type,
                                                                        XMLElement *element)
{
    // The lambda may capture by reference because showDisassemblyView calls it before returning,
    // and only if the file has no open view.
    return showDisassemblyView(path, type.pixmap(), [&]() -> FileDisassemblyCodeEdit * {
        const LoadFileDisassemblyCodeEdit::Sources sources{
            loadFileFactory(), sectionDisassembler(), projectSystem(), activeProject(),
            [](const QString &title, const QString &text) {
                CorvelMessageBox::ask(CorvelMessageBox::Critical, title, text, QString(), 1);
            }};
        auto *view = new LoadFileDisassemblyCodeEdit(path.toString(), type.loadFileType(), element,
                                                     buildConfiguration(), sources, this);
        view->load(path);
        return view;
    });
}

void *ElfDwarfHalvaneWindow::onFileDisassemble(FileType *type, const Path &path, XMLElement *element)
{
    return showDisassemblyView(path, type->pixmap(), [&] { return createDisassemblyEdit(path, element); });
}

FileDisassemblyCodeEdit *ElfDwarfHalvaneWindow::showDisassemblyView(const Path &path, const QPixmap &icon,
                                                                    const std::function<FileDisassemblyCodeEdit *()> &make)
{
    // The absolute path makes different spellings of one file share a view. Programs and load
    // files use the same map. QPointer turns null when the editor is deleted, so a stale entry
    // counts as not open and is filled again.
    QPointer<FileDisassemblyCodeEdit> &view = disassemblyViews[path.absoluteFilePath()];
    if (view) {
        // Opened again: a file rebuilt since is listed again.
        view->load(path);
        focusWindow(view.data());
        return view.data();
    }
    view = make();
    // The null entry stays in the map and the next request simply tries again.
    if (!view)
        return nullptr;
    // An editor window deletes itself once it is closed.
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowIcon(icon);
    view->updateBuildAnnotations();
    addEditorWindow(view.data(), nullptr);
    focusWindow(view.data());
    return view.data();
}

ElfDwarfFile *ElfDwarfHalvaneWindow::openProgramFile(const Path &path)
{
    return openForProject(path, true);
}

void ElfDwarfHalvaneWindow::releaseProgramFile(ElfDwarfFile *file)
{
    // Goes through the virtual releaseViewFile, so an override there also governs program files.
    releaseViewFile(file);
}

ElfDwarfFile *ElfDwarfHalvaneWindow::acquireViewFile(const Path &path)
{
    return openForProject(path, true);
}

void ElfDwarfHalvaneWindow::releaseViewFile(ElfDwarfFile *file)
{
    // When the cache counts a single use and an interface record refers to the file, that use
    // belongs to the interface. It is left for releaseObjectFileInterface or
    // dropObjectFileInterfaces to give back; releasing it here would pull the file from under the
    // interface.
    for (const ObjectFileInterfaceEntry &e : objectFileInterfaces)
        if (e.interface->file == file && files->useCount(file) == 1)
            return;
    files->release(file);
}

void ElfDwarfHalvaneWindow::disassembleSection(ProjectElement *project, const QString &configuration, ElfDwarfFile *file,
                                        const ElfSection *section, QStringList *lines, DisassemblyLineMap *map)
{
    if (!lines)
        return;
    // Known machines without a disassembler throw, which makes the view's refresh fail as a whole.
    // A number not listed here returns without adding lines, so the view shows just the section's
    // heading.
    switch (file->elf->e_machine) {
    case 40: disassembleARM(project, configuration, file, section, *lines, map); return;
    case 243: disassembleRISCV(project, configuration, file, section, *lines, map); return;
    case 183: disassembleAArch64(project, configuration, file, section, *lines, map); return;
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

// A window with an ARM disassembler overrides this; the default throws, and the file view's
// refresh catches the exception and reports it if asked to. The RISC-V and AArch64 defaults below
// work the same way.
void ElfDwarfHalvaneWindow::disassembleARM(ProjectElement *, const QString &, ElfDwarfFile *, const ElfSection *, QStringList &, DisassemblyLineMap *)
{
    throw HException("ARM disassembly not supported.");
}

void ElfDwarfHalvaneWindow::disassembleRISCV(ProjectElement *, const QString &, ElfDwarfFile *, const ElfSection *, QStringList &, DisassemblyLineMap *)
{
    throw HException("RISCV disassembly not supported.");
}

void ElfDwarfHalvaneWindow::disassembleAArch64(ProjectElement *, const QString &, ElfDwarfFile *, const ElfSection *, QStringList &,
                                               DisassemblyLineMap *)
{
    throw HException("ARM64 disassembly not supported.");
}

void ElfDwarfHalvaneWindow::writeElfHeader(ElfDwarfFile *file, QStringList &lines)
{
    file->describe(lines);
}

// Null means that files get no stack computer. An override's result is stored in the cached file
// by acquireObjectFileInterface and is therefore shared by the interfaces on that file.
StackComputer *ElfDwarfHalvaneWindow::createStackComputer(ElfDwarfFile *)
{
    return nullptr;
}

// Called while the file has no finder. After a null result acquireObjectFileInterface still builds
// the call-site list, and does so again for the next new interface on the file.
CallSiteFinder *ElfDwarfHalvaneWindow::createCallSiteFinder(ElfDwarfFile *)
{
    return nullptr;
}
