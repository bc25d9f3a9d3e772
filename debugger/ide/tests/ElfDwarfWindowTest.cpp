/*
 * Exercises the window, its load-file factory and the file view against real ELF programs built by
 * the test helpers. Most checks follow the use counts of the file cache: files are opened through
 * one route, shared through another and released, and the count has to end at 0. Small subclasses
 * stand in for the parts the window leaves open, such as the decision to close, the message box
 * and the ARM listing. The last test covers the XML outline items, which need no window.
 */
#include "ARMProjectSystem.h"
#include "DebuggerTestPrograms.h"
#include "DwarfFile.h"
#include "ElfDisassemblyCodeEdit.h"
#include "ElfDwarfCorvelProjectTargetInterfaceHelperFunctions.h"
#include "ElfDwarfFile.h"
#include "ElfDwarfFiles.h"
#include "ElfDwarfFileType.h"
#include "ElfDwarfHalvaneWindow.h"
#include "ElfDwarfLoadFileFactory.h"
#include "ElfDwarfObjectFileInterface.h"
#include "ElfFile.h"
#include "SystemMacros.h"
#include "XMLOutlineListViewItem.h"
#include "settings/FileType.h"
#include "settings/FileTypes.h"
#include "base/core/HException.h"
#include "base/loadfile/BinaryLoadFile.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The extension lists fix the filter texts the first test expects; only the header option varies.
ElfDwarfWindowSettings someSettings(bool header = false)
{
    ElfDwarfWindowSettings s;
    s.objectExtensions = QStringList{"o", "obj"};
    s.archiveExtensions = QStringList{"a"};
    s.executableExtensions = QStringList{"elf"};
    s.showElfHeader = header;
    return s;
}

// A window whose base refuses to close the solution on request.
class TestWindow : public ElfDwarfHalvaneWindow
{
public:
    using ElfDwarfHalvaneWindow::ElfDwarfHalvaneWindow;
    bool baseCloseSolution() override { return closable; }
    bool closable = true;
};

// A view that records what it would show in its message box.
class RecordingView : public ElfDisassemblyCodeEdit
{
public:
    using ElfDisassemblyCodeEdit::ElfDisassemblyCodeEdit;
    // Adds two entries per error, text then detail, so a single failure shows as a list of two.
    void showError(const QString &text, const QString &detail) override { shown << text << detail; }
    QStringList shown;
};

QString copyOf(const QString &name)
{
    const QString path = scratchPath(name);
    // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
    QFile::remove(path);
    QFile::copy(buildArmProgram("window", smallProgram(), {"-g", "-O0"}), path);
    return path;
}

QString hostProgram()
{
    // The static initializer runs the compiler once per process; later calls return the same path.
    static const QString path = [] {
        const QString out = scratchPath("host64.elf");
        runTool("gcc", {scratchFile("host64.c", "int main(void) { return 0; }\n"), "-o", out});
        return out;
    }();
    return path;
}

} // namespace

