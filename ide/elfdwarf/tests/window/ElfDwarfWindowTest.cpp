// The ELF layer of the ARM main window: file types and filters from the settings, the load-file
// factory, object-file interfaces, solution closing, the file view and the disassembler choice.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <arm/ARMHalvaneWindow.h>
#include <elfdwarf/ElfDisassemblyCodeEdit.h>
#include <filetypes/LoadFileDisassemblyCodeEdit.h>

#include <base/core/HException.h>
#include <base/loadfile/LoadFileInterface.h>
#include <build/log/BuildLog.h>
#include <debugger/elfdwarf/ElfDwarfObjectFileInterface.h>
#include <elfdwarf/ElfDwarfCorvelProjectTargetInterfaceHelperFunctions.h>
#include <debugger/ide/ElfDwarfFileType.h>
#include <debugger/ide/ElfDwarfLoadFileFactory.h>
#include <elf/ElfDwarfFile.h>
#include <debugger/programs/ElfDwarfFiles.h>
#include <debugger/programs/tests/DebuggerTestPrograms.h>
#include <disassembly/FileDisassemblyCodeEdit.h>
#include <disassembly/ObjdumpDisassemblyCodeEdit.h>
#include <elf/dwarf/DwarfFile.h>
#include <elf/ElfFile.h>
#include <elf/ElfSection.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/dialogs/FileDialog.h>
#include <gui/helpers/FileTypeFilters.h>
#include <project/StandardProjectSystem.h>
#include <base/core/DisassemblyLineMap.h>
#include <target/filetypes/SectionDisassembler.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <base/xml/XMLElement.h>
#include <target/core/tests/WithoutWindowCallbacks.h>

#include <ModalSteps.h>

#include <QDialog>
#include <QStandardPaths>

namespace {

// The ARM window with the session setter the debug control uses.
class SessionWindow : public ARMHalvaneWindow
{
public:
    using ARMHalvaneWindow::ARMHalvaneWindow;
    using HalvaneWindow::setDebugSession;
    // Notes the project and configuration before passing the call on, so the pair is there even if
    // the base class throws, and the lines and map are still the ones the real window produces.
    void disassembleARM(ProjectElement *project, const QString &configuration, ElfDwarfFile *file,
                        const ElfSection *section, QStringList &lines, DisassemblyLineMap *map) override
    {
        listedFor = {project, configuration};
        ARMHalvaneWindow::disassembleARM(project, configuration, file, section, lines, map);
    }
    // Holds the last call's arguments, since a listing with several code sections overwrites it.
    // It starts as a null project and an empty configuration, and the project pointer is not
    // owned.
    std::pair<ProjectElement *, QString> listedFor;
};

// A view that records what it would show in its message box.
class RecordingView : public ElfDisassemblyCodeEdit
{
public:
    using ElfDisassemblyCodeEdit::ElfDisassemblyCodeEdit;
    // Takes the place of a modal box, which would stop the test until someone closed it. One error
    // adds three strings in a row, so a single failure can be compared with a list such as {"2",
    // "Error disassembling", reason}.
    void showError(int kind, const QString &text, const QString &detail) override
    {
        shown << QString::number(kind) << text << detail;
    }
    // Empty as long as no error was reported. Nothing clears it, so errors from several refreshes
    // of one view add up.
    QStringList shown;
};

// The IDE's target callbacks over the window's cache; the window-bound ones answer nothing here.
using WindowTargetHelper = WithoutWindowCallbacks<ElfDwarfCorvelProjectTargetInterfaceHelperFunctions>;

// Gives a test a copy of the small program that it may touch or delete without disturbing other
// users of the original. QFile::copy does not overwrite an existing file, so a copy left under the
// same name has to be removed first.
QString copyOf(const QString &name)
{
    const QString path = scratchPath(name);
    QFile::remove(path);
    QFile::copy(smallProgramElf(), path);
    return path;
}

// Builds a program with the machine's own gcc, for the tests that need an ELF file that is not
// ARM. The function-local static runs the compiler once per process.
// FileViewDumpsDataSectionsAndReportsFailures expects the x86-64 message for this program, so it
// relies on an x86-64 host.
QString hostProgram()
{
    static const QString path = [] {
        const QString out = scratchPath("host64.elf");
        runTool("gcc", {scratchFile("host64.c", "int main(void) { return 0; }\n"), "-o", out});
        return out;
    }();
    return path;
}

// Swaps the base fixture's window for an ARM one, set up with the ELF settings and the session
// setter made public. Tests that need projects call openExample first; the others work on single
// program files.
class ElfDwarfWindowTest : public MainWindowTest
{
protected:
    // The order matters: the base class prepares the settings and macros, its own window is
    // dropped, and the ELF settings are filled in before the ARM window is built, so that its
    // constructor already finds the extension lists.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window.reset();
        // The ARM IDE's settings add these; the test's settings get them here.
        const struct
        {
            const char *key;
            int type;
            const char *value;
        } elfSettings[] = {{"ElfDwarf/Environment/Object File Extensions", PropertyType::StringList, "o;obj"},
                           {"ElfDwarf/Environment/Archive File Extensions", PropertyType::StringList, "a"},
                           {"ElfDwarf/Environment/Executable File Extensions", PropertyType::StringList, "elf"},
                           {"ElfDwarf/Environment/Show ELF Header", PropertyType::Boolean, "No"},
                           {"ElfDwarf/Environment/Use Objdump For Disassembly", PropertyType::Boolean, "No"}};
        for (const auto &s : elfSettings) {
            // The entry is created only when the settings have none of that name, but its value is
            // assigned either way. Every test therefore starts from the table's values, whatever
            // an earlier one switched on.
            if (!settings.builtinValue(QLatin1String(s.key)))
                settings.createValue(new PropertyClass(QLatin1String(s.key), s.type, 0), 1);
            setSetting(s.key, QLatin1String(s.value));
        }
        arm = std::make_unique<SessionWindow>(&macros, QString(), true);
    }
    void TearDown() override
    {
        // The window was built with a pointer to the macros, so it goes before the base class
        // takes down what it set up.
        arm.reset();
        MainWindowTest::TearDown();
    }
    // Opens the example solution, whose projects are "Hello" and "ValueFormat".
    void openExample()
    {
        copyExampleTo(work.path());
        arm->openSolution(work.path() + "/hello.duz", true);
        // A failing ASSERT returns from this helper, not from the test that called it. Tests that
        // need a certain project look it up themselves.
        ASSERT_NE(arm->projectSystem(), nullptr);
    }

