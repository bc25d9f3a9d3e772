// The ARM IDE's project explorer: the context-menu part of a project (loader entries over the
// connected target, loader configurations, memory layout files) and the commands it starts.
#include <mainwindow/tests/window/ARMWindowFixture.h>
#include <mainwindow/tests/window/MessageBoxAnswer.h>

#include <arm/HalvaneProjectWindow.h>
#include <targets/ProgramAction.h>
#include <projectexplorer/ProjectElementItem.h>
#include <tools/VerifyDiffDialog.h>
#include <gui/textlog/TextView.h>
#include <editor/documents/Edit.h>
#include <gui/textlog/tests/TextLogTexts.h>


#include <gui/actions/GUIBuilder.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <base/core/SizeTexts.h>
#include <base/loadfile/MemorySegmentList.h>
#include <base/loadfile/LoadFileSections.h>
#include <base/loadfile/StandardLoadFileSection.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <target/core/TargetInterface.h>
#include <target/core/TargetInterfaceFactory.h>
#include <target/memory/TargetMemoryInterface.h>

#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QAbstractButton>
#include <QTest>
#include <QWidgetAction>

#include <ModalSteps.h>
#include <QtPrinters.h>

namespace {

const char kSolution[] = R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Board" target="8" version="2">
  <configuration Name="Debug"/>
  <project Name="Lib">
    <configuration Name="Common" project_directory="lib" project_type="Library"/>
  </project>
  <project Name="Ext">
    <configuration Name="Common" project_directory="ext" project_type="Externally Built Executable"
      external_build_file_name="$(ProjectDir)/ext.bin" external_load_address="0x1000"/>
  </project>
  <project Name="Raw">
    <configuration Name="Common" project_directory="raw" project_type="Externally Built Executable"
      external_build_file_name="$(ProjectDir)/raw.bin"/>
  </project>
  <project Name="App">
    <configuration Name="Common" project_directory="app" project_type="Executable"
      link_use_linker_script_file="Yes" link_linker_script_file="$(ProjectDir)/app.ld"
      linker_memory_map_file="$(ProjectDir)/memory.xml" linker_map_file="Yes"/>
  </project>
  <project Name="Far">
    <configuration Name="Common" project_directory="far" project_type="Executable"
      link_use_linker_script_file="Yes" link_linker_script_file="$(ProjectDir)/../vendor/board.ld"
      linker_map_file="No"/>
  </project>
</solution>
)";

// A memory whose capabilities the test chooses; it records its transfers as "what address count".
class ChosenMemory : public TargetMemoryInterface
{
public:
    explicit ChosenMemory(bool able) : TargetMemoryInterface(0, 4, able), able(able) {}
    void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) override
    {
        record("write", address, count);
        for (uint32_t i = 0; i < count; ++i)
            if (address + i != stuck)
                bytes[address + i] = data[i];
    }
    bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) override
    {
        for (uint32_t i = 0; i < count; ++i)
            buffer[i] = bytes.count(address + i) ? bytes[address + i] : 0xff;
        return true;
    }
    void programBytes(uint64_t address, uint32_t count, const unsigned char *data, bool) override
    {
        pokeBytes(address, count, data);
    }
    bool verify(uint64_t address, uint32_t count, const unsigned char *expected) override
    {
        record("verify", address, count);
        return TargetMemoryInterface::verify(address, count, expected);
    }
    void erase(uint64_t address, uint32_t count, uint64_t *, uint32_t *) override { record("erase", address, count); }
    void lock(uint64_t address, uint32_t count) override { record("lock", address, count); }
    void unlock(uint64_t address, uint32_t count) override { record("unlock", address, count); }
    MemorySegmentList &memorySegments() override { return segments; }
    bool canErase() override { return able; }
    bool canLock() override { return able; }
    bool canUnlock() override { return able; }

    void record(const char *what, uint64_t address, uint32_t count)
    {
        calls << QStringLiteral("%1 %2 %3").arg(what).arg(address, 0, 16).arg(count);
    }

    bool able;
    // A byte that keeps its value whatever is written.
    uint64_t stuck = ~uint64_t(0);
    MemorySegmentList segments;
    std::map<uint64_t, unsigned char> bytes;
    QStringList calls;
};