TEST(ElfDwarfWindowTest, FileTypesFiltersAndTheLoadFileFactory)
{
    QStringList filters;
    FileTypes types(nullptr);
    TestWindow window(someSettings(), &types, &filters);
    // Object, library, executable: the order of the groups in the constructor.
    EXPECT_EQ(filters, (QStringList{"Object Files|*.o;*.obj", "Library Files|*.a", "Executable Files|*.elf"}));
    EXPECT_EQ(window.executablePatterns, QStringLiteral("*.elf"));
    // Named .hex on purpose: the checks below succeed only if ELF is recognised by content, not by
    // extension.
    const QString elf = copyOf("typed.hex");
    EXPECT_NE(dynamic_cast<ElfDwarfFileType *>(types.findFileType(Path(scratchPath("x.obj")), false)), nullptr);
    // The name ending in .o selects the object file type, which is then asked about the real file.
    EXPECT_TRUE(types.findFileType(Path(elf + ".o"), false)->recognises(Path(elf)));

    ElfDwarfLoadFileFactory &factory = *window.loadFileFactory;
    // The ELF row stands at the front of the table, before those of the base class.
    EXPECT_STREQ(factory.types.front().name, "elf");
    EXPECT_STREQ(factory.typeFromFileName(elf.toLocal8Bit().constData()), "elf");
    LoadFileInterface *loaded = factory.create(elf.toLocal8Bit().constData(), "elf");
    ASSERT_NE(loaded, nullptr);
    auto *file = dynamic_cast<ElfDwarfFile *>(loaded);
    ASSERT_NE(file, nullptr);
    // A download reads no DWARF; the first holder that needs it reads it into the shared file.
    EXPECT_TRUE(file->dwarf->compileUnits.empty());
    ElfDwarfFile *view = window.acquireViewFile(Path(elf));
    // The same object, since both routes go through the window's cache.
    EXPECT_EQ(view, file);
    EXPECT_FALSE(file->dwarf->compileUnits.empty());
    factory.release(loaded);
    // The factory's use is gone and the view's remains.
    EXPECT_EQ(window.files->useCount(file), 1);
    window.releaseViewFile(view);
    EXPECT_EQ(window.files->count(), 0);
    // Other load files are the factory's own to delete.
    const QString binary = scratchFile("raw.bin", QByteArray(16, '\1'));
    // The type "bin" is not "elf", so creation and release both fall through to the base factory.
    factory.release(factory.create(binary.toLocal8Bit().constData(), "bin"));

    // Works on the window's cache directly, so its opens and releases show in the window's count.
    ElfDwarfCorvelProjectTargetInterfaceHelperFunctions target(window.files.get());
    // The cache is empty at this point, so the file is opened afresh and not shared with an
    // earlier holder.
    LoadFileInterface *download = target.openElfFile(Path(elf), 0, 0);
    ASSERT_NE(download, nullptr);
    EXPECT_TRUE(static_cast<ElfDwarfFile *>(download)->dwarf->compileUnits.empty());
    target.releaseLoadFile(download);
    EXPECT_EQ(window.files->count(), 0);
}

TEST(ElfDwarfWindowTest, PropertiesComeFromTheDebugSessionElseTheActiveProject)
{
    QTemporaryDir directory;
    SystemMacros macros;
    ARMProjectSystem system(macros, QString(), QStringList(), false, false, nullptr, QString(), QString());
    system.newSolution(directory.path(), QStringLiteral("S"), 0);
    // Both projects live in the same solution, so only the window's own fields decide which of
    // them is asked.
    auto project = [&](const char *name) {
        return system.createProject(system.solution, QString::fromLatin1(name), directory.path(),
                                    QStringLiteral("Executable"));
    };
    ProjectElement *active = project("Active");
    ProjectElement *debugged = project("Debugged");
    // Values are set per configuration. The active project has its offset only in Release and the
    // debugged one only in Debug, so a mix of project and configuration would not give the
    // expected numbers.
    auto set = [&](ProjectElement *element, const char *name, const char *configuration, const char *value) {
        system.setElementPropertyValue(element, system.findPropertyClass(name), QString::fromLatin1(configuration),
                                       QString::fromLatin1(value));
    };
    set(active, "debug_load_file_offset", "Release", "0x100");
    set(debugged, "debug_load_file_offset", "Debug", "0x200");
    set(active, "build_toolchain_directory", "Release", "$(ProjectName)/bin");

    TestWindow window(someSettings(), nullptr, nullptr);
    window.system = &system;
    window.activeProject = active;
    window.activeConfiguration = QStringLiteral("Release");
    EXPECT_EQ(window.loadOffset(), 0x100u);
    // $(ProjectName) expands to the name of the project that is asked, which shows that it is the
    // active one.
    EXPECT_EQ(window.toolchainDirectory(), QStringLiteral("Active/bin"));

    window.debugSessionProject = debugged;
    window.debugSessionConfiguration = QStringLiteral("Debug");
    // Project and configuration have to switch together to reach 0x200.
    EXPECT_EQ(window.loadOffset(), 0x200u);
    // The toolchain stays the active project's, whatever is being debugged.
    EXPECT_EQ(window.toolchainDirectory(), QStringLiteral("Active/bin"));
}