    // The folder is deleted with the fixture object, which happens after TearDown, so the window
    // is gone before the solution files it had open.
    QTemporaryDir work;
    std::unique_ptr<SessionWindow> arm;
};

// Follows the extension settings to the places that use them: the shared filter table, the
// dialog's patterns and the file types. It then checks that files made by the factory, opened as
// views or opened by target callbacks are counted in one cache, which must be empty after each
// balanced set of releases.
TEST_F(ElfDwarfWindowTest, FileTypesFiltersAndTheLoadFileFactory)
{
    // The shared table lists suffixes; the window's dialog takes the patterns.
    const QStringList &shared = FileTypeFilters::instance().filters();
    for (const char *entry : {"Object Files|o;obj", "Library Files|a", "Executable Files|elf"})
        EXPECT_TRUE(shared.contains(QLatin1String(entry))) << entry;
    EXPECT_EQ(FileTypeFilters::instance().nameForSuffix("obj"), QStringLiteral("Object Files"));
    QStringList dialog;
    for (const FileFilter &f : arm->fileDialog->filters())
        dialog << f.patterns + QLatin1Char('=') + f.description;
    for (const char *filter : {"*.o;*.obj=Object Files (*.o;*.obj)", "*.a=Library Files (*.a)",
                               "*.elf=Executable Files (*.elf)"})
        EXPECT_TRUE(dialog.contains(QLatin1String(filter))) << filter;
    EXPECT_EQ(arm->executablePatterns, QStringLiteral("*.elf"));

    // The name is misleading on purpose of the check below: an ELF program called typed.hex is
    // still recognised as "elf" by typeFromFileName, so the content outweighs the suffix.
    const QString elf = copyOf("typed.hex");
    EXPECT_NE(dynamic_cast<ElfDwarfFileType *>(arm->fileTypes().findFileType(Path(scratchPath("x.obj")), false)),
              nullptr);
    EXPECT_EQ(arm->fileTypes().findFileType(Path(scratchPath("x.a")), false)->name(), QStringLiteral("Library File"));
    // The type is looked up by the name typed.hex.o, for which no file exists, and then asked
    // about the content of the real file. Lookup by suffix and the content check are separate
    // steps.
    EXPECT_TRUE(arm->fileTypes().findFileType(Path(elf + ".o"), false)->matchesContent(Path(elf)));

    ElfDwarfLoadFileFactory &factory = *arm->elfLoadFileFactory();
    ASSERT_EQ(arm->loadFileFactory(), &factory);
    EXPECT_STREQ(factory.types.front().name, "elf");
    EXPECT_STREQ(factory.typeFromFileName(elf.toLocal8Bit().constData()), "elf");
    LoadFileInterface *loaded = factory.create(elf.toLocal8Bit().constData(), "elf");
    ASSERT_NE(loaded, nullptr);
    auto *file = dynamic_cast<ElfDwarfFile *>(loaded);
    ASSERT_NE(file, nullptr);
    // The factory's files carry their DWARF data, shared with the window's views of the file.
    EXPECT_FALSE(file->dwarf->compileUnits.empty());
    // The view gets the very object the factory made, which then has two uses. Releasing it
    // through the factory leaves one, and releasing the view's use empties the cache, so the two
    // releases must both happen.
    ElfDwarfFile *view = arm->acquireViewFile(Path(elf));
    EXPECT_EQ(view, file);
    factory.release(loaded);
    EXPECT_EQ(arm->files->useCount(file), 1);
    arm->releaseViewFile(view);
    EXPECT_EQ(arm->files->count(), 0);
    // Other load files are the factory's own to delete.
    const QString binary = scratchFile("raw.bin", QByteArray(16, '\1'));
    factory.release(factory.create(binary.toLocal8Bit().constData(), "bin"));

    BuildLog messages, log;
    WindowTargetHelper helper(&messages, &log, nullptr, nullptr, arm->files.get());
    TargetInterfaceHelperFunctions &target = helper;
    LoadFileInterface *download = target.openLoadFile(elf, QString());
    ASSERT_NE(download, nullptr);
    // The same program had compile units when the factory opened it. Opened through the target
    // callbacks it carries none, yet it still takes a place in the cache until closeLoadFile.
    EXPECT_TRUE(static_cast<ElfDwarfFile *>(download)->dwarf->compileUnits.empty());
    EXPECT_EQ(arm->files->count(), 1);
    target.closeLoadFile(download);
    EXPECT_EQ(arm->files->count(), 0);
    LoadFileInterface *verified = helper.openElfFile(Path(elf), 0x100, 0);
    ASSERT_NE(verified, nullptr);
    helper.releaseElfFile(verified);
    EXPECT_EQ(arm->files->count(), 0);
}

// The project's load-file type choices are the formats the window's factory reads, in its order.
TEST_F(ElfDwarfWindowTest, LoadFileTypePropertiesOfferTheWindowsFormats)
{
    openExample();
    PropertyClass *type = arm->projectSystem()->findPropertyClass(QStringLiteral("debug_additional_load_file_type"));
    ASSERT_NE(type, nullptr);
    // The first two choices are checked by position, "Detect" and then "elf", which is also the
    // first of the factory's types. The remaining formats are checked for presence alone.
    const QStringList choices = type->enumeration();
    EXPECT_EQ(choices.mid(0, 2), (QStringList{"Detect", "elf"}));
    for (const char *format : {"bin", "ihex", "hex", "srec"})
        EXPECT_TRUE(choices.contains(QLatin1String(format))) << format;
}