// A target with two loaders: "Flash" can do everything, "RAM" only programs and verifies.
class TwoLoaderTarget : public TargetInterface
{
public:
    explicit TwoLoaderTarget(TargetInterfaceHelperFunctions *helper) : TargetInterface(0, QStringLiteral("Stub"), helper)
    {
    }
    void connect(const QString &, bool) override { open = true; }
    void disconnect() override { open = false; }
    bool connected() override { return open; }
    bool isStopped() override { return true; }
    QStringList applicableLoaders() override { return loaders; }
    void selectLoader(const QString &name) override
    {
        current = name;
        selected << name;
    }
    // As a probe's: the chosen loader brings its own memory; the target's own stays the flash.
    TargetMemoryInterface *memoryInterface() override { return &flash; }
    TargetMemoryInterface *loaderMemoryInterface() override { return current == "RAM" ? &ram : &flash; }
    TargetMemoryInterface *targetMemoryInterface() override { return &flash; }
    void resetTarget(bool, bool forDownload) override
    {
        ++resets;
        selected << (forDownload ? "reset for download" : "reset");
    }
    void go() override {}
    void runFrom(bool, uint64_t, bool) override {}
    void stepInstruction() override {}
    void stop() override {}
    void invalidateCaches(bool) override {}

    QStringList loaders{QStringLiteral("Flash"), QStringLiteral("RAM")};
    ChosenMemory flash{true};
    ChosenMemory ram{false};
    QString current;
    QStringList selected;
    bool open = false;
    int resets = 0;
};