TEST(ElfDwarfWindowTest, ObjectFileInterfacesAreSharedAndReplacedWhenTheFileChanges)
{
    TestWindow window(someSettings(), nullptr, nullptr);
    const QString path = copyOf("shared.elf");
    // The extension .o does not help a file whose content is not ELF.
    EXPECT_EQ(window.objectFileInterface(Path(scratchFile("text.o", "not elf")), false), nullptr);
    ObjectFileInterface *first = window.objectFileInterface(Path(path), false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(window.objectFileInterface(Path(path), false), first);
    // Two holders of one entry; the file itself has a single use at this point.
    EXPECT_EQ(window.objectFileInterfaces.front().useCount, 2);

    // A view of the same file: the interface's last use is left to it.
    ElfDwarfFile *file = static_cast<ElfDwarfObjectFileInterface *>(first)->file;
    // Plays the part of a view, raising the file's count to 2.
    window.files->addRef(file);
    window.releaseViewFile(file);
    EXPECT_EQ(window.files->useCount(file), 1);
    // One release too many: the last use belongs to the interface, so the count stays at 1.
    window.releaseViewFile(file);
    EXPECT_EQ(window.files->useCount(file), 1);

    // The changed file no longer counts as current, so the next request gets a new entry beside
    // the old one.
    touchFile(path, 90);
    ObjectFileInterface *second = window.objectFileInterface(Path(path), false);
    EXPECT_NE(second, first);
    // The old interface still serves its holders until they release it.
    EXPECT_EQ(first->filePath(), Path(path));
    window.releaseObjectFileInterface(first);
    window.releaseObjectFileInterface(first);
    // The first interface had two holders and is gone after two releases. The third call only
    // compares the pointer with the list and finds nothing, so the second interface remains.
    window.releaseObjectFileInterface(first);
    EXPECT_EQ(window.objectFileInterfaces.size(), 1u);

    // Refusal is tried first, since it has to leave the entry for the successful close that
    // follows.
    window.closable = false;
    EXPECT_FALSE(window.closeSolution());
    EXPECT_EQ(window.objectFileInterfaces.size(), 1u);
    window.closable = true;
    EXPECT_TRUE(window.closeSolution());
    EXPECT_TRUE(window.objectFileInterfaces.empty());
    // Closing gave back the file although the second interface was never released by its holder.
    EXPECT_EQ(window.files->count(), 0);
}

TEST(ElfDwarfWindowTest, MachinesWithoutADisassembler)
{
    TestWindow window(someSettings(), nullptr, nullptr);
    // One real file serves all cases, because the window looks only at the machine number, which
    // the loop overwrites.
    ElfDwarfFile *file = window.openProgramFile(Path(hostProgram()));
    ASSERT_NE(file, nullptr);
    QStringList lines;
    const struct
    {
        uint16_t machine;
        const char *text;
    } cases[] = {{62, "x86-64 disassembly not supported."}, {243, "RISCV disassembly not supported."},
                 {40, "ARM disassembly not supported."},    {8, "MIPS disassembly not supported."},
                 {183, "ARM64 disassembly not supported."}, {0x1234, ""}};
    // The text starts empty in each round, so the unlisted machine 0x1234 passes only if nothing
    // is thrown.
    for (const auto &c : cases) {
        file->elf->e_machine = c.machine;
        std::string text;
        try {
            window.disassemble(file, file->elf->findSection(QStringLiteral(".text")), &lines, nullptr);
        } catch (const HException &e) {
            text = e.message;
        }
        EXPECT_EQ(text, c.text) << c.machine;
    }
    window.releaseProgramFile(file);
    EXPECT_EQ(window.files->count(), 0);
}

TEST(ElfDwarfWindowTest, FileViewDumpsDataSectionsAndReportsFailures)
{
    // 15 letters, the byte 7F and the terminating zero make 17 bytes: one full row of 16 and a
    // second row with a single byte.
    static const QByteArray source = "const char text[17] = \"ABCDEFGHIJKLMNO\\x7f\";\n"
                                     "int main(void) { return text[3]; }\n";
    const QString path = buildArmProgram("view", source, {"-O0", "-Wl,--section-start=.rodata=0x20000"});
    ASSERT_FALSE(path.isEmpty());
    TestWindow window(someSettings(), nullptr, nullptr);
    RecordingView view(&window, Path(path));
    // The ARM listing belongs to the ARM window; here a code section fails the fill.
    EXPECT_FALSE(view.refresh(true));
    EXPECT_EQ(view.shown, (QStringList{"Error disassembling", "ARM disassembly not supported."}));
    // The failed fill still has to give its file back.
    EXPECT_EQ(window.files->count(), 0);

    QStringList lines;
    DisassemblyLineMap map;
    // A file of the test's own, opened outside the window's cache, so the count there is
    // unaffected.
    ElfDwarfFile file{Path(path)};
    file.open(false, 0, false, false, false, 0);
    ElfDisassemblyCodeEdit::hexDump(file.elf->findSection(QStringLiteral(".rodata")), lines, map);
    ASSERT_EQ(lines.size(), 2);
    // 7F is not printable and shows as a dot in the text column.
    EXPECT_EQ(lines[0], QStringLiteral(" 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 7F  ABCDEFGHIJKLMNO."));
    // The second row is padded to full width: 15 missing bytes at 3 characters each make 45
    // blanks, and the text column gets 15 more.
    EXPECT_EQ(lines[1], QStringLiteral(" 00") + QString(45, QLatin1Char(' ')) + QStringLiteral("  .")
                            + QString(15, QLatin1Char(' ')));

    RecordingView missing(&window, Path(scratchPath("missing.elf")));
    // A missing file fails quietly, without a message, unlike the disassembly error above.
    EXPECT_FALSE(missing.refresh(false));
    EXPECT_TRUE(missing.shown.isEmpty());
}

TEST(ElfDwarfWindowTest, FileViewOfAProgramWithAListing)
{
    // An ARM window that lists code sections with one line per word.
    class ListingWindow : public TestWindow
    {
    public:
        using TestWindow::TestWindow;
        void disassembleARM(ElfDwarfFile *, const ElfSection *section, QStringList &lines,
                            DisassemblyLineMap *map) override
        {
            lines << QStringLiteral("code of ") + section->name();
            // Taken after the append, so the size is the new line's number counted from 1. The map
            // is used unchecked, so this override needs a caller that passes one.
            map->addLine(lines.size(), uint32_t(section->sh_addr), 4);
        }
    };
    const QString path = buildArmProgram("listed", smallProgram(), {"-O0"});
    for (bool header : {false, true}) {
        ListingWindow window(someSettings(header), nullptr, nullptr);
        RecordingView view(&window, Path(path));
        ASSERT_TRUE(view.refresh(true));
        // With the header option on, other lines come before the first section.
        EXPECT_EQ(view.textLines.first().startsWith(QStringLiteral("section ")), !header);
        EXPECT_TRUE(view.textLines.contains(QStringLiteral("code of .text")));
        EXPECT_TRUE(view.textLines.contains(QStringLiteral("section .data")));
        // .bss occupies no bytes in the file, and the view leaves it out.
        EXPECT_FALSE(view.textLines.contains(QStringLiteral("section .bss")));
        EXPECT_EQ(window.files->count(), 0);
    }
}

TEST(ElfDwarfWindowTest, XmlOutlineItemsLocateALine)
{
    XMLOutlineListViewItem items[] = {{"a", 2}, {"b", 5}, {"c", 5}, {"d", -1}, {"e", 9}};
    XMLOutlineListViewItem *before = nullptr, *at = nullptr;
    for (XMLOutlineListViewItem &item : items)
        item.locate(5, before, at);
    EXPECT_EQ(before, &items[0]);
    EXPECT_EQ(at, &items[1]);
}