// A target's loader file comes from the window's cache: one parsed copy for every hand-out of the
// same file and offset, given back to the cache; files that are no ARM ELF files give none.
TEST_F(ElfDwarfWindowTest, LoaderFilesComeFromTheWindowsCacheAndGoBackToIt)
{
    const QString loader = copyOf("loader.elf");
    BuildLog messages, log;
    // Declared outside the block so it outlives the callbacks object. By the time it is looked at
    // again the file has left the cache, so the pointer may be compared but not followed.
    ElfFile *kept = nullptr;
    {
        // The inner block sets the lifetime of the callbacks object: its destruction at the
        // closing brace is what gives back the file that was not released.
        WindowTargetHelper host(&messages, &log, nullptr, nullptr, arm->files.get());
        ElfFile *first = host.loadLoaderFile(loader, 0);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isArm());
        EXPECT_EQ(host.loadLoaderFile(loader, 0), first);
        EXPECT_EQ(arm->files->count(), 1);
        // The offset is part of what identifies a cached file. Offset 0 twice gives one entry with
        // two hand-outs, and 0x20000000 adds a second entry, hence a count of 2.
        ElfFile *moved = host.loadLoaderFile(loader, 0x20000000);
        ASSERT_NE(moved, nullptr);
        EXPECT_NE(moved, first) << "another load offset is another file";
        EXPECT_EQ(arm->files->count(), 2);
        // Three ways to be refused: an ELF file for another machine, 64 bytes that are no ELF
        // file, and a path with no file. Each gives null, and the count staying at 2 shows that a
        // failed load leaves nothing behind in the cache.
        EXPECT_EQ(host.loadLoaderFile(hostProgram(), 0), nullptr);
        EXPECT_EQ(host.loadLoaderFile(scratchFile("loader.bin", QByteArray(64, '\1')), 0), nullptr);
        EXPECT_EQ(host.loadLoaderFile(scratchPath("missing.elf"), 0), nullptr);
        EXPECT_EQ(arm->files->count(), 2);

        host.releaseLoaderFile(first);
        EXPECT_EQ(arm->files->count(), 2) << "still handed out once";
        // The file was handed out twice, so this second release is the one that drops it and takes
        // the count from 2 to 1. The third has no hand-out left to match and must change nothing,
        // in particular not the entry for the other offset.
        host.releaseLoaderFile(first);
        host.releaseLoaderFile(first);
        EXPECT_EQ(arm->files->count(), 1);
        // This file lives on the stack and did not come from the cache. Releasing it must be
        // ignored, because deleting it or counting it down would corrupt memory or the cache's
        // numbers.
        ElfFile outside(false, 0, 0);
        host.releaseLoaderFile(&outside);
        EXPECT_EQ(arm->files->count(), 1);
        kept = moved;
    }
    EXPECT_NE(kept, nullptr);
    EXPECT_EQ(arm->files->count(), 0) << "what a target still held goes back with the callbacks";
}

// The two projects get different load offsets in different configurations, so the number that
// comes back shows both which project and which configuration was asked: 0x100 is ValueFormat in
// Release, 0x200 is Hello in Debug.
TEST_F(ElfDwarfWindowTest, PropertiesComeFromTheDebugSessionElseTheActiveProject)
{
    openExample();
    StandardProjectSystem &system = *arm->projectSystem();
    ProjectElement *format = system.findProject("ValueFormat");
    ProjectElement *hello = system.findProject("Hello");
    auto set = [&](ProjectElement *element, const char *name, const char *configuration, const char *value) {
        system.setElementPropertyValue(element, system.findPropertyClass(name), QString::fromLatin1(configuration),
                                       QString::fromLatin1(value));
    };
    set(format, "debug_load_file_offset", "Release", "0x100");
    set(hello, "debug_load_file_offset", "Debug", "0x200");
    set(format, "build_toolchain_directory", "Release", "$(ProjectName)/bin");
    arm->setActiveProject("ValueFormat");
    arm->setBuildConfiguration(QStringLiteral("Release"));
    // No session is set yet, so the debug project falls back to the active one. The toolchain
    // directory is also expanded on the way: $(ProjectName)/bin becomes ValueFormat/bin.
    EXPECT_EQ(arm->debugProject(), format);
    EXPECT_EQ(arm->loadOffset(), 0x100u);
    EXPECT_EQ(arm->toolchainDirectory(), QStringLiteral("ValueFormat/bin"));

    arm->setDebugSession(hello, QStringLiteral("Debug"));
    EXPECT_EQ(arm->debugSessionProject(), hello);
    EXPECT_EQ(arm->loadOffset(), 0x200u);
    // The toolchain stays the active project's, whatever is being debugged.
    EXPECT_EQ(arm->toolchainDirectory(), QStringLiteral("ValueFormat/bin"));
    // A null project ends the session, after which the configuration is again the window's build
    // configuration, Release, and not the session's Debug.
    arm->setDebugSession(nullptr, QString());
    EXPECT_EQ(arm->debugConfiguration(), QStringLiteral("Release"));
}