class HalvaneProjectWindowTest : public ARMWindowTest
{
protected:
    void SetUp() override
    {
        ARMWindowTest::SetUp();
        builder = std::make_unique<GUIBuilder>(arm->systemMacros());
        ASSERT_TRUE(builder->loadGuiFile(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/corvel.xml")));
        arm->createProjectExplorer();
        explorer = qobject_cast<HalvaneProjectWindow *>(projectWindow.data());
        ASSERT_NE(explorer, nullptr);
        for (const char *folder : {"lib", "ext", "raw", "app", "far", "vendor"})
            QDir(work.path()).mkpath(folder);
        writeTestFile(work, "app/app.ld", "MEMORY {}\n");
        writeTestFile(work, "app/memory.xml", "<!DOCTYPE Board_Memory_Definition_File>\n<root name=\"Board\"/>\n");
        writeTestFile(work, "vendor/board.ld", "MEMORY {}\n");
        arm->openSolution(writeTestFile(work, "board.duz", kSolution), false);
        system = arm->projectSystem();
        ASSERT_NE(system, nullptr);
        arm->mode = 0;
        // The stub reports through the callback object the window gives its own targets.
        simulator.reset(arm->targetInterfaceFactory()->createTargetInterface(QStringLiteral("ARMSimulatorTargetInterface")));
        ASSERT_NE(simulator, nullptr);
        target = std::make_unique<TwoLoaderTarget>(simulator->helper());
    }

    void TearDown() override
    {
        if (arm->connectedTargetInterface())
            arm->connectTargetInterface(nullptr, false, nullptr, QString());
        ARMWindowTest::TearDown();
        builder.reset();
    }

    ProjectElement *project(const char *name) { return system->findProject(system->solution, QLatin1String(name)); }
    void connectTarget() { arm->connectTargetInterface(target.get(), false, project("App"), QStringLiteral("Debug")); }

    // The project's part of the menu: "[title]" for a title row, "text=0xid" for a numbered entry,
    // "text (off)" for a disabled one.
    QStringList entries(const char *name)
    {
        CorvelPopupMenu menu(explorer, "ProjectExplorerContextMenu");
        ProjectElementItem *row = explorer->itemForElement(project(name));
        EXPECT_NE(row, nullptr) << name;
        explorer->addProjectMenuItems(&menu, row, QStringLiteral("Debug"));
        QStringList shown;
        for (QAction *entry : menu.actions()) {
            if (auto *title = qobject_cast<QWidgetAction *>(entry)) {
                auto *label = qobject_cast<QLabel *>(title->defaultWidget());
                shown << "[" + (label ? label->text() : QString()) + "]";
                continue;
            }
            QString text = QString(entry->text()).remove('&');
            const int id = findIdForAction(&menu, entry);
            if (id >= 0x100)
                text += "=0x" + QString::number(id, 16);
            if (!entry->isEnabled())
                text += " (off)";
            shown << text;
        }
        return shown;
    }

    // Chooses the project's context-menu entry of that text, as the user does.
    void choose(const char *name, const QString &text)
    {
        CorvelPopupMenu menu(explorer, "ProjectExplorerContextMenu");
        explorer->addProjectMenuItems(&menu, explorer->itemForElement(project(name)), QStringLiteral("Debug"));
        QAction *chosen = nullptr;
        for (QAction *entry : menu.actions())
            if (QString(entry->text()).remove('&') == text)
                chosen = entry;
        ASSERT_NE(chosen, nullptr) << text.toStdString();
        chosen->trigger();
    }

    std::unique_ptr<GUIBuilder> builder;
    QTemporaryDir work;
    HalvaneProjectWindow *explorer = nullptr;
    StandardProjectSystem *system = nullptr;
    std::unique_ptr<TargetInterface> simulator;
    std::unique_ptr<TwoLoaderTarget> target;
};

const QStringList kLoaderPart{"[Loader Configuration]", "New Loader Configuration", "Delete Loader Configuration"};

} // namespace

TEST_F(HalvaneProjectWindowTest, TheProjectTypeDecidesWhichPartsTheMenuHas)
{
    const QStringList app = kLoaderPart + QStringList{"[Memory Layout]", "Edit Linker Script", "Edit Memory Map",
                                                      "Import Memory Map", "View Linker Map File (off)"};
    const struct
    {
        const char *project;
        QStringList expected;
    } cases[] = {
        {"Lib", {}},
        {"Ext", kLoaderPart},
        // The script inside the project offers no import; the map file is not built yet.
        {"App", app},
        {"Far", kLoaderPart + QStringList{"[Memory Layout]", "Edit Linker Script", "Import Linker Script"}},
    };
    for (const auto &each : cases)
        EXPECT_EQ(entries(each.project), each.expected) << each.project;
}

TEST_F(HalvaneProjectWindowTest, AConnectedIdleTargetOffersEachLoadersCommands)
{
    connectTarget();
    ASSERT_EQ(arm->connectedTargetInterface(), target.get());
    const QStringList expected{"[Flash]",      "Program Flash=0x700", "Erase Flash=0x100", "Verify Flash=0x200",
                               "Lock Flash=0x800", "Unlock Flash=0x1000", "[RAM]", "Program RAM=0x701",
                               "Verify RAM=0x201"};
    EXPECT_EQ(entries("Ext"), expected);
    // Each loader was chosen while its entries were made, then the default again.
    EXPECT_EQ(target->selected, (QStringList{"Flash", "RAM", ""}));

    // A build, a busy target's absence of loaders or a lost connection brings back the loader part.
    arm->mode = 1;
    EXPECT_EQ(entries("Ext"), kLoaderPart) << "building";
    arm->mode = 0;
    target->loaders.clear();
    EXPECT_EQ(entries("Ext"), kLoaderPart) << "no loaders";
    target->loaders << "Flash";
    target->open = false;
    EXPECT_EQ(entries("Ext"), kLoaderPart) << "not connected";
}

TEST_F(HalvaneProjectWindowTest, AChosenLoaderEntryProgramsTheProjectsOutput)
{
    const QByteArray image("0123456789abcdef");
    writeTestFile(work, "ext/ext.bin", image);
    setSetting("Environment/Build/Build Before Debug", "No");
    setSetting("Environment/Build/Show Build Before Debug", "No");
    connectTarget();
    auto choose = [&](int id) {
        CorvelPopupMenu menu(explorer, "ProjectExplorerContextMenu");
        explorer->addProjectMenuItems(&menu, explorer->itemForElement(project("Ext")), QStringLiteral("Debug"));
        QAction *entry = findActionForId(&menu, id);
        ASSERT_NE(entry, nullptr) << id;
        target->selected.clear();
        entry->trigger();
        EXPECT_EQ(explorer->activatedId(), id);
    };

    // Program erases, writes and verifies through the chosen loader, then the default loader is back
    // and the memory views are told, the bracket closed.
    QObject::connect(arm.get(), &CorvelWindow::invalidateMemoryWindows, explorer,
                     [this] { target->selected << (target->isLoading() ? "views told while loading" : "views told"); });
    choose(0x700);
    for (int i = 0; i < 500 && target->resets == 0; ++i)
        QTest::qWait(10);
    ASSERT_EQ(target->resets, 1);
    EXPECT_EQ(target->selected, (QStringList{"Flash", "reset for download", "", "views told"}));
    EXPECT_TRUE(target->flash.calls.contains("erase 1000 16")) << target->flash.calls.join(", ").toStdString();
    EXPECT_TRUE(target->flash.calls.contains("write 1000 16")) << target->flash.calls.join(", ").toStdString();
    EXPECT_EQ(target->flash.calls.last(), "verify 1000 16");
    EXPECT_EQ(char(target->flash.bytes[0x1000 + 15]), 'f');
    EXPECT_TRUE(target->ram.calls.isEmpty());

    // Verify alone on memory that differs programs nothing and offers the file beside the memory.
    QString asked, fileSide;
    QStringList targetSide;
    ModalSteps compare({[&](QWidget *question) {
                            asked = qobject_cast<CorvelMessageBox *>(question)->text();
                            EXPECT_EQ(question->parentWidget(), arm.get());
                            for (QAbstractButton *button : question->findChildren<QAbstractButton *>())
                                if (QString(button->text()).remove('&') == "Yes")
                                    button->click();
                        },
                        [&](QWidget *view) {
                            auto *diff = qobject_cast<VerifyDiffDialog *>(view);
                            ASSERT_NE(diff, nullptr);
                            fileSide = plainTexts(*diff->pane(0)).join('\n');
                            targetSide = plainTexts(*diff->pane(1));
                            diff->reject();
                        }});
    choose(0x201);
    for (int i = 0; i < 500 && compare.done < 2; ++i)
        QTest::qWait(10);
    EXPECT_EQ(target->ram.calls, QStringList{"verify 1000 16"});
    EXPECT_EQ(asked, "Do you want to compare the differences?");
    EXPECT_TRUE(fileSide.contains("30 31 32 33")) << fileSide.toStdString();
    EXPECT_TRUE(targetSide.value(1).contains("FF FF FF FF")) << targetSide.join('|').toStdString();
    EXPECT_EQ(target->selected, (QStringList{"RAM", "reset for download", "", "views told"}));
}

TEST_F(HalvaneProjectWindowTest, ProgrammingARawImageAsksWhereItLoads)
{
    writeTestFile(work, "raw/raw.bin", "0123456789abcdef");
    setSetting("Environment/Build/Build Before Debug", "No");
    setSetting("Environment/Build/Show Build Before Debug", "No");
    connectTarget();
    QString asked;
    ModalSteps address({[&](QWidget *shown) {
        auto *dialog = qobject_cast<QInputDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        asked = dialog->windowTitle();
        dialog->setTextValue("0x8000000");
        dialog->accept();
    }});
    choose("Raw", "Program Flash");
    for (int i = 0; i < 500 && !target->flash.calls.contains("verify 8000000 16"); ++i)
        QTest::qWait(10);
    EXPECT_EQ(asked, "Specify Load Address");
    EXPECT_TRUE(target->flash.calls.contains("write 8000000 16")) << target->flash.calls.join(", ").toStdString();
    EXPECT_EQ(char(target->flash.bytes[0x8000000 + 15]), 'f');
}

TEST_F(HalvaneProjectWindowTest, TheStepsRunInTheTableOrderAndADifferenceAnsweredNoGoesOnToTheLock)
{
    const QByteArray image("0123456789abcdef");
    LoadFileSections sections;
    sections.add(new StandardLoadFileSection("", 0x1000, 16, reinterpret_cast<const unsigned char *>(image.data())));
    target->flash.stuck = 0x1003;
    QWidget *parent = nullptr;
    ModalSteps question({[&](QWidget *shown) {
        parent = shown->parentWidget();
        for (QAbstractButton *button : shown->findChildren<QAbstractButton *>())
            if (QString(button->text()).remove('&') == "No")
                button->click();
    }});
    MemorySegmentList erased;
    runSectionSteps(explorer, "app.bin", target.get(), &target->flash, erased, sections, 0x1f00);
    EXPECT_EQ(question.done, 1);
    EXPECT_EQ(parent, explorer);
    EXPECT_EQ(target->flash.calls, (QStringList{"unlock 1000 16", "erase 1000 16", "write 1000 16", "verify 1000 16",
                                                "lock 1000 16"}));
}

TEST_F(HalvaneProjectWindowTest, LoaderConfigurationsAreMadeAndDeletedByName)
{
    ProjectElement *app = project("App");
    entries("App");
    auto loaderNames = [&] {
        QStringList names = system->configurationNames(app, StandardProjectSystem::LoaderConfigurations);
        names.removeAll(QString());
        names.sort();
        return names;
    };
    QString shown;
    answer("OK", &shown);
    choose("App", "Delete Loader Configuration");
    EXPECT_EQ(shown, "No Loader Configurations Found.|");

    // A cancelled name changes nothing; a confirmed one becomes a loader configuration.
    closeWhenShown();
    explorer->newLoaderConfiguration();
    EXPECT_TRUE(loaderNames().isEmpty());
    closeWhenShown([](QWidget *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->labelText(), "Enter New Loader Configuration Name:");
        input->setTextValue(QStringLiteral("Serial Boot"));
        input->accept();
    });
    choose("App", "New Loader Configuration");
    EXPECT_EQ(loaderNames(), QStringList{"Serial Boot"});
    closeWhenShown([](QWidget *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        ASSERT_NE(input, nullptr);
        input->setTextValue(QStringLiteral("JTAG Boot"));
        input->accept();
    });
    explorer->newLoaderConfiguration();