// Two counts are followed here: the uses of an interface, and the uses of the program file behind
// it in the cache. Holders of an interface keep it alive after the file on disk has changed, while
// closing the solution drops both kinds whoever still holds them.
TEST_F(ElfDwarfWindowTest, ObjectFileInterfacesAreSharedAndReplacedWhenTheFileChanges)
{
    const QString path = copyOf("shared.elf");
    // The suffix .o is not enough: the content is no ELF file, so there is no interface.
    EXPECT_EQ(arm->acquireObjectFileInterface(Path(scratchFile("text.o", "not elf")), false), nullptr);
    ObjectFileInterface *first = arm->acquireObjectFileInterface(Path(path), false);
    ASSERT_NE(first, nullptr);
    // The second request returns the same interface and raises its use count to 2, so two releases
    // are owed for it further down.
    EXPECT_EQ(arm->acquireObjectFileInterface(Path(path), false), first);
    EXPECT_EQ(arm->objectFileInterfaces.front().useCount, 2);
    // The ARM window gives the file its stack-usage computer and call-site finder.
    ElfDwarfFile *file = static_cast<ElfDwarfObjectFileInterface *>(first)->file;
    EXPECT_NE(file->stackComputer, nullptr);
    EXPECT_NE(file->callSiteFinder, nullptr);
    // main's call of add is listed before anyone asks for the uncalled functions.
    EXPECT_TRUE(std::any_of(file->callSites.begin(), file->callSites.end(),
                            [](const CallSite &c) { return c.callee && c.callee->name == QLatin1String("add"); }));

    // A view of the same file: the interface's last use is left to it.
    arm->files->addRef(file);
    arm->releaseViewFile(file);
    EXPECT_EQ(arm->files->useCount(file), 1);
    // The file's uses went from 1 to 2 with addRef and back to 1 with the first release. This
    // extra release leaves the count at 1, because the interface still points to the file and
    // would be left with a dangling pointer.
    arm->releaseViewFile(file);
    EXPECT_EQ(arm->files->useCount(file), 1);

    touchFile(path, 90);
    // The touched file no longer matches the interface in use, so the same path gives a new one.
    // The old one is still held at this moment, so the two cannot share an address and comparing
    // the pointers is meaningful.
    ObjectFileInterface *second = arm->acquireObjectFileInterface(Path(path), false);
    EXPECT_NE(second, first);
    // The old interface still serves its holders until they release it.
    EXPECT_EQ(first->filePath(), Path(path));
    arm->releaseObjectFileInterface(first);
    arm->releaseObjectFileInterface(first);
    // The first interface was acquired twice, so the two releases above settle it. This third one
    // finds nothing to give back and must not take the use of the newer interface, the one entry
    // that remains.
    arm->releaseObjectFileInterface(first);
    EXPECT_EQ(arm->objectFileInterfaces.size(), 1u);

    // A close refused while building or running a script keeps them; a close that happens drops
    // them with the cache.
    for (bool building : {true, false}) {
        // The two rounds block the close for one reason at a time: first a build with no script
        // running, then one running script with no build. The text of the refusal tells which of
        // them was found.
        arm->building = building;
        arm->scriptSystem()->runningScripts = building ? 0 : 1;
        QString refusal;
        // Must be arranged before closeSolution, since the refusal is a box that holds up the call
        // until it is closed. The callback reads the text while the box still exists.
        closeWhenShown([&](QWidget *shown) {
            if (auto *box = qobject_cast<CorvelMessageBox *>(shown))
                refusal = box->text();
        });
        EXPECT_FALSE(arm->closeSolution(QStringLiteral("Close")));
        EXPECT_EQ(refusal, building ? QStringLiteral("You cannot exit or close a solution while building.")
                                    : QStringLiteral("You cannot exit or close a solution while a script is running."));
        EXPECT_EQ(arm->objectFileInterfaces.size(), 1u);
        EXPECT_EQ(arm->files->count(), 1);
    }
    arm->building = false;
    arm->scriptSystem()->runningScripts = 0;
    // With both obstacles cleared the close goes through. The second interface was not released by
    // the test, so the empty list and empty cache show that closing does not wait for its holders.
    EXPECT_TRUE(arm->closeSolution(QStringLiteral("Close")));
    EXPECT_TRUE(arm->objectFileInterfaces.empty());
    EXPECT_EQ(arm->files->count(), 0);
}

// The ARM header lines: the ABI version and flags of e_flags in a fixed order, then the attributes
// of the "aeabi" vendor only.
TEST_F(ElfDwarfWindowTest, TheARMHeaderNamesTheABIFlagsAndTheAeabiAttributes)
{
    ElfDwarfFile *file = arm->openProgramFile(Path(smallProgramElf()));
    ASSERT_NE(file, nullptr);
    ElfSection *attributes = file->elf->findSection(QStringLiteral(".ARM.attributes"));
    // The section begins with a format byte and a four-byte length, so the vendor name starts at
    // byte 5. "aeabi" and its zero take bytes 5 to 10; a size above 11 means that something
    // follows the name and that the write to byte 5 below stays inside the data.
    ASSERT_TRUE(attributes && attributes->data && attributes->sh_size > 11);
    // The flags are changed in the parsed copy, not on disk. The top byte 0x05 is the ABI version,
    // 0x00800000 is BE-8 and 0x00000400 is hard float, which gives the three parts of the line
    // expected below.
    file->elf->e_flags = 0x05800400;
    QStringList lines;
    arm->writeElfHeader(file, lines);
    const int abi = lines.indexOf("e_flags ABI version 5 BE-8 Hard Float");
    ASSERT_GT(abi, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.value(abi + 1), "");
    EXPECT_EQ(lines.value(abi + 2), "section .ARM.attributes:");
    // Counting from the flags line: a blank line, the section title, at least one attribute line
    // and a closing blank line. That makes five lines, so the size must exceed abi + 4.
    EXPECT_GT(lines.size(), abi + 4) << "the attribute dump";
    EXPECT_EQ(lines.last(), "");

    // Turns the vendor name into "xeabi". The flags 0x04000200 now read as version 4 with soft
    // float, and with no attributes to print, that line is the last one, without a section title
    // or blank line after it.
    attributes->data[5] = 'x';
    file->elf->e_flags = 0x04000200;
    lines.clear();
    arm->writeElfHeader(file, lines);
    EXPECT_EQ(lines.last(), "e_flags ABI version 4 Soft Float") << "another vendor's attributes add nothing";
}

// A load file's bytes are listed in the byte order of the project they belong to.
TEST_F(ElfDwarfWindowTest, LoadFileBytesAreListedInTheProjectsByteOrder)
{
    openExample();
    StandardProjectSystem &system = *arm->projectSystem();
    ProjectElement *hello = system.findProject("Hello");
    ASSERT_NE(hello, nullptr);
    // Read as a little-endian halfword these bytes are 0xbf00, the Thumb nop. Read big-endian they
    // are 0x00bf, a shift instruction, so the word "nop" in the listing depends on the byte order
    // alone.
    const unsigned char nop[] = {0x00, 0xbf};
    // Starts with new lines and a new map on each call and passes the same bytes, so the second
    // call differs from the first just by the project's arm_endian property.
    auto listing = [&] {
        QStringList lines;
        DisassemblyLineMap map;
        arm->sectionDisassembler()->appendDisassembly(hello, QStringLiteral("Debug"), 0x1000, 2, nop, lines, map);
        return lines.join('\n');
    };
    EXPECT_TRUE(listing().contains("nop")) << listing().toStdString();
    system.setElementPropertyValue(hello, system.findPropertyClass("arm_endian"), QStringLiteral("Debug"),
                                   QStringLiteral("Big"));
    EXPECT_FALSE(listing().contains("nop")) << listing().toStdString();
}