    // The choice lists the configurations in the project's order, the first one current.
    closeWhenShown([](QWidget *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->comboBoxItems(), (QStringList{"Serial Boot", "JTAG Boot"}));
        input->accept();
    });
    explorer->deleteLoaderConfiguration();
    EXPECT_EQ(loaderNames(), QStringList{"JTAG Boot"});
}

TEST_F(HalvaneProjectWindowTest, ImportingTheMemoryMapCopiesItIntoSystemFiles)
{
    // The map lies outside the project, as a vendor's file would.
    writeTestFile(work, "vendor/memory.xml", "<!DOCTYPE Board_Memory_Definition_File>\n<root name=\"Board\"/>\n");
    ProjectElement *far = project("Far");
    StandardProjectSystem::setAttribute(StandardProjectSystem::configurationElement(far, QStringLiteral("Common")),
                                        QStringLiteral("linker_memory_map_file"), work.filePath("vendor/memory.xml"));
    ASSERT_TRUE(entries("Far").contains("Import Memory Map"));
    explorer->importMemoryMap();
    EXPECT_TRUE(QFileInfo(work.filePath("far/memory.xml")).isFile());
    ProjectElement *folder = system->findFolder(far, QStringLiteral("System Files"));
    ASSERT_NE(folder, nullptr);
    EXPECT_NE(StandardProjectSystem::findFileByName(folder, QStringLiteral("memory.xml")), nullptr);
}

// A map the document cannot read is named in the error shown, and the project stays as it was.
TEST_F(HalvaneProjectWindowTest, AMemoryMapThatDoesNotParseIsReportedAndNotImported)
{
    writeTestFile(work, "vendor/broken.xml", "<!DOCTYPE Board_Memory_Definition_File>\n<root name=\"Board\">\n");
    ProjectElement *far = project("Far");
    StandardProjectSystem::setAttribute(StandardProjectSystem::configurationElement(far, QStringLiteral("Common")),
                                        QStringLiteral("linker_memory_map_file"), work.filePath("vendor/broken.xml"));
    setSetting("Environment/Error Display Mode", "Using Dialog");
    QString shown;
    answer("OK", &shown);
    choose("Far", "Import Memory Map");
    EXPECT_TRUE(shown.startsWith(work.filePath("vendor/broken.xml") + ":")) << shown.toStdString();
    EXPECT_FALSE(QFileInfo::exists(work.filePath("far/broken.xml")));
    EXPECT_EQ(system->findFolder(far, QStringLiteral("System Files")), nullptr);
}

// Values a project file stores for options no name finds still reach the menu: the alternative
// linker's log is offered once it exists and opens in an editor.
TEST_F(HalvaneProjectWindowTest, TheAlternativeLinkersLogIsOfferedAndOpenedFromTheMenu)
{
    ProjectElement *app = project("App");
    ProjectElement *common = StandardProjectSystem::configurationElement(app, QStringLiteral("Common"));
    StandardProjectSystem::setAttribute(common, QStringLiteral("arm_linker_variant"), QStringLiteral("BRANNOC"));
    StandardProjectSystem::setAttribute(common, QStringLiteral("linker_log_file"), QStringLiteral("Yes"));
    EXPECT_TRUE(entries("App").contains("View Linker Log File (off)")) << "nothing linked yet";

    const QFileInfo output(system->outputFilePath(app, QStringLiteral("Debug"), true));
    const QString log = output.path() + "/" + output.completeBaseName() + ".log";
    QDir().mkpath(output.path());
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("linked\n");
    file.close();
    CorvelPopupMenu menu(explorer, "ProjectExplorerContextMenu");
    explorer->addProjectMenuItems(&menu, explorer->itemForElement(app), QStringLiteral("Debug"));
    QAction *open = nullptr;
    for (QAction *entry : menu.actions())
        if (QString(entry->text()).remove('&') == "View Linker Log File")
            open = entry;
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->isEnabled());
    open->trigger();
    QStringList opened;
    for (Edit *edit : arm->edits())
        opened << edit->filePath().toString();
    EXPECT_TRUE(opened.contains(log)) << opened.join(',').toStdString();
}