TEST_F(ElfDwarfWindowTest, DisassemblyByMachine)
{
    ElfDwarfFile *file = arm->openProgramFile(Path(smallProgramElf()));
    ASSERT_NE(file, nullptr);
    const ElfSection *text = file->elf->findSection(QStringLiteral(".text"));
    QStringList lines;
    arm->disassembleSection(nullptr, QString(), file, text, &lines, nullptr);
    // Compiled functions return with "bx lr" or a "pop", so finding one of them shows that the
    // section was decoded as instructions and not just dumped.
    EXPECT_TRUE(lines.filter(QRegularExpression("\\bbx\\s+lr|\\bpop\\b")).size() > 0) << lines.join('\n').toStdString();
    // Without a listing there is nothing to do, whatever the machine.
    file->elf->e_machine = 62;
    EXPECT_NO_THROW(arm->disassembleSection(nullptr, QString(), file, text, nullptr, nullptr));
    const struct
    {
        uint16_t machine;
        const char *text;
    } cases[] = {{62, "x86-64 disassembly not supported."}, {243, "RISCV disassembly not supported."},
                 {8, "MIPS disassembly not supported."},    {183, "ARM64 disassembly not supported."},
                 {0x1234, ""}};
    // The text starts empty in each round and is filled from a thrown exception. The four known
    // machines must throw with their own message, while the unknown number 0x1234 passes without
    // one and leaves the text empty.
    for (const auto &c : cases) {
        file->elf->e_machine = c.machine;
        std::string shown;
        try {
            arm->disassembleSection(nullptr, QString(), file, text, &lines, nullptr);
        } catch (const HException &e) {
            shown = e.message;
        }
        EXPECT_EQ(shown, c.text) << c.machine;
    }
    file->elf->e_machine = 40;
    arm->releaseProgramFile(file);
    EXPECT_EQ(arm->files->count(), 0);
}

// A program loaded at an offset is listed at the addresses it runs at, up to its relocation limit.
TEST_F(ElfDwarfWindowTest, DisassemblyListsCodeWhereItIsLoaded)
{
    ElfDwarfFile *file = arm->openProgramFile(Path(smallProgramElf()));
    ASSERT_NE(file, nullptr);
    const ElfSection *text = file->elf->findSection(QStringLiteral(".text"));
    ASSERT_NE(text, nullptr);
    // The address as the listing prints it, in eight hex digits. A section linked at 0x8000, for
    // example, would have to appear as 20008000.
    const QString loaded = QString::asprintf("%08x", unsigned(text->sh_addr + 0x20000000));
    // Disassembles again on each call, so changes to the file's offset, its limit or the settings
    // show up in the next listing without reopening the program.
    auto listing = [&] {
        QStringList lines;
        arm->disassembleSection(nullptr, QString(), file, text, &lines, nullptr);
        return lines.join('\n');
    };
    file->elf->loadOffset = 0x20000000;
    EXPECT_TRUE(listing().contains(loaded, Qt::CaseInsensitive)) << listing().toStdString();
    // The limit is exclusive: a section that starts exactly at it is no longer moved, so the
    // shifted address disappears from the listing although the load offset is still set.
    file->elf->relocationLimit = text->sh_addr;
    EXPECT_FALSE(listing().contains(loaded, Qt::CaseInsensitive)) << listing().toStdString();
    // Both go back to 0 so that the source checks below work on the program at its linked
    // addresses.
    file->elf->loadOffset = 0;
    file->elf->relocationLimit = 0;
    // With the source setting on, the lines of the program's own source stand between the instructions.
    for (bool source : {false, true}) {
        setSetting("Environment/Debugger/Disassembly Show Source", source ? "Yes" : "No");
        EXPECT_EQ(listing().contains(QStringLiteral("--- small.c -- ")), source) << listing().toStdString();
        EXPECT_EQ(listing().contains(QStringLiteral("return x * 2;")), source);
    }
    arm->releaseProgramFile(file);
}

// The file view of a program with line tables shows each line's source above its code, as the
// "Disassembly Show Source" setting asks, and only the code when it is off.
TEST_F(ElfDwarfWindowTest, FileViewInterleavesTheProgramsSource)
{
    for (const bool source : {true, false}) {
        setSetting("Environment/Debugger/Disassembly Show Source", QLatin1String(source ? "Yes" : "No"));
        std::unique_ptr<FileDisassemblyCodeEdit> view(arm->createDisassemblyView(Path(smallProgramElf()), nullptr));
        ASSERT_NE(view, nullptr);
        const QStringList lines = view->bufferText().split(QLatin1Char('\n'));
        const int header = lines.indexOf(QRegularExpression("^--- small\\.c -- \\d+ -+$"));
        EXPECT_EQ(header >= 0, source) << lines.join('\n').toStdString();
        // The list is searched for a whole line, so the source text has to stand alone on its line
        // and without indentation.
        EXPECT_EQ(lines.contains(QStringLiteral("counter = add(counter, zeroed[1]);")), source);
        // The title is filled up with dashes to 60 characters in total, whatever number of digits
        // the line number has. With the setting off indexOf gives -1 and there is no title to
        // measure.
        if (header >= 0) {
            EXPECT_EQ(lines[header].size(), 60);
        }
    }
}

// The file view lists code for the project being edited, not for the one being debugged.
TEST_F(ElfDwarfWindowTest, FileViewListsCodeForTheActiveProjectAndConfiguration)
{
    openExample();
    StandardProjectSystem &system = *arm->projectSystem();
    arm->setActiveProject("ValueFormat");
    arm->setBuildConfiguration(QStringLiteral("Release"));
    // Session and active project differ in both project and configuration, so neither half of the
    // recorded pair could match by accident if the view asked the session.
    arm->setDebugSession(system.findProject("Hello"), QStringLiteral("Debug"));
    RecordingView view(arm.get(), Path(smallProgramElf()));
    ASSERT_TRUE(view.refresh(true)) << view.shown.join('\n').toStdString();
    EXPECT_EQ(arm->listedFor.first, system.findProject("ValueFormat"));
    EXPECT_EQ(arm->listedFor.second, QStringLiteral("Release"));
    arm->setDebugSession(nullptr, QString());
}

TEST_F(ElfDwarfWindowTest, FileViewDumpsDataSectionsAndReportsFailures)
{
    // The array holds 16 characters and the closing zero, 17 bytes, which makes one full dump row
    // and a second row with a single byte. The character 0x7f cannot be printed and has to appear
    // as a dot.
    static const QByteArray source = "const char text[17] = \"ABCDEFGHIJKLMNO\\x7f\";\n"
                                     "int main(void) { return text[3]; }\n"
                                     // One stack-size entry for an address no function holds.
                                     "__asm__(\".section .stack_sizes,\\\"\\\",%progbits\\n.4byte 0x400\\n"
                                     ".uleb128 24\\n.previous\");\n";
    // Placing .rodata at 0x20000 gives the dump a known start address, which the line map is
    // compared with further down.
    const QString path = buildArmProgram("view", source, {"-O0", "-Wl,--section-start=.rodata=0x20000"});
    ASSERT_FALSE(path.isEmpty());
    for (bool header : {false, true}) {
        setSetting("ElfDwarf/Environment/Show ELF Header", header ? "Yes" : "No");
        RecordingView view(arm.get(), Path(path));
        ASSERT_TRUE(view.refresh(true)) << view.shown.join('\n').toStdString();
        const QStringList lines = view.bufferText().split(QLatin1Char('\n'));
        // Without the header a section title is the very first line; with it, the header's own
        // lines come before the first section.
        EXPECT_EQ(lines.first().startsWith(QStringLiteral("section ")), !header);
        EXPECT_TRUE(lines.contains(QStringLiteral("section .text")));
        const int rodata = lines.indexOf(QStringLiteral("section .rodata"));
        ASSERT_GE(rodata, 0);
        EXPECT_EQ(lines.value(rodata + 1),
                  QStringLiteral(" 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 7F  ABCDEFGHIJKLMNO."));
        // Each byte takes three columns, so a full row is 48 wide. One byte uses 3 and the 15
        // absent ones leave 45 spaces; after the two-space gap the character column is filled up
        // in the same way with 15 spaces.
        EXPECT_EQ(lines.value(rodata + 2),
                  QStringLiteral(" 00") + QString(45, QLatin1Char(' ')) + QStringLiteral("  .") + QString(15, ' '));
        // A .bss section has no bytes in the file, so there is nothing to dump and not even a
        // title is written.
        EXPECT_FALSE(lines.contains(QStringLiteral("section .bss")));
        // The header shows the file's own stack-size table.
        const int stack = lines.indexOf(QStringLiteral("Stack Sizes:"));
        EXPECT_EQ(stack >= 0, header);
        if (header) {
            // The size 24 is decimal. No function covers address 0x400, so the entry is named by
            // that address in hex, "index 400".
            EXPECT_EQ(lines.mid(stack + 1, 2),
                      QStringList({"      Size    Functions", "        24    index 400 "}));
        }
        uint64_t address = 0;
        int bytes = 0;
        ASSERT_NE(view.map(), nullptr);
        // The map counts lines from 1 while indexOf counts from 0. The first dump row is at index
        // rodata + 1, so its line number is rodata + 2, and its address is the start of the
        // section.
        EXPECT_TRUE(view.map()->lookupLine(rodata + 2, &address, &bytes));
        EXPECT_EQ(address, 0x20000u);
        // The view is still open here, yet the cache is empty: a filled view keeps its text and
        // map and gives the program file back.
        EXPECT_EQ(arm->files->count(), 0);
    }
    setSetting("ElfDwarf/Environment/Show ELF Header", "No");

    // The window's view of the program shows the same text.
    std::unique_ptr<FileDisassemblyCodeEdit> shown(arm->createDisassemblyView(Path(path), nullptr));
    // The caller owns the view that createDisassemblyView returns, unlike the one opened through
    // the file type below, which is found in the window's list of editors.
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->bufferText().contains(QStringLiteral("section .rodata")));
    EXPECT_EQ(arm->files->count(), 0);

    // Opening the program shows that view in an editor window, once.
    const Path program(path);
    FileType *type = arm->fileTypes().findFileType(Path(scratchPath("any.elf")), false);
    auto *opened = static_cast<FileDisassemblyCodeEdit *>(type->disassemble(program, nullptr));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(arm->codeEdits().contains(opened));
    EXPECT_EQ(opened->bufferText(), shown->bufferText());
    // A second request for the same program returns the editor already open, so the pointer is the
    // same and no duplicate appears.
    EXPECT_EQ(type->disassemble(program, nullptr), opened);

    // A host program's code has no disassembler here: the fill fails and says why.
    RecordingView host(arm.get(), Path(hostProgram()));
    EXPECT_FALSE(host.refresh(true));
    EXPECT_EQ(host.shown, (QStringList{"2", "Error disassembling", "x86-64 disassembly not supported."}));
    // The failure came as an exception in the middle of the fill, and the program file was given
    // back all the same.
    EXPECT_EQ(arm->files->count(), 0);
    RecordingView missing(arm.get(), Path(scratchPath("missing.elf")));
    // With false the failure is told by the return value alone and no error is shown, whereas the
    // refresh with true above reported its reason.
    EXPECT_FALSE(missing.refresh(false));
    EXPECT_TRUE(missing.shown.isEmpty());

    // A failed fill keeps the text and the line map that belongs to it.
    const QString gone = copyOf("gone.elf");
    RecordingView kept(arm.get(), Path(gone));
    ASSERT_TRUE(kept.refresh(false));
    const QString text = kept.bufferText();
    const DisassemblyLineMap *map = kept.map();
    ASSERT_NE(map, nullptr);
    QFile::remove(gone);
    EXPECT_FALSE(kept.refresh(false));
    EXPECT_EQ(kept.bufferText(), text);
    // The map has to be the same object, not just an equal one. A failed fill that replaced it
    // would leave the kept text with addresses that do not belong to its lines.
    EXPECT_EQ(kept.map(), map);
}