// The ARM window's figures come from its own reader of the object and agree with the toolchain's
// size program.
TEST_F(HalvaneProjectWindowTest, ABuiltObjectShowsTheSizesTheWindowsReaderGives)
{
    if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty() ||
        QStandardPaths::findExecutable("arm-none-eabi-size").isEmpty())
        GTEST_SKIP() << "no ARM toolchain";
    setSetting("Environment/Project Explorer/Statistics Display", "Yes");
    // Read-only data counts as code.
    setSetting("Environment/Project Explorer/Statistics Read-Only Data Handling", "Yes");
    const QString source = writeTestFile(work, "app/main.c",
                                         "const char table[300] = {1};\nint counter = 5;\nchar buffer[700];\n"
                                         "int main(void) { buffer[counter] = table[counter]; return counter; }\n");
    auto *file = dynamic_cast<ProjectElementItem *>(
        ProjectWindow::addFilesToFolder(explorer->itemForElement(project("App")), source, true));
    ASSERT_NE(file, nullptr);
    const QString object = system->outputFilePath(file->element(), arm->buildConfiguration(), true);
    QDir().mkpath(QFileInfo(object).path());
    ASSERT_EQ(QProcess::execute("arm-none-eabi-gcc", {"-c", "-O1", "-o", object, source}), 0);
    QProcess size;
    size.start("arm-none-eabi-size", {object});
    ASSERT_TRUE(size.waitForFinished());
    // "   text    data     bss     dec     hex filename" and one line of figures.
    const QStringList figures =
        QString::fromLocal8Bit(size.readAllStandardOutput()).split('\n').value(1).simplified().split(' ');
    ASSERT_GE(figures.size(), 3);

    explorer->updateItemFlags(file, ProjectElementItem::RefreshOutputs);
    explorer->updateItem(file, ProjectElementItem::RefreshOutputs);
    ASSERT_EQ(file->buildOutputFile(), object);
    EXPECT_EQ(file->text(1).trimmed(), formatGroupedNumber(figures[0].toLongLong()));
    EXPECT_EQ(file->text(2).trimmed(), formatGroupedNumber(figures[1].toLongLong() + figures[2].toLongLong()));
    EXPECT_EQ(file->currentStatistics().state, ItemStatistics::Valid);
}