TEST_F(ElfDwarfWindowTest, DisassemblingALoadFileListsItsSectionsInAViewOfItsOwn)
{
    openExample();
    arm->setActiveProject("Hello");
    StandardProjectSystem &system = *arm->projectSystem();
    const auto setLoadAddress = [&](const char *value) {
        system.setElementPropertyValue(system.findProject("Hello"), system.findPropertyClass("external_load_address"),
                                       "Common", value);
    };
    // Thumb code for the example's Cortex-M3: "movs r0, #5" and a branch to itself.
    writeTestFile(work, "image.bin", QByteArray("\x05\x20\xfe\xe7", 4));
    // One record with 4 bytes for address 0x0010, holding the same code as image.bin, and then the
    // end record. The bytes before the checksum add up to 0x21E, and the two's complement of 0x1E
    // is the closing E2.
    writeTestFile(work, "image.hex", ":040010000520FEE7E2\n:00000001FF\n");
    writeTestFile(work, "bad.hex", ":zz\n");
    FileType *type = arm->fileTypes().findFileType(Path(work.filePath("image.bin")), false);
    ASSERT_NE(type, nullptr);

    // A raw binary carries no address of its own, so the property has to be set before the view is
    // opened and filled.
    setLoadAddress("0x08000000");
    XMLElement openedFrom("file");
    auto *binary = dynamic_cast<LoadFileDisassemblyCodeEdit *>(
        static_cast<FileDisassemblyCodeEdit *>(type->disassemble(Path(work.filePath("image.bin")), &openedFrom)));
    ASSERT_NE(binary, nullptr);
    EXPECT_TRUE(arm->codeEdits().contains(binary));
    EXPECT_EQ(binary->loadFileType(), "bin");
    EXPECT_EQ(binary->openArgument(), &openedFrom) << "kept, not used";
    // lineAddress counts lines from 0. The first instruction is two bytes long, so the next line
    // is at 0x08000002.
    EXPECT_EQ(binary->lineAddress(0), 0x08000000) << binary->bufferText().toStdString();
    EXPECT_EQ(binary->lineAddress(1), 0x08000002);
    EXPECT_TRUE(binary->bufferText().contains("movs")) << binary->bufferText().toStdString();
    EXPECT_EQ(type->disassemble(Path(work.filePath("image.bin")), nullptr), binary) << "one view per file";

    // Another format keeps its own addresses.
    FileType *hexType = arm->fileTypes().findFileType(Path(work.filePath("image.hex")), false);
    auto *hex = dynamic_cast<LoadFileDisassemblyCodeEdit *>(
        static_cast<FileDisassemblyCodeEdit *>(hexType->disassemble(Path(work.filePath("image.hex")), nullptr)));
    ASSERT_NE(hex, nullptr);
    // The address comes from the hex record. The project's load address is still 0x08000000 at
    // this point and must not be added.
    EXPECT_EQ(hex->lineAddress(0), 0x10);

    // A file that cannot be read says so and leaves an empty view.
    QString shown;
    // Set up before the file is opened, because the failure box would otherwise block the call.
    // The step notes the title and heading and then rejects the box; the count of steps done shows
    // that the box really came up.
    ModalSteps steps({[&](QWidget *box) {
        shown = box->windowTitle() + "|" + qobject_cast<CorvelMessageBox *>(box)->headerLabel()->text();
        static_cast<QDialog *>(box)->reject();
    }});
    auto *bad = dynamic_cast<LoadFileDisassemblyCodeEdit *>(
        static_cast<FileDisassemblyCodeEdit *>(hexType->disassemble(Path(work.filePath("bad.hex")), nullptr)));
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(steps.done, 1);
    EXPECT_TRUE(shown.startsWith("Disassembly failure|Disassembler returned status: ")) << shown.toStdString();
    EXPECT_TRUE(bad->bufferText().isEmpty());
    // A line without code has the address -1, which sets it apart from code that really is at
    // address 0.
    EXPECT_EQ(bad->lineAddress(0), -1);

    // Without a load address the image starts at 0.
    setLoadAddress("");
    // Built directly and not through the file type, which would return the view already open for
    // image.bin, still filled from the old load address.
    LoadFileDisassemblyCodeEdit again(work.filePath("image.bin"), "bin", nullptr, "Debug",
                                      {arm->loadFileFactory(), arm->sectionDisassembler(), &system,
                                       system.findProject("Hello"), nullptr});
    ASSERT_TRUE(again.load(true));
    EXPECT_EQ(again.lineAddress(0), 0);
}

// A load-file type lists a file in its own format, whatever the file is called.
TEST_F(ElfDwarfWindowTest, ALoadFileTypeDisassemblesAFileInItsOwnFormatWhateverItsName)
{
    openExample();
    arm->setActiveProject("Hello");
    writeTestFile(work, "firmware.img", QByteArray("\x05\x20\xfe\xe7", 4));
    // The type is found by the name any.bin, which need not exist, and is then given firmware.img.
    // The listing must use the type's own format, as the suffix .img plays no part.
    FileType *binary = arm->fileTypes().findFileType(Path(work.filePath("any.bin")), false);
    ASSERT_NE(binary, nullptr);
    auto *view = dynamic_cast<LoadFileDisassemblyCodeEdit *>(
        static_cast<FileDisassemblyCodeEdit *>(binary->disassemble(Path(work.filePath("firmware.img")), nullptr)));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->loadFileType(), "bin");
    EXPECT_TRUE(view->bufferText().contains("movs")) << view->bufferText().toStdString();
    EXPECT_TRUE(arm->codeEdits().contains(view));
}

TEST_F(ElfDwarfWindowTest, TheObjdumpSettingRunsTheProjectsToolchainObjdump)
{
    const QString objdump = QStandardPaths::findExecutable(QStringLiteral("arm-none-eabi-objdump"));
    ASSERT_FALSE(objdump.isEmpty());
    const QString path = buildArmProgram("dumped", "int twice(int v)\n{\n    return v * 2;\n}\n"
                                                   "int main(void) { return twice(3); }\n",
                                         {"-g", "-O1"});
    ASSERT_FALSE(path.isEmpty());
    openExample();
    StandardProjectSystem &system = *arm->projectSystem();
    ProjectElement *format = system.findProject("ValueFormat");
    // Sets a property of ValueFormat in its Debug configuration, which is made the active pair
    // below, so each later change applies to the next view that is created.
    auto set = [&](const char *name, const QString &value) {
        system.setElementPropertyValue(format, system.findPropertyClass(name), QStringLiteral("Debug"), value);
    };
    set("build_toolchain_directory", QFileInfo(objdump).absolutePath());
    set("gcc_prefix", QStringLiteral("arm-none-eabi-"));
    arm->setActiveProject("ValueFormat");
    arm->setBuildConfiguration(QStringLiteral("Debug"));
    setSetting("ElfDwarf/Environment/Use Objdump For Disassembly", "Yes");

    for (bool source : {false, true}) {
        setSetting("Environment/Debugger/Disassembly Show Source", source ? "Yes" : "No");
        std::unique_ptr<FileDisassemblyCodeEdit> view(arm->createDisassemblyView(Path(path), nullptr));
        auto *dump = dynamic_cast<ObjdumpDisassemblyCodeEdit *>(view.get());
        ASSERT_NE(dump, nullptr);
        // The program is the toolchain directory, the prefix and "objdump" put together, so it
        // must equal the full path that was found on the search path at the start.
        EXPECT_EQ(dump->objdumpProgram, QFileInfo(objdump).absoluteFilePath());
        EXPECT_EQ(dump->interleaveSource, source);
        const QStringList lines = dump->bufferText().split(QLatin1Char('\n'));
        // objdump prints source lines with their indentation, so the four spaces belong to the
        // expected line.
        EXPECT_EQ(lines.contains(QStringLiteral("    return v * 2;")), source);
        ASSERT_NE(dump->map(), nullptr);
        EXPECT_FALSE(dump->map()->isEmpty());
    }

    // Without a toolchain directory the prefixed name is found on the search path.
    set("build_toolchain_directory", QString());
    std::unique_ptr<FileDisassemblyCodeEdit> view(arm->createDisassemblyView(Path(path), nullptr));
    auto *dump = dynamic_cast<ObjdumpDisassemblyCodeEdit *>(view.get());
    ASSERT_NE(dump, nullptr);
    EXPECT_EQ(dump->objdumpProgram, QStringLiteral("arm-none-eabi-objdump"));
    EXPECT_NE(dump->map(), nullptr);

    // A missing objdump still gives the view, with its one error line.
    set("gcc_prefix", QStringLiteral("no-such-"));
    // The prefix now gives a program name that does not exist. The old view is destroyed by this
    // reset, so the pointer taken from it above must not be used any more.
    view.reset(arm->createDisassemblyView(Path(path), nullptr));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->bufferText(), QStringLiteral("error: cannot start 'no-such-objdump'"));
    setSetting("ElfDwarf/Environment/Use Objdump For Disassembly", "No");
}

// In the script, typeof gives "undefined" for an unknown name instead of raising an error, so the
// expected "object object" shows that both names are defined where IDE scripts run.
TEST_F(ElfDwarfWindowTest, ScriptsTheIDERunsFindTheElfFileClass)
{
    // Without a connected target an error goes nowhere.
    arm->reportTargetError(QStringLiteral("lost"));

    // A script the IDE runs finds the window's objects and the ELF file class.
    EXPECT_EQ(arm->scriptSystem()->runScriptForResults(QStringLiteral("typeof Corvel + ' ' + typeof ElfFile"), false,
                                                       QStringLiteral("test.js"), QString(), QString()),
              QStringList{QStringLiteral("object object")});
}

} // namespace

// Opening an executable must register its listing under the program's path. If findCodeEdit could
// not find it there, the second openFile would have no way to return the same editor.
TEST_F(ElfDwarfWindowTest, AnExecutableOpensAsAListingThatTheWindowFindsAgain)
{
    const Path program(copyOf("listed.elf"));
    Edit *opened = arm->openFile(program);
    auto *listing = dynamic_cast<ElfDisassemblyCodeEdit *>(opened);
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(arm->findCodeEdit(program, 2), listing);
    EXPECT_EQ(arm->openFile(program), opened) << "opened again, the listing is focused rather than made anew";
}

TEST_F(ElfDwarfWindowTest, AnAddressOutsideASessionIsShownInTheActiveProgramsListing)
{
    openExample();
    arm->setActiveProject("Hello");
    // The path is worked out from the project's settings and the current configuration. The
    // example has not been built, so neither the file nor its folder need exist yet.
    const Path program = arm->executablePath(arm->projectSystem()->findProject("Hello"), arm->buildConfiguration());
    ASSERT_FALSE(program.isEmpty());
    // QFile::copy does not create folders, so the output folder comes first. The small program
    // then takes the place of the project's build result.
    QDir().mkpath(QFileInfo(program.toString()).path());
    ASSERT_TRUE(QFile::copy(smallProgramElf(), program.toString()));
    // Makes sure no listing is open beforehand, so the one found after locateDisassembly was
    // opened by that call.
    ASSERT_EQ(arm->findCodeEdit(program, 2), nullptr);
    arm->locateDisassembly(0);
    auto *listing = dynamic_cast<FileDisassemblyCodeEdit *>(arm->findCodeEdit(program, 2));
    ASSERT_NE(listing, nullptr);
    arm->locateDisassembly(0);
    EXPECT_EQ(arm->findCodeEdit(program, 2), listing) << "asked again, the open listing serves";
}
