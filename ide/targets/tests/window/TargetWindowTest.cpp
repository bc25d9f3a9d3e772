// The targets window over the ARM window's target kinds: the definitions kept in the settings and
// merged from the installation's default file, import and export, copy and paste, renaming and
// deleting, favourites, the context menu and the commands as a target connects and disconnects.
#include <mainwindow/tests/window/ChooserPopupChecks.h>
#include <mainwindow/tests/window/MessageBoxAnswer.h>

#include <arm/ARMHalvaneWindow.h>
#include <projectexplorer/ProjectWindow.h>
#include <project/StandardProjectSystem.h>
#include <properties/PropertiesWindow.h>
#include <properties/PropertiesWindowPropertyListView.h>
#include <properties/tests/window/ExampleInExplorer.h>
#include <targets/ConnectionSelector.h>
#include <targets/ExploreTargetDialog.h>
#include <targets/ExploreTargetListViewItem.h>
#include <targets/ProgramAction.h>
#include <targets/ProgramTargetDialog.h>
#include <targets/RangeDialog.h>
#include <targets/TargetInterfaceListViewItem.h>
#include <targets/HalvaneCompareTargetDialog.h>
#include <targets/HalvaneUploadTargetDialog.h>
#include <targets/TargetUploadCommands.h>
#include <targets/TargetWindow.h>
#include <tools/VerifyDiffDialog.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/textlog/TextView.h>
#include <gui/textlog/tests/TextLogTexts.h>
#include <simulator/targetinterface/ARMSimulatorTargetInterface.h>
#include <target/brisel/ARMUSBBriselTargetInterface.h>
#include <target/hardware/ARMHardwareTargetInterface.h>
#include <target/stapl/STAPLParser.h>
#include <editor/widget/CodeEdit.h>
#include <target/jtag/tests/EmulatedJTAGChain.h>
#include <target/core/TargetInterfaceFactory.h>

#include <base/core/HException.h>
#include <base/core/tests/AsUser.h>
#include <build/log/BuildLog.h>
#include <build/log/BuildLogItem.h>
#include <mainwindow/MainWindowGlobals.h>
#include <mainwindow/WindowLookups.h>
#include <base/core/InstallDirectories.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/lists/CorvelListView.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/dialogs/PropertyListViewItem.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <gui/dialogs/SimplePropertiesDialog.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/MatchListBoxItem.h>
#include <base/loadfile/LoadFileFactory.h>
#include <base/loadfile/MemorySegmentList.h>
#include <target/memory/TargetMemoryInterface.h>
#include <settings/PropertyValueList.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/SimplePropertyValue.h>
#include <target/core/TargetInterface.h>

#include <output/OutputWindow.h>

#include <QFileInfo>
#include <QComboBox>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QInputDialog>
#include <QTest>
#include <QTimerEvent>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <FileDialogAnswer.h>
#include <ModalSteps.h>
#include <QtPrinters.h>

namespace {
// The default set the scratch installation ships: a favourite, a target without a name, a class
// no factory knows and a probe of another host.
const char kDefaults[] = R"(<!DOCTYPE Halvane_Target_Definition_File>
<objects>
  <ARMSimulatorTargetInterface name="ARM Simulator" favorite="Yes"/>
  <ARMGdbServerTargetInterface/>
  <NoSuchTargetInterface name="Ghost"/>
  <ARMGenericTargetInterface name="Foreign" host="WINDOWS" DLLFileName="x"/>
</objects>
)";

// Texts in menu order, with the mnemonic '&' left in and separators left out. A submenu counts as
// one entry under its title. With enabledOnly the greyed entries are dropped, so comparing both
// lists shows what is offered but not usable.
QStringList menuTexts(QMenu *menu, bool enabledOnly = false)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        if (!action->isSeparator() && (!enabledOnly || action->isEnabled()))
            texts << action->text();
    return texts;
}

// Enters the name into the next file dialog and accepts it; `then` runs after, for what follows.
void chooseFile(const QString &name, std::function<void()> then = {})
{
    // Called before the dialog opens. The name and the continuation are captured by value because
    // the watch runs after this function has returned.
    closeWhenShown([name, then](QWidget *shown) {
        auto *chooser = qobject_cast<QFileDialog *>(shown);
        ASSERT_NE(chooser, nullptr);
        enterFileName(chooser, name);
        // Runs before accept(), which may raise the next question at once: a watch for that
        // question has to be waiting by then.
        if (then)
            then();
        // Invoked by name because QFileDialog keeps accept() protected.
        QMetaObject::invokeMethod(chooser, "accept");
    });
}

// Clicks the button of that text in a window a modal step was given.
void click(QWidget *shown, const QString &text)
{
    // The mnemonic is removed before comparing, so "Yes" finds a button labelled "&Yes".
    for (QAbstractButton *button : shown->findChildren<QAbstractButton *>())
        if (QString(button->text()).remove('&') == text) {
            button->click();
            // Leaves at once, since the click may have closed the window whose buttons are being
            // walked.
            return;
        }
    // Fails the test but does not stop it; the window then stays open for whoever waits on it.
    ADD_FAILURE() << "no button " << text.toStdString();
}

// Every message of the log, depth first.
QStringList allLogTexts(const BuildLogItem *row)
{
    // A row's own text comes before those of its children, and the text of the row passed in is
    // left out. A root with A (holding a1) and B gives A, a1, B.
    QStringList texts;
    for (int i = 0; i < row->childCount(); ++i)
        texts << row->child(i)->messageText() << allLogTexts(row->child(i));
    return texts;
}

// Labels at any depth below the widget, so a text can be looked for without knowing the dialog's
// layout.
QStringList labelTexts(QWidget *widget)
{
    QStringList texts;
    for (QLabel *label : widget->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// A simulator target that says how many probes are attached and may claim to be connected.
class ProbeDouble : public ARMSimulatorTargetInterface
{
public:
    using ARMSimulatorTargetInterface::ARMSimulatorTargetInterface;
    // Each question is counted, which lets the presence scan be followed row by row.
    int presentCount() override
    {
        ++polled;
        return present;
    }
    // Answers from the flag alone: a row can show "Connected" without a connection having been
    // made.
    bool connected() override { return claimConnected; }
    // A loader without memory of its own, as a hardware target's default loader is.
    TargetMemoryInterface *loaderMemoryInterface() override { return nullptr; }

    int present = 0, polled = 0;
    bool claimConnected = false;
};

// A probe with JTAG access to an emulated chain; connecting and disconnecting are only counted.
class JTAGProbeDouble : public ProbeDouble, public EmulatedChainJTAG
{
public:
    JTAGProbeDouble(TargetInterfaceHelperFunctions *helper, EmulatedJTAGChain &board)
        : ProbeDouble(helper), EmulatedChainJTAG(board, this)
    {
    }
    // The identify flag is noted before the possible failure, so a refused attempt counts as well.
    void connect(const QString &, bool identify) override
    {
        connects << identify;
        if (failConnect)
            throw HException("No probe");
    }
    void disconnect() override { ++disconnects; }
    // Bound to a project only by name: the probe starts no simulator.
    void setProject(ProjectElement *project, const QString &configuration) override
    {
        TargetInterface::setProject(project, configuration);
    }

    // One entry for each attempt to connect, holding the identify flag it was given.
    QList<bool> connects;
    int disconnects = 0;
    bool failConnect = false;
};

// A probe target whose TAP signals drive an emulated chain; opening and closing its adapter and
// making a debug interface are only recorded.
class ChainProbeDouble : public ARMHardwareTargetInterface
{
public:
    ChainProbeDouble(TargetInterfaceHelperFunctions *helper, EmulatedJTAGChain &board)
        : ARMHardwareTargetInterface(QString(), QString(), "Chain Probe", helper, false), board(board)
    {
    }
    void openAdapter(const QString &) override { adapter << "open"; }
    // Only noted, and no interface is given. A script run that asked for a debug session would
    // show up as an extra entry in `adapter`.
    std::unique_ptr<ARMDebugInterface> createDebugInterface(int, ARMCoreType) override
    {
        adapter << "debug interface";
        return nullptr;
    }
    void closeAdapter() override { adapter << "close"; }
    QString implementation() override { return "chain"; }
    void selectJTAGDevice(unsigned, unsigned, unsigned, unsigned) override {}
    void packScanChain(unsigned, unsigned, unsigned) override {}
    unsigned unpackScanChain(unsigned, unsigned) override { return 0; }
    void fillScanChain(bool, unsigned, unsigned) override {}
    // Only the scan's length is kept; the bits do not reach the chain.
    void scanIR(unsigned length, unsigned) override { scans << QStringLiteral("IR %1").arg(length); }
    void scanDR(unsigned length, unsigned) override { scans << QStringLiteral("DR %1").arg(length); }
    void setTMS(bool value) override { tms = value; }
    void setTDI(bool value) override { tdi = value; }
    bool getTDO() override { return tdo; }
    // One clock of the emulated chain with the TMS and TDI levels set before. TDO is kept for
    // getTDO(), and the count shows whether clocks reached the chain at all.
    void clockTCK() override
    {
        tdo = board.clockJtag(tms, tdi);
        ++clocks;
    }
    void gotoTestLogicReset() override {}
    void gotoRunTestIdle() override {}

    // Not owned: the test declares the board before the probe, so the board outlives it.
    EmulatedJTAGChain &board;
    QStringList adapter, scans;
    bool tms = false, tdi = false, tdo = false;
    int clocks = 0;
};

// A probe whose whole-memory commands and resets are only recorded.
class MemoryCommandsDouble : public ProbeDouble
{
public:
    using ProbeDouble::ProbeDouble;
    // Marks the double as connected, so the window and its commands treat it as such while nothing
    // is opened.
    void connect(const QString &, bool) override { claimConnected = true; }
    void disconnect() override { claimConnected = false; }
    void setProject(ProjectElement *project, const QString &configuration) override
    {
        // Goes to the root class directly and so binds the project without the simulator's own
        // handling.
        TargetInterface::setProject(project, configuration);
    }
    // The text tells the cases apart: halted and for a download gives "reset, halted for
    // download", neither gives plain "reset".
    void resetTarget(bool stayStopped, bool forDownload) override
    {
        calls << QString("reset%1%2").arg(stayStopped ? ", halted" : "", forDownload ? " for download" : "");
    }
    void eraseAll() override { calls << "erase all"; }
    void lockAll() override { calls << "lock all"; }
    void unlockAll() override { calls << "unlock all"; }
    // Without an answer the framework's own blank check runs.
    bool blankCheck() override
    {
        if (blankAnswer < 0)
            return TargetInterface::blankCheck();
        calls << "blank check";
        return blankAnswer == 1;
    }

    QStringList calls;
    // -1 leaves the question to the framework, 0 answers "not blank" and 1 answers "blank". Only
    // the last two are noted in `calls`.
    int blankAnswer = -1;
};

// Memory that holds nothing: only who is given it matters, and whether its reads fail.
class PlainMemory : public TargetMemoryInterface
{
public:
    PlainMemory() : TargetMemoryInterface(0, 4, true) {}
    // Writes are dropped.
    void pokeBytes(uint64_t, uint32_t, const unsigned char *) override {}
    // The buffer is left as it was even when the read succeeds, so only the answer tells the
    // caller anything.
    bool peekBytes(uint64_t, uint32_t, unsigned char *) override { return readable; }
    MemorySegmentList &memorySegments() override { return segments; }

    // Empty; memorySegments() hands out a reference to it, so it has to live in the object.
    MemorySegmentList segments;
    bool readable = true;
};

// A probe with memory of its own and a loader "Flash" with other memory; its range and
// whole-memory changes are only recorded, naming the memory they were given.
class LoaderProbeDouble : public MemoryCommandsDouble
{
public:
    using MemoryCommandsDouble::MemoryCommandsDouble;
    // Always the probe's own memory, whichever loader is chosen. The loader's memory is a
    // different object, so a recorded change tells which of the two a command was given.
    TargetMemoryInterface *memoryInterface() override { return &own; }
    QStringList applicableLoaders() override { return {QStringLiteral("Flash")}; }
    // The default loader has an empty name and is recorded as "select " with nothing after the
    // blank.
    void selectLoader(const QString &name) override
    {
        loader = name;
        calls << "select " + name;
    }
    // Null unless "Flash" is the loader chosen last.
    TargetMemoryInterface *loaderMemoryInterface() override { return loader == "Flash" ? &flash : nullptr; }
    // The segment list is not looked at; only the memory, the address and the size are recorded.
    void eraseRange(TargetMemoryInterface *memory, MemorySegmentList &, uint64_t address, uint32_t size) override
    {
        change("erase", memory, address, size);
    }
    void lockRange(TargetMemoryInterface *memory, uint64_t address, uint32_t size) override
    {
        change("lock", memory, address, size);
    }
    void unlockRange(TargetMemoryInterface *memory, uint64_t address, uint32_t size) override
    {
        change("unlock", memory, address, size);
    }
    void eraseAllOfKind(TargetMemoryInterface *memory, const QString &kind) override { all("erase", memory, kind); }
    void lockAllOfKind(TargetMemoryInterface *memory, const QString &kind) override { all("lock", memory, kind); }
    void unlockAllOfKind(TargetMemoryInterface *memory, const QString &kind) override { all("unlock", memory, kind); }
    // Fails with the text a test has set; while the text is empty the load ends normally.
    void finishLoad() override
    {
        if (!finishFailure.isEmpty())
            throw HException(finishFailure.toStdString());
    }

    // Compares addresses only, so a null pointer is named "other" too.
    QString nameOf(TargetMemoryInterface *memory) const
    {
        return memory == &own ? "own" : memory == &flash ? "loader" : "other";
    }
    // The address is written in hex and the size in decimal: 256 bytes at 0x1000 erased in the
    // probe's own memory read "erase 0x1000 256 on own".
    void change(const char *what, TargetMemoryInterface *memory, uint64_t address, uint32_t size)
    {
        calls << QStringLiteral("%1 0x%2 %3 on %4").arg(what).arg(address, 0, 16).arg(size).arg(nameOf(memory));
    }
    // The kind is the one the command passed on, so erasing the Flash loader's memory reads "erase
    // all Flash on loader".
    void all(const char *what, TargetMemoryInterface *memory, const QString &kind)
    {
        calls << QStringLiteral("%1 all %2 on %3").arg(what, kind, nameOf(memory));
    }

    PlainMemory own, flash;
    QString loader;
    QString finishFailure;
};

// A probe that programs its memory itself, as a probe plug-in that loads does: it names no loader,
// and its file operations are only recorded.
class SelfProgrammingDouble : public MemoryCommandsDouble
{
public:
    using MemoryCommandsDouble::MemoryCommandsDouble;
    // Says that it can load, while applicableLoaders() stays as inherited. The two answers are
    // kept apart because the program command goes by the names.
    bool hasLoader() override { return true; }
};

// Fills the upload dialog with 8 bytes at 0x100 of the Flash region into the file, and accepts it.
ModalSteps::Step uploadFromFlash(const QString &file)
{
    // The step runs later, inside the dialog's own event loop, so the file name is captured by
    // value.
    return [file](QWidget *shown) {
        auto *dialog = qobject_cast<HalvaneUploadTargetDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        // The dialog has a region choice only for a target that names loaders. The entry chosen
        // here is the loader that the upload then selects.
        dialog->memoryRegionCombo->setCurrentText("Flash");
        dialog->fileNameEdit->setText(file);
        dialog->addressEdit->setText("0x100");
        dialog->sizeEdit->setText("8");
        dialog->accept();
    };
}

// The first property of that name, or null. Entries without a class are passed over. The list is
// asked for anew at each call, so the answer is the target's present state.
PropertyValue *propertyNamed(TargetInterface *target, const QString &name)
{
    std::vector<PropertyValue *> values;
    target->properties(values);
    for (PropertyValue *value : values)
        if (value->propertyClass() && value->propertyClass()->name() == name)
            return value;
    return nullptr;
}
} // namespace

// Gives each test an installation of its own and a targets window over a fresh ARM window. The
// scratch folder links to the real installation except for the default targets file, which the
// test may rewrite. The list of targets lives in the settings, so it is emptied before each test;
// load() then merges the defaults into it. The helpers find rows by name or class, and connect
// either the simulator for the example project or a double in a row of its own.
class TargetWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The plain main window goes before the ARM window is made.
        window.reset();
        // The installation with a default file of the test's own: the rest is the real one. Its
        // folder is found from the program's own, so that one holds links, not a link.
        const QDir real(QStringLiteral(QUENMARK_INSTALL_DIR));
        // The targets folder is left out because the test writes its own file there, and bin
        // because its entries are linked one by one below.
        for (const QString &entry : real.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry != QLatin1String("targets") && entry != QLatin1String("bin"))
                QFile::link(real.filePath(entry), install.filePath(entry));
        QDir().mkpath(install.filePath("bin"));
        const QDir realBin(real.filePath("bin"));
        for (const QString &entry : realBin.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QFile::link(realBin.filePath(entry), install.filePath("bin/" + entry));
        QDir().mkpath(install.filePath("targets"));
        writeTestFile(install, "targets/targets.xml", kDefaults);
        // Set once the links are in place. From here on the default targets file is the one in the
        // scratch folder.
        QTx::setInstallDirectories(install.filePath("bin/halvane"), 1);
        // The user's list is kept across tests of one program like any setting the options never show.
        setSetting("Target/Targets", QString());
        // The record of the defaults merged so far. Left over from another test, it would keep
        // load() from adding them again.
        setSetting("Target/Initialised Targets", QString());
        // The simulator's memory and libraries, as start-up names them.
        macros.setMacro("CorvelDir", QUENMARK_INSTALL_DIR, QString());
        arm = std::make_unique<ARMHalvaneWindow>(&macros, QString(), true);
        // The actions' texts and the tool strip come from the GUI definition.
        builder = std::make_unique<GUIBuilder>(nullptr);
        // A failure here ends the set-up before the targets window exists, and the test body is
        // not run.
        ASSERT_TRUE(builder->loadGuiFile(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/corvel.xml")));
        // Owned by the ARM window it is given, so the fixture keeps a plain pointer.
        targets = new TargetWindow(QStringLiteral("&Targets"), QIcon(), "TargetsWindow", arm.get(),
                                   "$ide_targets_window");
        // The global through which the rest of the program finds this window; it is the same
        // object as `targets`.
        targetWindow = targets;
    }

    void TearDown() override
    {
        // Closes a connection that a test left open while the window and the target still exist.
        // The check on `arm` covers a set-up that failed early.
        if (arm && arm->connectedTargetInterface())
            arm->connectTargetInterface(nullptr, false, nullptr, QString());
        arm.reset();
        builder.reset();
        // The scratch folder is deleted with the fixture, so the process-wide path must not go on
        // pointing there.
        QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/halvane"), 1);
        MainWindowTest::TearDown();
    }

    // In the order shown, with '*' after a favourite, so one comparison checks the order and the
    // marks together.
    QStringList names() const
    {
        QStringList shown;
        for (TargetInterfaceListViewItem *item : targets->items())
            shown << item->text(0) + (item->isFavorite() ? "*" : "");
        return shown;
    }

    // The exact name without the favourite's star; with equal names the first row is found. load()
    // makes new targets, so a test looks its row up again afterwards.
    TargetInterfaceListViewItem *row(const QString &name) const
    {
        for (TargetInterfaceListViewItem *item : targets->items())
            if (item->text(0) == name)
                return item;
        return nullptr;
    }

    // The text as the settings hold it, past any state kept in the window.
    QString stored(const char *key) { return settings.builtinValue(QLatin1String(key))->value(); }

    // The position in the factory's table, which is what newTarget() takes, or -1 for a class the
    // factory lacks.
    int kindIndex(const char *className)
    {
        const auto &kinds = arm->targetInterfaceFactory()->kinds();
        for (size_t i = 0; i < kinds.size(); ++i)
            if (kinds[i].className == QLatin1String(className))
                return int(i);
        return -1;
    }

    // Finds a new target whose name the test does not know; the first row of the class is taken.
    TargetInterfaceListViewItem *rowOfClass(const char *className) const
    {
        for (TargetInterfaceListViewItem *item : targets->items())
            if (item->className() == QLatin1String(className))
                return item;
        return nullptr;
    }

    // The simulator connected for the example's active project; the options go to the solution's
    // common configuration.
    TargetInterfaceListViewItem *connectSimulator(QTemporaryDir &example, const QString &solutionOptions = QString())
    {
        // The rows have to exist before one can be chosen, and the solution must be open with an
        // active project before the connection is tried.
        targets->load();
        copyExampleTo(example.path());
        if (!solutionOptions.isEmpty()) {
            QFile solution(example.filePath("hello.duz"));
            EXPECT_TRUE(solution.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(solution.readAll());
            // Closed before the same file is written again under its name.
            solution.close();
            // The options are put in front of an attribute that the solution file already has, so
            // they become attributes of the same element.
            text.replace("batch_build_configurations=", solutionOptions + " batch_build_configurations=");
            writeTestFile(example, "hello.duz", text.toUtf8());
        }
        new ProjectWindow(arm.get());
        arm->openSolution(example.filePath("hello.duz"), true);
        // Without an active project the connection is refused.
        arm->setActiveProject("Hello");
        TargetInterfaceListViewItem *simulator = row("ARM Simulator");
        // The connect command works on the list's current row.
        targets->listView()->setCurrentItem(simulator);
        QString failure;
        // Waits for a message box that reports a failure; the text stays empty if none comes.
        answer("OK", &failure);
        targets->connectSelectedTargetInterface();
        EXPECT_EQ(failure, "") << failure.toStdString();
        // No failure was shown: the watch for one must not take the test's own dialogs.
        for (const QPointer<QTimer> &watch : pendingWatches())
            delete watch.data();
        // The timers also held the address of the local `failure`, so none of them may run after
        // this function returns.
        pendingWatches().clear();
        return simulator;
    }

    // The helpers a double gets: the simulator's, which is connected and let go again first.
    TargetInterfaceHelperFunctions *releasedSimulatorHelper(QTemporaryDir &example)
    {
        // The connection opens the example and makes its project active, which a double connected
        // afterwards needs as well.
        connectSimulator(example);
        targets->disconnectConnectedTargetInterface();
        return row("ARM Simulator")->target()->helper();
    }

    // A double in a row of its own, connected: the row is the test's to delete.
    TargetInterfaceListViewItem *connectInOwnRow(TargetInterface *target)
    {
        // The doubles are locals of the tests and the row only points at them, so a test
        // disconnects first, then deletes the row, and leaves the double to its scope.
        auto *item = new TargetInterfaceListViewItem(targets->listView(), nullptr, target, "ARMSimulatorTargetInterface");
        targets->listView()->setCurrentItem(item);
        // Takes the same path as the menu entry, so the window's commands and menus follow the new
        // connection.
        targets->connectSelectedTargetInterface();
        EXPECT_EQ(arm->connectedTargetInterface(), target);
        return item;
    }

    // The buffer starts as zeros and the read's own answer is not checked: a refused read would
    // show as zeros.
    QByteArray targetBytes(TargetInterface *target, uint32_t address, int count)
    {
        QByteArray bytes(count, 0);
        target->memoryInterface()->peekBytes(address, uint32_t(count), reinterpret_cast<unsigned char *>(bytes.data()));
        return bytes;
    }

    // Declared first and so destroyed last, after the window that uses it.
    QTemporaryDir install;
    std::unique_ptr<GUIBuilder> builder;
    std::unique_ptr<ARMHalvaneWindow> arm;
    // Not owned; the pointer is stale once the ARM window is gone.
    TargetWindow *targets = nullptr;
};

TEST_F(TargetWindowTest, TheDefaultTargetsAreMergedOnceAndTheListIsKeptInTheSettings)
{
    // Both paths are resolved to their real place, since one of them may lead through links.
    EXPECT_EQ(QFileInfo(TargetWindow::defaultTargetsFile()).canonicalFilePath(),
              QFileInfo(install.filePath("targets/targets.xml")).canonicalFilePath());
    // The file has four elements but only two become rows: no factory knows the class of "Ghost",
    // and "Foreign" is meant for another host.
    targets->load();
    // Favourites first, then by name; an unnamed element keeps the factory's name for its class.
    EXPECT_EQ(names(), (QStringList{"ARM Simulator*", "GDB Server"}));
    // The record keeps all four, also the two without a row, and uses the class for the element
    // that has no name. Each of them is thereby merged once at most.
    EXPECT_EQ(stored("Target/Initialised Targets"),
              "ARM Simulator;ARMGdbServerTargetInterface;Ghost;Foreign");

    // The user deletes a default target and renames another: neither comes back.
    targets->listView()->setCurrentItem(row("GDB Server"));
    QString asked;
    // The watch has to be set before del(), which blocks on its question.
    answer("&Yes", &asked);
    targets->del();
    // answer() puts a '|' after each message it has seen.
    EXPECT_EQ(asked, "Are you sure you want to delete GDB Server?|");
    // Changing the text alone tells the window nothing. itemRenamed() is what an edit in the list
    // leads to, and it carries the new name into the stored list.
    row("ARM Simulator")->setText(0, "My Simulator");
    targets->itemRenamed(row("My Simulator"), 0);
    targets->load();
    // Both defaults still stand in the record of merged targets under their first names, so
    // neither is taken for a new one.
    EXPECT_EQ(names(), (QStringList{"My Simulator*"}));

    // A default added to the installation later is merged at the next load, once.
    writeTestFile(install, "targets/targets.xml",
                  QByteArray(kDefaults).replace("</objects>", "  <ARMSimulatorTargetInterface name=\"Second\"/>\n"
                                                              "</objects>"));
    targets->load();
    // The second load finds "Second" in the record and adds nothing.
    targets->load();
    EXPECT_EQ(names(), (QStringList{"My Simulator*", "Second"}));

    // Restoring the defaults forgets the user's list and the record of merged targets.
    answer("&Yes", &asked);
    targets->restoreDefaultTargets();
    // The user's "My Simulator" is gone and the deleted GDB Server is back, because list and
    // record start empty again.
    EXPECT_EQ(names(), (QStringList{"ARM Simulator*", "GDB Server", "Second"}));
}

TEST_F(TargetWindowTest, PropertyValuesAreWrittenEscapedTwiceAndReadBack)
{
    targets->load();
    targets->newTarget(kindIndex("GenericFT2232TargetInterface"));
    TargetInterfaceListViewItem *probe = rowOfClass("GenericFT2232TargetInterface");
    ASSERT_NE(probe, nullptr);
    PropertyValue *pid = propertyNamed(probe->target(), "usbPid");
    ASSERT_NE(pid, nullptr);
    // Both characters have a meaning in XML, which makes the two rounds of escaping visible.
    pid->setValue("0x1<2&3");
    targets->save();

    const QString text = stored("Target/Targets");
    // The first round turns '<' into "&lt;" and '&' into "&amp;"; the second escapes each '&'
    // again, giving "&amp;lt;" and "&amp;amp;". Reading has to undo both rounds.
    EXPECT_TRUE(text.contains("usbPid=\"0x1&amp;lt;2&amp;amp;3\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("name=\"ARM Simulator\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("favorite=\"Yes\"")) << text.toStdString();
    // A target that is no favourite says so explicitly.
    EXPECT_TRUE(text.contains("favorite=\"No\"")) << text.toStdString();
    // The document type stands in exported files only, not in the setting.
    EXPECT_FALSE(text.contains("DOCTYPE"));
    // Only values other than the default are written.
    EXPECT_FALSE(text.contains("usbVid")) << text.toStdString();

    // Loading makes new targets from the stored text.
    const QString name = probe->text(0);
    // Kept only to be compared with the new pointer; it is not followed after the load.
    TargetInterface *before = probe->target();
    targets->load();
    TargetInterfaceListViewItem *reread = row(name);
    ASSERT_NE(reread, nullptr);
    EXPECT_NE(reread->target(), before);
    ASSERT_NE(propertyNamed(reread->target(), "usbPid"), nullptr);
    EXPECT_EQ(propertyNamed(reread->target(), "usbPid")->value(), "0x1<2&3");
}

TEST_F(TargetWindowTest, TheSelectedTargetShowsInThePropertiesWindowAndItsDialog)
{
    propertiesWindow = new PropertiesWindow(QStringLiteral("Properties &Window"), QIcon(), "PropertiesWindow",
                                            arm.get(), "$ide_properties_window");
    targets->load();
    targets->newTarget(kindIndex("GenericFT2232TargetInterface"));
    TargetInterfaceListViewItem *probe = rowOfClass("GenericFT2232TargetInterface");
    ASSERT_NE(probe, nullptr);
    targets->listView()->setCurrentItem(probe);
    // Called by hand here; it brings the actions and the properties window in line with the
    // current row.
    targets->targetSelectionChanged();
    EXPECT_TRUE(targets->action(TargetWindow::TargetProperties)->isEnabled());
    // The key shows that the properties window now displays the target and not, say, a project.
    ASSERT_EQ(propertiesWindow->ownerKey(), "target-properties");
    EXPECT_EQ(propertiesWindow->propertyView()->columnText(0), "Target Properties");

    // An edit in the properties window reaches the target and is saved at once.
    PropertyValue *shownPid = nullptr;
    // Takes the value out of the list that the window shows, because an edit made there is what
    // has to reach the target.
    for (PropertyValue *value : *propertiesWindow->shownList())
        if (value->propertyClass()->name() == "usbPid")
            shownPid = value;
    ASSERT_NE(shownPid, nullptr);
    shownPid->setPropertyValue("0x6011");
    EXPECT_EQ(propertyNamed(probe->target(), "usbPid")->value(), "0x6011");
    // No save() was called: the edit itself stored the list.
    EXPECT_TRUE(stored("Target/Targets").contains("usbPid=\"0x6011\"")) << stored("Target/Targets").toStdString();

    QString caption;
    // The steps are set up before the action runs, because the dialog blocks until a step closes
    // it.
    ModalSteps steps({[&](QWidget *dialog) {
        caption = dialog->windowTitle();
        EXPECT_NE(qobject_cast<SimplePropertiesDialog *>(dialog), nullptr);
        static_cast<QDialog *>(dialog)->reject();
    }});
    targets->action(TargetWindow::TargetProperties)->activate();
    EXPECT_EQ(steps.done, 1);
    EXPECT_EQ(caption, "Target Properties");
    // Taken away before the fixture removes the main window it was made for.
    delete propertiesWindow;
}

// Undocked, the Targets window is a window of its own; the dialog still stands over the main window,
// and the values a target makes only for the dialog go when it closes.
TEST_F(TargetWindowTest, ThePropertiesDialogStandsOverTheMainWindowAndFreesTheValuesMadeForIt)
{
    // Counts its own destruction in the target, so the test can see when the dialog's value goes.
    struct MadeValue : SimplePropertyValue {
        MadeValue(PropertyClass *propertyClass, int &freed) : SimplePropertyValue(propertyClass, "made"), freed(freed) {}
        ~MadeValue() override { ++freed; }
        int &freed;
    };
    struct MakingTarget : ProbeDouble {
        using ProbeDouble::ProbeDouble;
        // Adds a new value at each call and keeps no pointer to it: whoever asked for the list has
        // to free it.
        void properties(std::vector<PropertyValue *> &list) override
        {
            ProbeDouble::properties(list);
            list.push_back(new MadeValue(made, freed));
        }
        PropertyClass *made = nullptr;
        int freed = 0;
    };
    targets->load();
    PropertyClass note("note", PropertyType::String, "Target", "Target", "Note", "", QString(), 0);
    // Uses the helpers of the simulator's target, which stays in its row for the whole test.
    MakingTarget making(row("ARM Simulator")->target()->helper());
    making.made = &note;
    auto *item = new TargetInterfaceListViewItem(targets->listView(), nullptr, &making, "ARMSimulatorTargetInterface");
    targets->listView()->setCurrentItem(item);
    targets->targetSelectionChanged();
    // Makes the targets window a top-level window. A dialog that took window() as its parent would
    // now stand over the wrong one, which the next check makes sure of.
    targets->setWindowFlags(Qt::Window);
    ASSERT_NE(targets->window(), arm.get());

    // Choosing the row may already have made and freed values, so only the difference counts.
    const int freedBefore = making.freed;
    QWidget *parent = nullptr;
    ModalSteps steps({[&](QWidget *dialog) {
        parent = dialog->parentWidget();
        static_cast<QDialog *>(dialog)->reject();
    }});
    targets->action(TargetWindow::TargetProperties)->activate();
    EXPECT_EQ(steps.done, 1);
    EXPECT_EQ(parent, arm.get());
    // The dialog asked once for the properties, and the one value made for it is gone when the
    // action returns.
    EXPECT_EQ(making.freed, freedBefore + 1);
    // Docked again before the test ends, so the window is a child of the main window when that is
    // taken down.
    targets->setWindowFlags(Qt::Widget);
    delete item;
}

// The GDB Server target chooses its server type among its properties: a type brings its port and
// commands and leaves them to "Custom" to change, and the port reads as the number it is. Read back,
// the definitions keep what the user set after the type.
TEST_F(TargetWindowTest, TheGdbServerTargetsPropertiesChooseTheServerTypeAndShowThePortUngrouped)
{
    propertiesWindow = new PropertiesWindow(QStringLiteral("Properties &Window"), QIcon(), "PropertiesWindow",
                                            arm.get(), "$ide_properties_window");
    propertiesWindow->resize(400, 500);
    propertiesWindow->show();
    targets->load();
    // Looks the row up at each call, since the same selection is made again after a load has
    // replaced the targets.
    const auto select = [&] {
        targets->listView()->setCurrentItem(row("GDB Server"));
        targets->targetSelectionChanged();
    };
    ASSERT_NE(row("GDB Server"), nullptr);
    select();
    // The rows as the window shows them: the setting's text, "(read-only)" after it where it is.
    const auto shown = [&] {
        // Keyed by the text shown for each setting. Rows that are no property, or that hold no
        // value, are passed over by the two checks.
        QMap<QString, QString> rows;
        for (Q3ListViewItemIterator it(propertiesWindow->propertyView()); it.current(); ++it)
            if (auto *item = dynamic_cast<PropertyListViewItem *>(it.current()))
                if (PropertyValue *value = item->propertyValue())
                    rows[value->propertyClass()->shortDescription()] =
                        item->settingText() + (value->isReadOnly() ? " (read-only)" : "");
        return rows;
    };
    // Goes through the shown list, as an edit does, and lets pending events run so that the rows
    // which depend on the type are up to date when they are read.
    const auto setShown = [&](const QString &name, const QString &text) {
        for (PropertyValue *value : *propertiesWindow->shownList())
            if (value->propertyClass()->name() == name)
                value->setPropertyValue(text);
        QApplication::processEvents();
    };
    QMap<QString, QString> rows = shown();
    // The definition in the default file names no type, so these are the values a new target
    // starts with.
    EXPECT_EQ(rows.value("Type"), "Kestrix");
    EXPECT_EQ(rows.value("Port"), "2331");
    EXPECT_EQ(rows.value("Reset and Stop Command"), "reset (read-only)");
    EXPECT_EQ(rows.value("Read Timeout"), "60 seconds");
    saveWindowScreenshot(propertiesWindow);

    // A new type replaces the port and the commands together: 2331 becomes 3333 and "reset"
    // becomes "reset halt".
    setShown("gdb_server_type", "OpenOCD");
    rows = shown();
    EXPECT_EQ(rows.value("Type"), "OpenOCD");
    EXPECT_EQ(rows.value("Port"), "3333");
    EXPECT_EQ(rows.value("Reset and Stop Command"), "reset halt (read-only)");
    EXPECT_EQ(rows.value("Auto Start GDB Server"), "No");
    setShown("gdb_server_type", "Custom");
    EXPECT_EQ(shown().value("Reset and Stop Command"), "reset halt") << "Custom leaves them editable";
    // Choosing OpenOCD again drops this command for the type's own, while the port set after the
    // type stays at 2331 although OpenOCD would bring 3333.
    setShown("gdb_server_reset_command", "monitor reset");
    setShown("gdb_server_type", "OpenOCD");
    setShown("gdb_server_port", "2331");
    EXPECT_EQ(shown().value("Port"), "2331");

    // The type read back brings no defaults over the values set after it.
    targets->load();
    // Selected anew because the load made a new target. Had the type been applied last, the port
    // would read 3333 here.
    select();
    rows = shown();
    EXPECT_EQ(rows.value("Type"), "OpenOCD");
    EXPECT_EQ(rows.value("Port"), "2331");
    EXPECT_EQ(rows.value("Reset and Stop Command"), "reset halt (read-only)");
    // Removed before the fixture takes down the main window.
    delete propertiesWindow;
}

// The selected target decides which of the project's trace rows can be edited: the ST-LINK probe
// keeps those it cannot use from editing, in the properties window of the project.
TEST_F(TargetWindowTest, TheSelectedSTLinkTargetKeepsTheProjectsTraceRowsItCannotUseFromEditing)
{
    propertiesWindow = new PropertiesWindow(QStringLiteral("Properties &Window"), QIcon(), "PropertiesWindow",
                                            arm.get(), "$ide_properties_window");
    targets->load();
    targets->newTarget(kindIndex("ARMSTLinkTargetInterface"));
    QTemporaryDir example;
    copyExampleTo(example.path());
    ProjectElement *project = openExampleInExplorer(arm.get(), example.filePath("hello.duz"));
    ASSERT_TRUE(project);
    StandardProjectSystem *system = arm->projectSystem();
    // The editable rows depend on the selected target, so each case goes through the window's own
    // handling of a selection.
    const auto select = [&](TargetInterfaceListViewItem *row) {
        ASSERT_NE(row, nullptr);
        targets->listView()->setCurrentItem(row);
        targets->targetSelectionChanged();
    };
    // The rows the project's properties window shows, read-only ones marked.
    const auto traceRows = [&] {
        // Shown afresh at each call, since the read-only marks are worked out for the target and
        // the interface type of that moment.
        propertiesWindow->showProjectProperties(StandardProjectSystem::itemOfElement(project), "Debug", QString(),
                                                true);
        QMap<QString, bool> rows;
        // Keeps the settings whose names speak of trace or "mtb", and maps each one to whether it
        // is read-only.
        for (PropertyValue *value : *propertiesWindow->shownList())
            if (value->propertyClass()->name().startsWith("arm_target_") &&
                (value->propertyClass()->name().contains("trace") || value->propertyClass()->name().contains("mtb")))
                rows[value->propertyClass()->name()] = value->isReadOnly();
        return rows;
    };
    select(rowOfClass("ARMSTLinkTargetInterface"));
    QMap<QString, bool> rows = traceRows();
    // Looking up a missing name in a QMap gives false, so the row's presence is made sure of
    // first.
    ASSERT_TRUE(rows.contains("arm_target_trace_SWO_speed")) << QStringList(rows.keys()).join(' ').toStdString();
    // Without a trace interface only the interface type and the ETM rows stay editable.
    EXPECT_TRUE(rows.value("arm_target_trace_SWO_speed"));
    EXPECT_TRUE(rows.value("arm_target_mtb_ram_size"));
    EXPECT_FALSE(rows.value("arm_target_trace_interface_type"));
    // Set for Debug, the configuration that the properties window is asked to show.
    system->setElementPropertyValue(project, system->findPropertyClass("arm_target_trace_interface_type"), "Debug",
                                    "SWO");
    rows = traceRows();
    // With SWO chosen its speed can be set, while the port size and the "mtb" rows stay closed.
    EXPECT_FALSE(rows.value("arm_target_trace_SWO_speed"));
    EXPECT_TRUE(rows.value("arm_target_trace_port_size"));
    EXPECT_TRUE(rows.value("arm_target_mtb_ram_size"));

    // Another target leaves every row editable.
    select(row("ARM Simulator"));
    rows = traceRows();
    EXPECT_FALSE(rows.value("arm_target_trace_port_size"));
    EXPECT_FALSE(rows.value("arm_target_mtb_ram_size"));
    delete propertiesWindow;
}

TEST_F(TargetWindowTest, UnreadableDefinitionsAreReportedAndTheStoredTextIsKept)
{
    // Written straight into the setting, since the window itself would not produce such a text.
    settings.builtinValue("Target/Targets")->setValue("<objects><broken");
    try {
        targets->load();
        ADD_FAILURE() << "no exception";
    } catch (const HException &e) {
        const QString message = QString::fromStdString(e.message);
        // The message quotes the text that could not be read and goes on to the line.
        EXPECT_TRUE(message.contains(" file:<objects><broken line: ")) << e.message;
    }
    EXPECT_TRUE(targets->items().isEmpty());
    // Nothing is saved after the failure: an empty list written now would cost the user all
    // definitions.
    EXPECT_EQ(stored("Target/Targets"), "<objects><broken");
    // The mark for a running load has to be cleared on the failing path as well.
    EXPECT_FALSE(targets->isLoadingDefinitions());
}

TEST_F(TargetWindowTest, ExportAndImportKeepEveryTargetAndDuplicateNames)
{
    targets->load();
    const QString file = install.filePath("exported.xml");
    targets->exportDefinitionsTo(file);
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    // A file names its document type, which the import checks; the stored setting goes without it.
    EXPECT_TRUE(exported.readAll().startsWith("<!DOCTYPE Halvane_Target_Definition_File>"));

    // Importing replaces the list; the same file twice adds every target twice.
    chooseFile(file);
    // Through the file dialog the list is replaced, so after this step there are again two
    // targets.
    targets->importTargetDefinitions();
    // Read directly, the file adds to the list: two rows and two more give four, and equal names
    // are allowed.
    targets->importDefinitionsFrom(file);
    EXPECT_EQ(names(), (QStringList{"ARM Simulator*", "ARM Simulator*", "GDB Server", "GDB Server"}));
    // "yes" is not "Yes".
    writeTestFile(install, "lower.xml",
                  "<!DOCTYPE Halvane_Target_Definition_File><objects>"
                  "<ARMSimulatorTargetInterface name=\"Lower\" favorite=\"yes\"/></objects>");
    targets->importDefinitionsFrom(install.filePath("lower.xml"));
    EXPECT_FALSE(row("Lower")->isFavorite());
    // A probe library for this host among others is read, one for other hosts only is not.
    writeTestFile(install, "hosts.xml",
                  "<!DOCTYPE Halvane_Target_Definition_File><objects>"
                  "<ARMGenericTargetInterface name=\"Here\" host=\"WINDOWS;LINUX\" DLLFileName=\"x\"/>"
                  "<ARMGenericTargetInterface name=\"Elsewhere\" host=\"WINDOWS;linux\" DLLFileName=\"x\"/>"
                  "<ARMGenericTargetInterface name=\"Anywhere\" DLLFileName=\"x\"/></objects>");
    // The host list is split at ';' and compared with upper and lower case told apart:
    // "WINDOWS;LINUX" fits here, "WINDOWS;linux" does not. Without the attribute the target fits
    // every host.
    targets->importDefinitionsFrom(install.filePath("hosts.xml"));
    EXPECT_NE(row("Here"), nullptr);
    EXPECT_EQ(row("Elsewhere"), nullptr);
    EXPECT_NE(row("Anywhere"), nullptr);
    // A file of another document type is refused with the reason.
    writeTestFile(install, "other.xml", "<!DOCTYPE Other><objects/>");
    EXPECT_THROW(targets->importDefinitionsFrom(install.filePath("other.xml")), HException);

    // Answering No to the overwrite question writes nothing.
    writeTestFile(install, "exported.xml", "kept");
    QString asked;
    // The watch for the question is set while the file dialog is still open, because accepting
    // that dialog leads straight to the question.
    chooseFile(file, [&asked] { answer("&No", &asked); });
    targets->exportTargetDefinitions();
    EXPECT_EQ(asked, "Are you sure you want to overwrite the existing file?|");
    QFile again(file);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "kept");
}

TEST_F(TargetWindowTest, AnExportThatCannotBeWrittenFailsAndLeavesTheOldFile)
{
    targets->load();
    const QString file = install.filePath("exported.xml");
    writeTestFile(install, "exported.xml", "kept");
    // The folder does not exist, so the file cannot even be opened.
    EXPECT_THROW(targets->exportDefinitionsTo(install.filePath("missing/targets.xml")), HException);
    // A disk that takes a few bytes only, in a child so that the limit binds nothing else.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going over the size limit raises this signal, which would end the process. Ignored, it
        // lets the write fail with an error that the export can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // 16 bytes are fewer than the document type line alone takes, so the export cannot fit.
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        // 1 stands for an export that returned without an error, 2 for one that failed with
        // another message.
        int status = 1;
        try {
            targets->exportDefinitionsTo(file);
        } catch (const HException &e) {
            status = e.message == ("Cannot write " + file).toStdString() ? 0 : 2;
        }
        // Leaves without running destructors or exit handlers: the child shares the test's
        // temporary folder and its buffered output with the parent.
        _exit(status);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the failed write was taken for success";
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The old contents survive the failed write, so the export must not empty the file before the
    // new text is complete.
    EXPECT_EQ(kept.readAll(), "kept");
}

TEST_F(TargetWindowTest, TheShippedDefaultFileGivesEveryDefaultTarget)
{
    // Read from the real installation, because the scratch one has no copy of it.
    QFile shipped(QStringLiteral(QUENMARK_INSTALL_DIR "/targets/targets.xml"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // Takes the place of the small default file before the first load.
    writeTestFile(install, "targets/targets.xml", shipped.readAll());
    targets->load();
    // Every element names a class the factory makes: one row each, the favourites first.
    const QStringList shown = names();
    EXPECT_EQ(shown.size(), 25) << shown.join('|').toStdString();
    EXPECT_EQ(shown.mid(0, 5),
              (QStringList{"ARM Simulator*", "Brannoc Kestrix*", "Brisel*", "CMSIS-DAP*", "ST-LINK/V2-V3*"}));
    // The record counts the same 25, so no element was noted without giving a row.
    EXPECT_EQ(stored("Target/Initialised Targets").split(';').size(), 25);
    TargetInterfaceListViewItem *xds = row("Texas Instruments XDS100");
    ASSERT_NE(xds, nullptr);
    ASSERT_NE(propertyNamed(xds->target(), "outputValue2"), nullptr);
    // Shows that an element's attributes arrive in the target as property values.
    EXPECT_EQ(propertyNamed(xds->target(), "outputValue2")->value(), "0x083a");
}

TEST_F(TargetWindowTest, RestoringTheDefaultsDisconnectsTheConnectedTargetFirst)
{
    QTemporaryDir example;
    connectSimulator(example);
    ASSERT_NE(arm->connectedTargetInterface(), nullptr);
    // A target that is not among the defaults; it has to be gone after the restore.
    targets->newTarget(kindIndex("GenericFT2232TargetInterface"));
    QString asked;
    answer("&Yes", &asked);
    targets->restoreDefaultTargets();
    EXPECT_EQ(asked, "Are you sure you want to overwrite the existing targets with the default set of targets?|");
    // Restoring replaces the rows, so the connection must not outlast the target it belonged to.
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    EXPECT_EQ(names(), (QStringList{"ARM Simulator*", "GDB Server"}));
}

TEST_F(TargetWindowTest, PastingCopiesTheCopiedTargetsCurrentValuesUnderANewName)
{
    targets->load();
    targets->newTarget(kindIndex("GenericFT2232TargetInterface"));
    TargetInterfaceListViewItem *original = rowOfClass("GenericFT2232TargetInterface");
    ASSERT_NE(original, nullptr);
    const QString name = original->text(0);
    // The value at the time of the copy; finding it in the pasted target would mean that a
    // snapshot was taken.
    propertyNamed(original->target(), "usbPid")->setValue("0x1111");
    targets->listView()->setCurrentItem(original);
    targets->copy();
    // The clipboard holds the target's own values: a change after the copy is pasted too, but the
    // name is the one the row showed when it was copied.
    propertyNamed(original->target(), "usbPid")->setValue("0x2222");
    original->setText(0, "Renamed");
    targets->itemRenamed(original, 0);
    targets->paste();
    // Named after the text at the time of the copy, not after "Renamed".
    TargetInterfaceListViewItem *pasted = row("Copy Of " + name);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->target()->targetName(), "Copy Of " + name);
    EXPECT_EQ(propertyNamed(pasted->target(), "usbPid")->value(), "0x2222");
    // The pasted target is stored at once, without a save() from the test.
    EXPECT_TRUE(stored("Target/Targets").contains("Copy Of " + name));
}

TEST_F(TargetWindowTest, TheNewTargetMenuOffersEveryKindInTableOrderAndMakesTheChosenOne)
{
    targets->load();
    // No row stands for a click beside the targets. The menu belongs to the caller, here the smart
    // pointer.
    std::unique_ptr<CorvelPopupMenu> menu(targets->contextMenuFor(nullptr));
    QMenu *kinds = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == "&New Target Interface")
            kinds = action->menu();
    ASSERT_NE(kinds, nullptr);
    // The serial loader is offered too.
    EXPECT_EQ(menuTexts(kinds),
              (QStringList{"USB Brisel for ARM", "ARM Simulator", "Serial Loader", "Olimex ARM-USB-OCD",
                           "Olimex ARM-USB-TINY", "Amontec JTAGkey", "Xverve Signalyzer H", "Generic FT2232 Device",
                           "CMSIS-DAP", "Macraigor Wiggler (20 Pin)", "Macraigor Wiggler (14 Pin)", "Generic",
                           "Zylin ZY1000", "GDB Server", "ST-Link"}));
    // One kind is taken from the middle of the list and one further on, so an entry that made its
    // neighbour's class would be noticed.
    for (const char *chosen : {"CMSIS-DAP", "Macraigor Wiggler (14 Pin)"})
        for (QAction *action : kinds->actions())
            if (action->text() == chosen)
                action->trigger();
    EXPECT_NE(rowOfClass("CMSIS_DAP_ARMTargetInterface"), nullptr);
    EXPECT_NE(rowOfClass("ARM14PinWigglerTargetInterface"), nullptr);
}

TEST_F(TargetWindowTest, TheCommandsAndTheContextMenuFollowTheConnection)
{
    // Without targets the menu offers new targets, a paste with nothing copied and the admin menu.
    EXPECT_EQ(targets->listView()->resizeMode(), Q3ListView::LastColumn) << "the names take the whole width";
    std::unique_ptr<CorvelPopupMenu> empty(targets->contextMenuFor(nullptr));
    EXPECT_EQ(menuTexts(empty.get()), (QStringList{"&New Target Interface", "&Paste", "&Admin"}));
    // "&Paste" is missing from the enabled entries because nothing has been copied yet.
    EXPECT_EQ(menuTexts(empty.get(), true), (QStringList{"&New Target Interface", "&Admin"}));

    targets->load();
    TargetInterfaceListViewItem *simulator = row("ARM Simulator");
    targets->listView()->setCurrentItem(simulator);
    targets->targetSelectionChanged();
    EXPECT_TRUE(targets->action(TargetWindow::TargetConnectSelected)->isEnabled());
    // The action names the target it would connect, so its text changes with the selection.
    EXPECT_EQ(targets->action(TargetWindow::TargetConnectSelected)->menuText(), "&Connect ARM Simulator");
    EXPECT_FALSE(targets->action(TargetWindow::TargetDisconnectConnected)->isEnabled());

    // Without an active project nothing connects, and the refusal goes on to the main loop.
    try {
        targets->connectSelectedTargetInterface();
        ADD_FAILURE() << "connected without a project";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "Cannot connect: no active project");
    }
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    // A refused connection leaves no mark on the row.
    EXPECT_EQ(simulator->adornmentText(0, 0), "");

    // The example's active project names the memory: the simulator connects for it.
    QTemporaryDir example;
    copyExampleTo(example.path());
    // The project window has to exist before the solution is opened and its project made active.
    new ProjectWindow(arm.get());
    arm->openSolution(example.filePath("hello.duz"), true);
    arm->setActiveProject("Hello");
    QString failure;
    answer("OK", &failure);
    targets->connectSelectedTargetInterface();
    EXPECT_EQ(failure, "") << failure.toStdString();
    // The row's own target is connected, not a copy of it.
    ASSERT_EQ(arm->connectedTargetInterface(), simulator->target());
    EXPECT_EQ(simulator->adornmentText(0, 0), "Connected");
    EXPECT_FALSE(targets->action(TargetWindow::TargetConnectSelected)->isEnabled());
    EXPECT_TRUE(targets->action(TargetWindow::TargetDisconnectConnected)->isEnabled());
    EXPECT_EQ(targets->action(TargetWindow::TargetDisconnectConnected)->menuText(), "&Disconnect ARM Simulator");
    std::unique_ptr<CorvelPopupMenu> menu(targets->contextMenuFor(simulator));
    // Deleting or renaming is barred while the target is connected; copying is not.
    const QStringList enabled = menuTexts(menu.get(), true);
    EXPECT_FALSE(enabled.contains("De&lete"));
    EXPECT_FALSE(enabled.contains("Rena&me"));
    EXPECT_TRUE(enabled.contains("&Copy"));
    // The default file marks the simulator as a favourite, so the entry offers the opposite.
    EXPECT_TRUE(menuTexts(menu.get()).contains("Forget &Favorite"));
    EXPECT_EQ(targets->findTarget("ARM Simulator"), simulator->target());

    targets->disconnectConnectedTargetInterface();
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    EXPECT_FALSE(simulator->target()->connected());
    EXPECT_TRUE(targets->action(TargetWindow::TargetConnectSelected)->isEnabled());

    // Forgetting the favourite moves the row into name order.
    targets->toggleFavorite();
    // Only the star is lost here: by name "ARM Simulator" stands before "GDB Server" as well.
    EXPECT_EQ(names(), (QStringList{"ARM Simulator", "GDB Server"}));
}

// The extras script names the entries of the connected target's context menu and gives their
// scripts; choosing one runs its script and nothing else.
TEST_F(TargetWindowTest, TheExtrasOfTheConnectedTargetAreEntriesOfItsMenuThatRunTheirScripts)
{
    QTemporaryDir example;
    // The script is an object literal in parentheses whose keys become entries and whose values
    // are scripts. One key is quoted because of its blank, the other is a bare name.
    TargetInterfaceListViewItem *simulator = connectSimulator(
        example, "target_extras_script=\"({'Erase Flash': 'TargetInterface.pokeWord(0x20000020, 1)', "
                 "Unlock: 'TargetInterface.pokeWord(0x20000024, 2)'})\"");
    TargetInterface *target = simulator->target();
    ASSERT_EQ(arm->connectedTargetInterface(), target);
    // Twelve zero bytes cover both words that the scripts would write and one more, so a stray
    // write shows too.
    const unsigned char zeros[12] = {};
    target->memoryInterface()->pokeBytes(0x20000020, sizeof zeros, zeros);

    // The menu lists the entries whenever it opens; it runs none of their scripts.
    std::unique_ptr<CorvelPopupMenu> menu(targets->contextMenuFor(simulator));
    const QStringList texts = menuTexts(menu.get());
    const int first = int(texts.indexOf("Erase Flash"));
    ASSERT_GE(first, 0) << texts.join('|').toStdString();
    // The entries stand together and in the script's own order.
    EXPECT_EQ(texts.mid(first, 2), (QStringList{"Erase Flash", "Unlock"}));
    // Still zero: building the menu read the names but ran neither of the scripts.
    EXPECT_EQ(targetBytes(target, 0x20000020, 12), QByteArray(12, '\0'));
    EXPECT_FALSE(texts.contains("TargetInterface.pokeWord(0x20000024, 2)")) << "scripts are no entries";
    for (QAction *action : menu->actions())
        if (action->text() == "Unlock")
            action->trigger();
    // Only the word at offset 4 has changed. The 2 comes first in it because the memory is
    // little-endian; "Erase Flash" at offset 0 has not run.
    EXPECT_EQ(targetBytes(target, 0x20000020, 12), QByteArray::fromHex("000000000200000000000000"));
    const QStringList log = allLogTexts(processTargetLog->root());
    EXPECT_TRUE(log.contains("Executing target extras script")) << log.join('|').toStdString();
    EXPECT_TRUE(log.contains("Executing target extra Unlock")) << log.join('|').toStdString();
    EXPECT_TRUE(log.contains("Executing Extra+(Unlock) script TargetInterface.pokeWord(0x20000024, 2)"))
        << log.join('|').toStdString();

    // Disconnected, the target has no extras to offer.
    targets->disconnectConnectedTargetInterface();
    std::unique_ptr<CorvelPopupMenu> disconnected(targets->contextMenuFor(simulator));
    EXPECT_FALSE(menuTexts(disconnected.get()).contains("Unlock"));

    // An extras script that fails costs the menu its extras, not the menu; the failure is shown.
    struct BrokenExtras : ProbeDouble {
        using ProbeDouble::ProbeDouble;
        // Stands in for a script that throws while the menu is being built.
        QStringList runExtrasScript() override { throw HException("Extras script error"); }
    } broken(target->helper());
    auto *brokenRow = new TargetInterfaceListViewItem(targets->listView(), nullptr, &broken, "ARMSimulatorTargetInterface");
    QString failure;
    answer("OK", &failure);
    std::unique_ptr<CorvelPopupMenu> brokenMenu(targets->contextMenuFor(brokenRow));
    EXPECT_TRUE(menuTexts(brokenMenu.get()).contains("&Copy"));
    EXPECT_EQ(failure, "Extras script error|");
    // The menu was made for this row, so it goes first.
    brokenMenu.reset();
    delete brokenRow;
}

TEST_F(TargetWindowTest, DockSiteAndSessionAttributes)
{
    EXPECT_EQ(targets->defaultDockSite("Standard"), "*DockRightMiddle");
    EXPECT_EQ(targets->defaultDockSite("Debug"), "DockRightMiddle");
    QDomDocument document;
    QDomElement element = document.createElement("TargetWindow");
    element.setAttribute("programFileName", "/tmp/app.hex");
    // The session is read from one element and written to another, so what is found there has
    // passed through the window. The file need not exist for that.
    targets->restoreSession(document, element, QString());
    QDomElement saved = document.createElement("TargetWindow");
    targets->saveSession(document, saved, QString());
    EXPECT_EQ(saved.attribute("programFileName"), "/tmp/app.hex");
    // Written although the restored session had no action in it.
    EXPECT_TRUE(saved.hasAttribute("programAction"));
}

TEST_F(TargetWindowTest, ProgrammingWritesTheFileAndAFailedVerifyOffersTheComparison)
{
    QTemporaryDir example;
    TargetInterfaceListViewItem *simulator = connectSimulator(example);
    ASSERT_EQ(arm->connectedTargetInterface(), simulator->target());
    TargetInterface *target = simulator->target();
    // 18 bytes, so a dump in lines of 16 needs a second line.
    const QByteArray image = QByteArray::fromHex("00112233445566778899aabbccddeeff0102");
    const QString file = example.filePath("image.bin");
    writeTestFile(example, "image.bin", image);

    // Nothing remembered yet: the file is the active project's output.
    ASSERT_FALSE(arm->buildConfiguration().isEmpty());
    // The file that the dialog is expected to propose while nothing is remembered.
    const QString output = arm->projectSystem()->outputFilePath(projectWindow->activeProjectElement(),
                                                                arm->buildConfiguration(), true);
    ASSERT_FALSE(output.isEmpty());

    // The dialog's choices are carried out and remembered; the loader-less simulator offers its
    // memory's actions.
    ModalSteps steps({[&](QWidget *shown) {
        auto *dialog = qobject_cast<ProgramTargetDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->fileNameEdit->text(), output);
        EXPECT_EQ(dialog->windowTitle(), "Program");
        EXPECT_TRUE(labelTexts(dialog).contains("Program Target Memory"));
        EXPECT_GE(dialog->actionCombo->findText("Program Only"), 0);
        EXPECT_GE(dialog->actionCombo->findText("Verify Only"), 0);
        dialog->fileNameEdit->setText(file);
        dialog->fileTypeCombo->setCurrentIndex(dialog->fileTypeCombo->findText("Binary"));
        // An expression: it is evaluated to 0x20000010 when the file is loaded.
        dialog->addressEdit->setText("0x20000000 + 0x10");
        dialog->actionCombo->setCurrentIndex(dialog->actionCombo->findText("Program Only"));
        dialog->accept();
    }});
    targets->showProgrammingDialog();
    EXPECT_EQ(steps.done, 1);
    EXPECT_EQ(targetBytes(target, 0x20000010, image.size()), image);
    QDomDocument document;
    QDomElement session = document.createElement("TargetWindow");
    // Saving the session is how the test sees what the window has remembered from the dialog.
    targets->saveSession(document, session, QString());
    EXPECT_EQ(session.attribute("programFileName"), file);
    EXPECT_EQ(session.attribute("programFileType"), "Binary");
    // Kept as typed and not as the computed address.
    EXPECT_EQ(session.attribute("programLoadAddress"), "0x20000000 + 0x10");
    EXPECT_EQ(session.attribute("programAction"), "Program Only");
    EXPECT_FALSE(target->isLoading());

    // Cancelled, the dialog runs nothing, though the remembered choices would program again.
    const unsigned char marker = 0xA5;
    // The image starts with 00, so 0xA5 would be overwritten if the cancelled dialog still
    // programmed.
    target->memoryInterface()->pokeBytes(0x20000010, 1, &marker);
    ModalSteps cancelled({[](QWidget *shown) { static_cast<QDialog *>(shown)->reject(); }});
    targets->showProgrammingDialog();
    EXPECT_EQ(cancelled.done, 1);
    EXPECT_EQ(targetBytes(target, 0x20000010, 1), QByteArray(1, char(marker)));
    // Puts the image's first byte back, as the verify below expects the memory to match the file.
    target->memoryInterface()->pokeBytes(0x20000010, 1, reinterpret_cast<const unsigned char *>(image.constData()));

    QString shown;
    answer("OK", &shown);
    executeProgramAction(targets, QString(), file, "bin", "0x20000010", QString(), "Verify Only");
    EXPECT_EQ(shown, "Verifier has found no errors.|");

    // A changed byte fails the verify; Yes shows the file beside the memory read back.
    const unsigned char changed = 0x5A;
    // Offset 3 of the image, where the file has 33.
    target->memoryInterface()->pokeBytes(0x20000013, 1, &changed);
    QStringList left, right;
    std::vector<int> differing;
    // Two dialogs follow each other: the question first and, after Yes, the comparison.
    ModalSteps compare({[&](QWidget *question) {
                            shown = qobject_cast<CorvelMessageBox *>(question)->text();
                            EXPECT_EQ(question->parentWidget(), targets);
                            click(question, "Yes");
                        },
                        [&](QWidget *view) {
                            auto *diff = qobject_cast<VerifyDiffDialog *>(view);
                            ASSERT_NE(diff, nullptr);
                            left = plainTexts(*diff->pane(0));
                            right = plainTexts(*diff->pane(1));
                            differing = diff->differentRows();
                            diff->reject();
                        }});
    executeProgramAction(targets, QString(), file, "bin", "0x20000010", QString(), "Verify Only");
    EXPECT_EQ(compare.done, 2);
    EXPECT_EQ(shown, "Do you want to compare the differences?");
    // The dump line for 0x20000010 is row 1. It differs in its fourth byte, 33 in the file and 5A
    // in the memory; the line with the last two bytes matches.
    EXPECT_EQ(differing, std::vector<int>{1});
    EXPECT_EQ(left.value(1), "20000010: 00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF");
    EXPECT_EQ(right.value(1), "20000010: 00 11 22 5A 44 55 66 77 88 99 AA BB CC DD EE FF");

    // The flow's own failures leave the target out of its load bracket.
    const struct {
        // Each case fails at another point: no file, a missing file, an incomplete address, an
        // address that is no number, an incomplete size.
        const char *file, *type, *address, *size, *action, *message;
    } failures[] = {
        {"", "bin", "0", "", "Program Only", "No executable to load"},
        {"missing.bin", "bin", "0", "", "Program Only", "missing.bin does not exist."},
        {"image.bin", "bin", "0x2000 +", "", "Program Only", "invalid load address"},
        {"", "", "zz", "4", "Erase Range", "invalid start address"},
        {"", "", "0x20000000", "4 *", "Lock Range", "invalid size"},
    };
    for (const auto &failure : failures) {
        // An empty name stays empty, the others get the test's folder in front. The message for
        // the missing file gives the bare name nevertheless.
        const QString name = *failure.file ? example.filePath(failure.file) : QString();
        try {
            executeProgramAction(targets, QString(), name, failure.type, failure.address, failure.size, failure.action);
            ADD_FAILURE() << "no exception for " << failure.message;
        } catch (const HException &e) {
            EXPECT_EQ(e.message, failure.message);
        }
        // A target left in its loading state would count as busy for the commands that follow.
        EXPECT_FALSE(target->isLoading()) << failure.message;
    }
}

TEST_F(TargetWindowTest, TheProgrammingActionsFollowTheMemoryInterfaceAndRememberedTextsAreRestored)
{
    // Without a memory interface there is nothing to erase or lock, so only the two actions on a
    // file remain.
    EXPECT_EQ(ProgramActions::offeredBy(nullptr), (QStringList{"Program Only", "Verify Only"}));
    QComboBox combo;
    combo.addItems({"Program Only", "Verify Only"});
    ProgramTargetDialog::restoreText(&combo, "Verify Only");
    EXPECT_EQ(combo.currentText(), "Verify Only");
    // A text the combo lacks replaces the current item's text.
    ProgramTargetDialog::restoreText(&combo, "Erase All");
    EXPECT_EQ(combo.currentText(), "Erase All");
    // No entry was added: the text of "Verify Only", the current one, was overwritten.
    EXPECT_EQ(combo.count(), 2);

    // A loader without memory of its own works on the target's: nothing is skipped unreported.
    targets->load();
    ProbeDouble probe(row("ARM Simulator")->target()->helper());
    // The double gives null for its loader's memory, so the bracket falls back to the target's
    // own.
    EXPECT_EQ(LoadBracket::memoryOf(&probe), probe.memoryInterface());
}

TEST_F(TargetWindowTest, RangeCommandsAskForTheRangeAndRefuseBadTextsBeforeTouchingTheTarget)
{
    QTemporaryDir example;
    TargetInterfaceListViewItem *simulator = connectSimulator(example);
    ASSERT_EQ(arm->connectedTargetInterface(), simulator->target());
    targets->targetSelectionChanged();
    EXPECT_TRUE(targets->action(TargetWindow::EraseMemoryRangeConnected)->isEnabled());
    // The simulator has no JTAG access to explore.
    EXPECT_FALSE(targets->action(TargetWindow::ExploreSelectedTarget)->isEnabled());

    QString caption;
    QStringList labels;
    ModalSteps steps({[&](QWidget *shown) {
        auto *dialog = qobject_cast<RangeDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        labels = labelTexts(dialog);
        EXPECT_EQ(dialog->startEdit->objectName(), "start-address:flat");
        // The start is valid and the length an unfinished expression, so the refusal has to come
        // from the second text.
        dialog->startEdit->setText("0x20000000");
        dialog->lengthEdit->setText("64 *");
        dialog->accept();
    }});
    try {
        targets->unlockRangeOn(targets, simulator->target());
        ADD_FAILURE() << "no exception";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "invalid length");
    }
    EXPECT_EQ(caption, "UnLock");
    EXPECT_TRUE(labels.contains("UnLock Target Memory"));
    EXPECT_TRUE(labels.contains("Start Address:"));
    EXPECT_TRUE(labels.contains("Number of bytes:"));
    // The texts are evaluated before the load begins, so a refusal leaves nothing to undo.
    EXPECT_FALSE(simulator->target()->isLoading());

    // Cancelled: no range.
    ModalSteps cancel({[](QWidget *shown) { static_cast<QDialog *>(shown)->reject(); }});
    // Any value but zero will do, to show that a cancelled dialog leaves the caller's variables
    // alone.
    uint32_t start = 7, length = 7;
    EXPECT_FALSE(RangeDialog::getRange(targets, "Erase", start, length));
    EXPECT_EQ(start, 7u);
}

TEST_F(TargetWindowTest, RangeCommandsChangeTheTargetsOwnMemoryAndTheDialogsWholeMemoryActionsTheLoaders)
{
    QTemporaryDir example;
    // Has both memories, so each recorded change tells which one was used.
    LoaderProbeDouble probe(releasedSimulatorHelper(example));
    auto *item = connectInOwnRow(&probe);
    ASSERT_EQ(arm->connectedTargetInterface(), &probe);

    // The program action has no menu entry of its own; its loaders enable it.
    EXPECT_TRUE(targets->action(TargetWindow::ProgramConnectedTarget)->isEnabled());
    // Filled by the step, to be compared after the dialog is gone.
    QStringList regions;
    ModalSteps program({[&](QWidget *shown) {
        auto *dialog = qobject_cast<ProgramTargetDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < dialog->memoryRegionCombo->count(); ++i)
            regions << dialog->memoryRegionCombo->itemText(i);
        dialog->reject();
    }});
    targets->action(TargetWindow::ProgramConnectedTarget)->activate();
    EXPECT_EQ(program.done, 1);
    EXPECT_EQ(regions, QStringList{"Flash"});
    // Counts across the whole test: three range commands, then three whole-memory actions.
    QSignalSpy invalidated(arm.get(), &CorvelWindow::invalidateMemoryWindows);

    // The loader last chosen does not matter: a range command works on the target's own memory.
    probe.selectLoader("Flash");
    // Member function pointers let one loop drive the three commands; beside each stands the
    // change it must cause.
    const struct {
        void (TargetWindow::*command)();
        const char *change;
    } ranges[] = {
        {&TargetWindow::eraseRangeConnectedTargetInterface, "erase 0x1000 256 on own"},
        {&TargetWindow::lockRangeConnectedTargetInterface, "lock 0x1000 256 on own"},
        {&TargetWindow::unlockRangeConnectedTargetInterface, "unlock 0x1000 256 on own"},
    };
    for (const auto &range : ranges) {
        // Cleared for each command, so the comparison below covers one command from start to end.
        probe.calls.clear();
        ModalSteps steps({[](QWidget *shown) {
            auto *dialog = qobject_cast<RangeDialog *>(shown);
            ASSERT_NE(dialog, nullptr);
            dialog->startEdit->setText("0x1000");
            // Evaluated to 256, the size in the expected texts.
            dialog->lengthEdit->setText("64*4");
            dialog->accept();
        }});
        (targets->*range.command)();
        EXPECT_EQ(steps.done, 1);
        // The target is reset and halted before the change. No loader is selected, though "Flash"
        // was the last one chosen.
        EXPECT_EQ(probe.calls, (QStringList{"reset, halted for download", range.change}));
        EXPECT_FALSE(probe.isLoading());
    }
    EXPECT_EQ(invalidated.count(), 3) << "the memory views read again after each";

    // The dialog's whole-memory actions work on the chosen loader's memory and name its kind; the
    // default loader is chosen again after them.
    const struct {
        const char *action, *change;
    } wholes[] = {{"Erase All", "erase all Flash on loader"},
                  {"Lock All", "lock all Flash on loader"},
                  {"Unlock All", "unlock all Flash on loader"}};
    // The memory views are told once the bracket is closed and the default loader is back.
    const QMetaObject::Connection told = QObject::connect(arm.get(), &CorvelWindow::invalidateMemoryWindows, [&] {
        probe.calls << (probe.isLoading() ? "views told while loading" : "views told");
    });
    for (const auto &whole : wholes) {
        probe.calls.clear();
        // Only the region and the action are given; a whole-memory action needs neither a file nor
        // a range.
        executeProgramAction(targets, "Flash", QString(), QString(), QString(), QString(), whole.action);
        // The order matters: the loader is chosen, its memory changed, the default loader put
        // back, and only then are the views told to read again.
        EXPECT_EQ(probe.calls, (QStringList{"select Flash", whole.change, "select ", "views told"}));
        EXPECT_FALSE(probe.isLoading());
    }
    // A load that cannot be finished (the loader's stop or reset failed) is the action's failure,
    // and the views are not told; a failure already on its way is not replaced by it.
    probe.finishFailure = "could not reset the target";
    // In the first case the end of the load itself fails. In the second the address has already
    // been refused and the end fails as well; the first error is the one that must arrive.
    const struct {
        const char *action, *address, *message;
    } unfinished[] = {{"Erase All", "", "could not reset the target"},
                      {"Erase Range", "zz", "invalid start address"}};
    for (const auto &load : unfinished) {
        probe.calls.clear();
        try {
            executeProgramAction(targets, "Flash", QString(), QString(), load.address, "4", load.action);
            ADD_FAILURE() << "no exception for " << load.message;
        } catch (const HException &e) {
            EXPECT_EQ(e.message, load.message);
        }
        // The default loader is chosen again even after a failure, as the last thing done.
        EXPECT_EQ(probe.calls.value(probe.calls.size() - 1), "select ") << load.message;
        EXPECT_FALSE(probe.calls.contains("views told")) << load.message;
        EXPECT_FALSE(probe.isLoading()) << load.message;
    }
    // Cleared so that the steps below do not run into the same failure.
    probe.finishFailure.clear();
    // The connected lambda refers to the local probe and must not run once the test is over.
    QObject::disconnect(told);
    // Three range commands and three whole-memory actions; the two failed loads added none.
    EXPECT_EQ(invalidated.count(), 6);
    // The window lets go of the double before its row and then the double itself disappear.
    targets->disconnectConnectedTargetInterface();
    delete item;
}

TEST_F(TargetWindowTest, ProgrammingIsOfferedOnlyForATargetThatNamesLoaders)
{
    // A target that programs its memory itself names no loader, so the dialog would have no
    // region to choose.
    QTemporaryDir example;
    SelfProgrammingDouble probe(releasedSimulatorHelper(example));
    auto *item = connectInOwnRow(&probe);
    ASSERT_EQ(arm->connectedTargetInterface(), &probe);
    // The target can load, yet the command stays off: it is the list of loader names that decides.
    ASSERT_TRUE(probe.hasLoader());
    EXPECT_FALSE(targets->action(TargetWindow::ProgramConnectedTarget)->isEnabled());
    targets->disconnectConnectedTargetInterface();
    delete item;
}

TEST_F(TargetWindowTest, TheMakersUSBProbeRowOffersTheEntriesOfAnyOtherRow)
{
    QTemporaryDir example;
    TargetInterfaceListViewItem *simulator = connectSimulator(example);
    // Both menus are compared in the disconnected state, since a connection changes what is
    // offered.
    targets->disconnectConnectedTargetInterface();
    std::unique_ptr<CorvelPopupMenu> other(targets->contextMenuFor(simulator));
    // The real probe class, never connected here: only the menu of its row is looked at.
    ARMUSBBriselTargetInterface probe(simulator->target()->helper(), false);
    auto *item = new TargetInterfaceListViewItem(targets->listView(), nullptr, &probe, "ARMUSBBriselTargetInterface");
    std::unique_ptr<CorvelPopupMenu> menu(targets->contextMenuFor(item));
    // Beyond the memory entries that its capabilities add, nothing another row lacks.
    QStringList extra = menuTexts(menu.get());
    for (const QString &text :
         menuTexts(other.get()) + QStringList{"Erase All", "Erase Range...", "Blank Check All", "Lock All",
                                              "Lock Range...", "Unlock All", "Unlock Range...", "Make &Favorite",
                                              "Forget &Favorite"})
        extra.removeAll(text);
    EXPECT_EQ(extra, QStringList());
    delete item;
}

TEST_F(TargetWindowTest, AnOpenedSolutionOffersTheTargetsAsConnectionsAndAClosedOneLeavesThemUnbound)
{
    writeTestFile(install, "targets/targets.xml",
                  QByteArray(kDefaults).replace("</objects>", "  <ARMSimulatorTargetInterface name=\"Second\"/>\n"
                                                              "</objects>"));
    targets->load();
    ASSERT_EQ(names(), (QStringList{"ARM Simulator*", "GDB Server", "Second"}));
    QTemporaryDir example;
    copyExampleTo(example.path());
    new ProjectWindow(arm.get());
    arm->openSolution(example.filePath("hello.duz"), true);
    StandardProjectSystem *system = arm->projectSystem();
    ASSERT_NE(system, nullptr);
    PropertyClass *connection = system->findPropertyClass("debug_target_connection");
    ASSERT_NE(connection, nullptr);
    // The choices of the connection setting are the rows' names in list order, without the
    // favourite's star.
    EXPECT_EQ(connection->enumeration(), (QStringList{"ARM Simulator", "GDB Server", "Second"}));
    for (TargetInterfaceListViewItem *item : targets->items())
        EXPECT_EQ(item->target()->boundProjectSystem(), system) << item->text(0).toStdString();

    arm->closeSolution();
    // After closing, no target may keep a pointer to the project system that is gone.
    for (TargetInterfaceListViewItem *item : targets->items())
        EXPECT_EQ(item->target()->boundProjectSystem(), nullptr) << item->text(0).toStdString();
}

TEST_F(TargetWindowTest, ExploringAChainListsEveryDeviceAndOffersConnectForOnesTheTargetDebugs)
{
    QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/halvane"), 1);
    // Two devices with instruction registers of 5 and 4 bits, which give the total length of 9
    // shown in the dialog.
    EmulatedJTAGChain board;
    board.addDevice(std::make_unique<JtagTap>(5, 0x06410041, 0x1));
    board.addDevice(std::make_unique<JtagTap>(4, 0x4BA00477, 0xE));
    EmulatedChainJTAG jtag(board);
    ExploreTargetDialog dialog(targets, &jtag);
    // The four padding values are zero, so no single device is selected while the whole chain is
    // read.
    EXPECT_EQ(jtag.selected, (std::vector<unsigned>{0, 0, 0, 0}));
    EXPECT_EQ(dialog.windowTitle(), "Devices");
    EXPECT_TRUE(labelTexts(&dialog).contains("Number Of Devices Found: 2"));
    EXPECT_TRUE(labelTexts(&dialog).contains("Total Instruction Register Length: 9"));
    ASSERT_EQ(dialog.deviceList->childCount(), 2);
    Q3ListViewItem *cell = dialog.deviceList->firstChild();
    Q3ListViewItem *core = cell->nextSibling();
    // The cells follow from the ID code: 0x06410041 holds version 0 in its top four bits and part
    // number 0x6410 in the next sixteen. The padding counts the other device, one in DR and its 4
    // bits in IR.
    const QStringList cellTexts{"#0", "0x06410041", "Boundary-Scan-STM32", "STMicroelectronics", "0x6410", "0",
                                "DR=1/0   IR=4/0", "5", "0x1"};
    // 0x4BA00477 gives version 4 and part 0xba00. The padding mirrors that of the first device:
    // the 5 bits of the other one, on the other side.
    const QStringList coreTexts{"#1", "0x4BA00477", "Cortex", "ARM", "0xba00", "4", "DR=0/1   IR=0/5", "4", "0x1"};
    for (int column = 0; column < 9; ++column) {
        EXPECT_EQ(cell->text(column), cellTexts[column]) << column;
        EXPECT_EQ(core->text(column), coreTexts[column]) << column;
    }
    // "Connect" needs a device the target debugs and an active project.
    QPushButton *connectButton = dialog.buttonAt(0);
    EXPECT_EQ(connectButton->text(), "Connect");
    EXPECT_FALSE(connectButton->isEnabled());
    EXPECT_FALSE(connectButton->autoDefault());
    dialog.deviceList->setCurrentItem(core);
    dialog.selectionChanged();
    // A core that can be debugged is not enough while no project is active.
    EXPECT_FALSE(connectButton->isEnabled());
    QTemporaryDir example;
    copyExampleTo(example.path());
    new ProjectWindow(arm.get());
    arm->openSolution(example.filePath("hello.duz"), true);
    arm->setActiveProject("Hello");
    // Called again by hand, since opening a project does not change the selection in the dialog.
    dialog.selectionChanged();
    EXPECT_TRUE(connectButton->isEnabled());
    dialog.deviceList->setCurrentItem(cell);
    dialog.selectionChanged();
    // The boundary-scan cell cannot be debugged, so the button goes off although the project is
    // still active.
    EXPECT_FALSE(connectButton->isEnabled());
}

TEST_F(TargetWindowTest, TheSelectorShowsTheRowsIconsAndTheConnectedBadge)
{
    targets->load();
    ProbeDouble probe(row("ARM Simulator")->target()->helper());
    probe.setTargetName("Probe");
    // Makes the row show its badge without a connection.
    probe.claimConnected = true;
    auto *item = new TargetInterfaceListViewItem(targets->listView(), nullptr, &probe, "ARMSimulatorTargetInterface");
    ConnectionSelector selector(targets, nullptr, {});
    CorvelListBox *list = selector.listBox();
    ASSERT_EQ(list->count(), 3u);
    for (unsigned i = 0; i < list->count(); ++i) {
        auto *match = dynamic_cast<MatchListBoxItem *>(list->item(int(i)));
        ASSERT_NE(match, nullptr);
        // The row's own icon.
        const MatchResult &candidate = match->match();
        // The match is compared with the icon of the row it names; where the lookup finds none,
        // the double's own row is meant.
        const QPixmap *shown = row(candidate.text) ? row(candidate.text)->icon() : item->icon();
        // Either both have an icon or neither has one; the pictures are compared only in the first
        // case.
        ASSERT_EQ(!candidate.icon.isNull(), shown != nullptr) << candidate.text.toStdString();
        if (shown) {
            EXPECT_EQ(candidate.icon.toImage(), shown->toImage());
        }
        EXPECT_EQ(candidate.annotation, candidate.text == "Probe" ? "Connected" : "") << candidate.text.toStdString();
    }
    // Typing narrows the list by name, ignoring case.
    selector.lineEdit()->setText("PRO");
    // Of the three names only "Probe" contains the typed text.
    ASSERT_EQ(list->count(), 1u);
    EXPECT_EQ(matchText(list, 0), "Probe");
    delete item;
}

// Find Target Connection and the Connect menu's chooser take the keys typed and close on Escape or
// a click outside, as every chooser of the window does.
TEST_F(TargetWindowTest, TheTargetChoosersTakeTheKeysAndCloseOnEscapeOrAClickOutside)
{
    targets->load();
    arm->resize(900, 600);
    // The popup is placed relative to the main window and takes the keyboard from it, so the
    // window has to be shown and active first.
    arm->show();
    QApplication::setActiveWindow(arm.get());
    QApplication::processEvents();
    // The menu opens on "sim", which of the names in the list occurs only in that of the
    // simulator.
    checkChooserPopup(arm.get(), [&] { targets->targetMenu()->popup(arm->mapToGlobal(QPoint(450, 40))); }, "sim",
                      "ConnectMenu");
}

// Find Target Connection stands as a frameless tool window at the top right of the current window
// group, takes the keys typed, and is gone once Escape closes it.
TEST_F(TargetWindowTest, FindTargetConnectionIsAToolWindowThatTakesTheKeys)
{
    targets->load();
    arm->resize(900, 600);
    arm->show();
    QApplication::setActiveWindow(arm.get());
    QApplication::processEvents();
    registeredAction("TargetFindConnection")->activate();
    QApplication::processEvents();
    QPointer<ConnectionSelector> selector;
    // The finder is a window of its own, so it is looked for among the top-level widgets and not
    // below the main window.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<ConnectionSelector *>(top); found && found->isVisible())
            selector = found;
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->windowType(), Qt::Tool);
    EXPECT_TRUE(selector->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(selector->windowFlags() & Qt::X11BypassWindowManagerHint);
    EXPECT_TRUE(selector->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(selector->width(), 370);
    auto *search = selector->findChild<SearchBox *>();
    ASSERT_NE(search, nullptr);
    // Without a focused widget the key presses below would have nowhere to go.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The keys go to whichever widget has the focus and not to the search box by name, so the text
    // arriving there proves who holds it.
    QTest::keyClicks(QApplication::focusWidget(), "gdb");
    EXPECT_EQ(search->lineEdit()->text(), "gdb");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Closing only schedules the deletion, which ordinary event processing at this level leaves
    // pending. Delivered by hand, it clears the guarded pointer.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(selector, nullptr);
}

// The whole-memory commands act on the connected target, and only while its row is current.
TEST_F(TargetWindowTest, TheWholeMemoryCommandsFollowTheConnectedTargetsCapabilities)
{
    QTemporaryDir example;
    // The helper call also opens the example and makes its project active, without which the
    // double could not be connected.
    MemoryCommandsDouble probe(releasedSimulatorHelper(example));
    probe.setTargetName("Probe");
    // Erase range, erase all, lock all and unlock all; no blank check.
    probe.setInterfaceKindBits(0x80000 | 0x2000 | 0x8000, false);
    probe.setInterfaceKindBits(0x10 | 0x100 | 0x800 | 0x4000 | 0x10000, true);
    auto *item = connectInOwnRow(&probe);
    ASSERT_EQ(arm->connectedTargetInterface(), &probe);
    const auto enabled = [&](TargetWindow::Action which) { return targets->action(which)->isEnabled(); };
    for (auto which : {TargetWindow::EraseAllConnected, TargetWindow::EraseMemoryRangeConnected,
                       TargetWindow::LockAllConnected, TargetWindow::UnlockAllConnected,
                       TargetWindow::TargetResetConnected})
        EXPECT_TRUE(enabled(which)) << targets->action(which)->objectName().toStdString();
    // What the double does not claim to support stays off, although it is connected and its row is
    // current.
    for (auto which : {TargetWindow::BlankCheckAllConnected, TargetWindow::LockMemoryRangeConnected,
                       TargetWindow::UnlockMemoryRangeConnected})
        EXPECT_FALSE(enabled(which)) << targets->action(which)->objectName().toStdString();
    // The action carries the connected target's name, like the connect and disconnect entries.
    EXPECT_EQ(targets->action(TargetWindow::TargetResetConnected)->menuText(), "Re&set Probe");

    // The context menu of the connected row offers the memory commands and the load-file menus.
    std::unique_ptr<CorvelPopupMenu> menu(targets->contextMenuFor(item));
    const QStringList texts = menuTexts(menu.get());
    for (const char *text : {"Erase All", "Erase Range...", "Blank Check All", "Lock All", "Lock Range...",
                             "Unlock All", "Unlock Range...", "&Download File", "&Verify File"})
        EXPECT_TRUE(texts.contains(text)) << text << ": " << texts.join('|').toStdString();
    // Without a load-file type there is nothing to download or verify.
    std::vector<LoadFileTypeInfo> types;
    // The factory's table is swapped for an empty one just while the menu is built, and swapped
    // back before anything else can need it.
    types.swap(arm->loadFileFactory()->types);
    menu.reset(targets->contextMenuFor(item));
    types.swap(arm->loadFileFactory()->types);
    EXPECT_FALSE(menuTexts(menu.get()).contains("&Download File"));
    // The menu goes before the commands are run.
    menu.reset();

    QSignalSpy invalidated(arm.get(), &CorvelWindow::invalidateMemoryWindows);
    targets->action(TargetWindow::EraseAllConnected)->activate();
    targets->action(TargetWindow::LockAllConnected)->activate();
    targets->action(TargetWindow::UnlockAllConnected)->activate();
    // Each command halts the target with a reset before it touches the memory.
    EXPECT_EQ(probe.calls, (QStringList{"reset, halted for download", "erase all", "reset, halted for download", "lock all",
                                        "reset, halted for download", "unlock all"}));
    EXPECT_EQ(invalidated.count(), 3) << "the memory views read again after each";
    probe.calls.clear();
    targets->action(TargetWindow::TargetResetConnected)->activate();
    // The plain reset lets the target run and is not part of a download.
    EXPECT_EQ(probe.calls, QStringList{"reset"});

    // A target without a blank check refuses it with the framework's message and shows no result.
    probe.calls.clear();
    QString shown;
    answer("OK", &shown);
    try {
        targets->blankCheckAllConnectedTargetInterface();
        ADD_FAILURE() << "the blank check did not fail";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "Blank check not possible on this target interface");
    }
    // No result box was shown, since the check never came to an answer.
    EXPECT_EQ(shown, "");
    // The reset had already been done when the framework refused the check.
    EXPECT_EQ(probe.calls, QStringList{"reset, halted for download"});
    // A target that checks says which way it went.
    for (int blank : {1, 0}) {
        // First a blank device, then one that is not; each pass answers one message box.
        probe.blankAnswer = blank;
        answer("OK", &shown);
        targets->blankCheckAllConnectedTargetInterface();
    }
    // answer() adds to the string, so both messages stand in it one after the other.
    EXPECT_EQ(shown, "The target device is blank.|The target device is not blank!|");
    probe.blankAnswer = -1;

    // Another current row: the commands are off, though the probe stays connected.
    targets->listView()->setCurrentItem(row("GDB Server"));
    // The commands are worked out again for the new row; the connection itself is not touched.
    targets->targetSelectionChanged();
    EXPECT_FALSE(enabled(TargetWindow::EraseAllConnected));
    EXPECT_TRUE(enabled(TargetWindow::TargetResetConnected)) << "the connected target's reset stays";

    // Nothing connected: the commands do nothing.
    targets->disconnectConnectedTargetInterface();
    probe.calls.clear();
    // Neither call may throw, and neither may reach the double that was connected before.
    targets->eraseAllConnectedTargetInterface();
    targets->resetConnectedTargetInterface();
    EXPECT_EQ(probe.calls, QStringList());
    delete item;
}

// A probe that reports its connection lost cannot close it either: the window ends disconnected, its
// poll stopped, and the failing disconnect goes on to the main loop, which shows it.
TEST_F(TargetWindowTest, ALostConnectionThatCannotCloseEndsDisconnectedAndPassesTheErrorOn)
{
    QTemporaryDir example;
    // Asks to be polled, reports the loss when told to, and fails to close, so the poll runs into
    // a second error while handling the first.
    struct LostProbe : MemoryCommandsDouble {
        using MemoryCommandsDouble::MemoryCommandsDouble;
        bool needsDisconnectionPolling() override { return true; }
        bool connectionLost() override { return lost; }
        void disconnect() override { throw HException("No answer from the probe"); }
        bool lost = false;
    } probe(releasedSimulatorHelper(example));
    auto *item = connectInOwnRow(&probe);
    ASSERT_EQ(arm->connectedTargetInterface(), &probe);
    // The window runs this timer only while a target that wants polling is connected; it is found
    // by its object name.
    auto *poll = arm->findChild<QTimer *>("external-disconnect-timer");
    ASSERT_NE(poll, nullptr);
    EXPECT_TRUE(poll->isActive());
    probe.lost = true;
    QSignalSpy disconnected(arm.get(), &CorvelWindow::onDisconnect);
    try {
        // Called directly, so the test does not depend on when the timer fires.
        arm->pollExternalDisconnection();
        ADD_FAILURE() << "the failing disconnect was swallowed";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "No answer from the probe");
    }
    // The listeners are told once although the probe's own disconnect threw.
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    EXPECT_FALSE(poll->isActive()) << "no second report follows";
    delete item;
}

// The rows connect by their position; a match chosen in the search box connects nothing while the
// connected target is busy.
TEST_F(TargetWindowTest, RowsConnectByTheirPositionAndTheFinderWaitsForABusyTarget)
{
    QTemporaryDir example;
    MemoryCommandsDouble probe(releasedSimulatorHelper(example));
    probe.setTargetName("Probe");
    auto *item = new TargetInterfaceListViewItem(targets->listView(), nullptr, &probe, "ARMSimulatorTargetInterface");
    // The new row is put in its place, so the positions used below are those the user sees.
    targets->listView()->sort();
    ASSERT_EQ(names(), (QStringList{"ARM Simulator*", "GDB Server", "Probe"}));
    // The rows count from 0, so with three of them position 3 has no row and is ignored.
    targets->connectTargetInterfaceByIndex(3);
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr) << "past the last row";
    targets->connectTargetInterfaceByIndex(2);
    ASSERT_EQ(arm->connectedTargetInterface(), &probe);

    const auto choose = [&](const char *name) {
        // A new finder for each choice, filled with the targets of that moment. The row is clicked
        // through the same handler as a mouse click.
        ConnectionSelector selector(targets, nullptr, {});
        CorvelListBox *list = selector.listBox();
        for (unsigned i = 0; i < list->count(); ++i)
            if (matchText(list, int(i)) == name)
                selector.itemClicked(list->item(int(i)));
    };
    // An open load is what makes the connected target busy.
    probe.beginLoad(nullptr);
    choose("ARM Simulator");
    EXPECT_EQ(arm->connectedTargetInterface(), &probe) << "busy: nothing else connects";
    probe.endLoad();
    choose("ARM Simulator");
    // Connecting another target first closes the present one, as the next check confirms.
    EXPECT_EQ(arm->connectedTargetInterface(), row("ARM Simulator")->target());
    EXPECT_FALSE(probe.connected());
    targets->disconnectConnectedTargetInterface();
    delete item;
}

TEST_F(TargetWindowTest, ThePresenceScanPollsOneRowPerTickWhileTheSettingIsOn)
{
    targets->load();
    ProbeDouble probe(row("ARM Simulator")->target()->helper());
    probe.setTargetName("Probe");
    // More than one probe, so the row shows the number in front of "Present".
    probe.present = 2;
    auto *item = new TargetInterfaceListViewItem(targets->listView(), nullptr, &probe, "ARMSimulatorTargetInterface");
    targets->listView()->sort();
    ASSERT_EQ(names(), (QStringList{"ARM Simulator*", "GDB Server", "Probe"}));
    const auto tick = [this] {
        // Sends the window a timer event directly instead of waiting for its timer, so each call
        // is one step of the scan.
        QTimerEvent event(0);
        QCoreApplication::sendEvent(targets, &event);
    };
    // Off: nothing is asked.
    setSetting("Environment/Targets Window/Background Target Scan", "No");
    // Three ticks would visit each of the three rows once if the scan were running.
    for (int i = 0; i < 3; ++i)
        tick();
    EXPECT_EQ(probe.polled, 0);
    EXPECT_EQ(item->present(), 0);

    setSetting("Environment/Targets Window/Background Target Scan", "Yes");
    // The scan goes on from the row after the last one polled; "Probe" is the third row.
    int ticks = 0;
    // Limited to one round of the rows, so a scan that never reaches the double ends the loop
    // instead of hanging.
    while (probe.polled == 0 && ticks < 3) {
        tick();
        ++ticks;
    }
    // One row per tick: GDB Server at the first and the double at the second.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(probe.polled, 1);
    EXPECT_EQ(item->present(), 2);
    EXPECT_EQ(item->adornmentText(0, 0), "2 Present");
    for (int i = 0; i < 3; ++i)
        tick();
    // Another three ticks make one full round, so the double is asked exactly once more.
    EXPECT_EQ(probe.polled, 2);
    probe.claimConnected = true;
    // A connection is shown in place of the number, though two probes are still present.
    EXPECT_EQ(item->adornmentText(0, 0), "Connected");
    probe.claimConnected = false;
    probe.present = 1;
    for (int i = 0; i < 3; ++i)
        tick();
    // A single probe is shown without a number.
    EXPECT_EQ(item->adornmentText(0, 0), "Present");
    delete item;
}

TEST_F(TargetWindowTest, UploadWritesTheRangeInTheChosenFormatAndCompareShowsTheFileBesideTheTarget)
{
    QTemporaryDir example;
    TargetInterfaceListViewItem *simulator = connectSimulator(example);
    ASSERT_EQ(arm->connectedTargetInterface(), simulator->target());
    TargetInterface *target = simulator->target();
    const QByteArray image = QByteArray::fromHex("0102030405060708");
    // The range that both uploads read, at the address that the dialogs are given.
    target->memoryInterface()->pokeBytes(0x00000100, 8, reinterpret_cast<const unsigned char *>(image.constData()));

    const struct {
        const char *format, *file;
    } uploads[] = {{"Binary", "up.bin"}, {"Intel Hex", "up.hex"}};
    // An upload leaves the windows as they are.
    QWidget *output = arm->outputWindow;
    ASSERT_NE(output, nullptr);
    // Hidden first, so an upload that brought the output window up would be noticed.
    output->hide();
    for (const auto &upload : uploads) {
        // Starts as true, so the check after the dialog fails if the step never ran.
        bool okAtStart = true;
        ModalSteps steps({[&](QWidget *shown) {
            auto *dialog = qobject_cast<HalvaneUploadTargetDialog *>(shown);
            ASSERT_NE(dialog, nullptr);
            // The simulator has no loaders: no region row.
            EXPECT_EQ(dialog->memoryRegionCombo, nullptr);
            okAtStart = dialog->buttonAt(0)->isEnabled();
            dialog->fileNameEdit->setText(example.filePath(upload.file));
            dialog->fileTypeCombo->setCurrentIndex(dialog->fileTypeCombo->findText(upload.format));
            dialog->addressEdit->setText("0x00000100");
            // File and address are there but the size is missing, so OK has to stay off.
            EXPECT_FALSE(dialog->buttonAt(0)->isEnabled());
            // Evaluated to 8.
            dialog->sizeEdit->setText("2*4");
            EXPECT_TRUE(dialog->buttonAt(0)->isEnabled());
            dialog->accept();
        }});
        showUploadDialog(arm.get());
        EXPECT_EQ(steps.done, 1);
        EXPECT_FALSE(okAtStart);
        EXPECT_FALSE(target->isLoading());
    }
    EXPECT_FALSE(output->isVisible());
    const QStringList log = allLogTexts(processTargetLog->root());
    EXPECT_TRUE(log.contains("Uploaded 8 bytes to " + example.filePath("up.bin"))) << log.join('|').toStdString();

    // An existing read-only file is refused by its name before the target is touched. As root every
    // file is writable, so the upload runs as an ordinary user.
    const QString kept = writeTestFile(example, "kept.bin", "kept");
    // Readable but not writable for anyone but root.
    ASSERT_EQ(chmod(QFile::encodeName(kept).constData(), 0444), 0);
    // A temporary folder is open to its owner only. The other user has to be able to enter it, or
    // the refusal would have another reason.
    ASSERT_EQ(chmod(QFile::encodeName(example.path()).constData(), 0755), 0);
    EXPECT_TRUE(checkAsUnprivilegedUser([&] {
        // Ends the run with a signal after a minute, in case a dialog is left waiting for an
        // answer.
        alarm(60);
        ModalSteps steps({[&](QWidget *shown) {
            auto *dialog = qobject_cast<HalvaneUploadTargetDialog *>(shown);
            dialog->fileNameEdit->setText(kept);
            dialog->addressEdit->setText("0x100");
            dialog->sizeEdit->setText("8");
            dialog->accept();
        }});
        try {
            showUploadDialog(arm.get());
        } catch (const HException &e) {
            // Everything is judged in the returned value: one dialog answered and the refusal
            // naming the file without its folder.
            return steps.done == 1 && e.message == "kept.bin read-only";
        }
        return false;
    }));

    // Texts that do not evaluate fail before the target is touched.
    const struct {
        const char *address, *size, *message;
    } refused[] = {{"zz", "8", "invalid start address"}, {"0x100", "8 *", "invalid length"}};
    for (const auto &bad : refused) {
        ModalSteps steps({[&](QWidget *shown) {
            auto *dialog = qobject_cast<HalvaneUploadTargetDialog *>(shown);
            ASSERT_NE(dialog, nullptr);
            // The file does not exist before the attempt, so finding it afterwards would mean that
            // it had been opened before the texts were checked.
            dialog->fileNameEdit->setText(example.filePath("refused.bin"));
            dialog->addressEdit->setText(bad.address);
            dialog->sizeEdit->setText(bad.size);
            dialog->accept();
        }});
        try {
            showUploadDialog(arm.get());
            ADD_FAILURE() << "no exception for " << bad.message;
        } catch (const HException &e) {
            EXPECT_EQ(e.message, bad.message);
        }
        // The refusal comes before the file is made and before the load is begun.
        EXPECT_FALSE(QFile::exists(example.filePath("refused.bin")));
        EXPECT_FALSE(target->isLoading());
    }
    QFile binary(example.filePath("up.bin"));
    ASSERT_TRUE(binary.open(QIODevice::ReadOnly));
    EXPECT_EQ(binary.readAll(), image);
    // In an Intel Hex record ":08010000" reads as 8 data bytes, address 0x0100 and record type 00
    // for data.
    QFile hex(example.filePath("up.hex"));
    ASSERT_TRUE(hex.open(QIODevice::ReadOnly));
    // The hex writer was given the start address.
    EXPECT_TRUE(hex.readAll().contains(":08010000")) << "no record at 0x0100";

    // Compare: the file's bytes beside what the target holds now.
    const unsigned char changed = 0xEE;
    // The second byte of the uploaded range, so the target no longer matches the files.
    target->memoryInterface()->pokeBytes(0x00000101, 1, &changed);
    std::vector<int> differing;
    QString rightText;
    // A hex file carries its own address, so the comparison view follows the dialog directly.
    ModalSteps compare({[&](QWidget *shown) {
                            auto *dialog = qobject_cast<HalvaneCompareTargetDialog *>(shown);
                            ASSERT_NE(dialog, nullptr);
                            // OK needs a file name and nothing more.
                            EXPECT_FALSE(dialog->buttonAt(0)->isEnabled());
                            dialog->fileNameEdit->setText(example.filePath("up.hex"));
                            EXPECT_TRUE(dialog->buttonAt(0)->isEnabled());
                            dialog->accept();
                        },
                        [&](QWidget *shown) {
                            auto *view = qobject_cast<VerifyDiffDialog *>(shown);
                            ASSERT_NE(view, nullptr);
                            differing = view->differentRows();
                            rightText = plainTexts(*view->pane(1)).join('\n');
                            view->reject();
                        }});
    showCompareDialog(arm.get());
    EXPECT_EQ(compare.done, 2);
    // One dump line, which differs in the changed byte.
    EXPECT_EQ(differing, std::vector<int>{0});
    EXPECT_TRUE(rightText.startsWith("00000100: 01 EE 03 04 05 06 07 08")) << rightText.toStdString();
    EXPECT_FALSE(target->isLoading());

    // A binary file carries no address: the window asks for the one to compare at.
    QString asked;
    ModalSteps compareBinary({[&](QWidget *shown) {
                                  auto *dialog = qobject_cast<HalvaneCompareTargetDialog *>(shown);
                                  ASSERT_NE(dialog, nullptr);
                                  // Only the file is given; the missing address is asked for by
                                  // the next window.
                                  dialog->fileNameEdit->setText(example.filePath("up.bin"));
                                  dialog->accept();
                              },
                              [&](QWidget *shown) {
                                  auto *prompt = qobject_cast<QInputDialog *>(shown);
                                  ASSERT_NE(prompt, nullptr);
                                  asked = prompt->windowTitle();
                                  // The address the bytes were uploaded from, so the same single
                                  // byte differs as with the hex file.
                                  prompt->setTextValue("0x100");
                                  prompt->accept();
                              },
                              [&](QWidget *shown) {
                                  auto *view = qobject_cast<VerifyDiffDialog *>(shown);
                                  ASSERT_NE(view, nullptr);
                                  differing = view->differentRows();
                                  view->reject();
                              }});
    showCompareDialog(arm.get());
    // The extra step is the question for the address.
    EXPECT_EQ(compareBinary.done, 3);
    EXPECT_EQ(asked, "Specify Load Address");
    EXPECT_EQ(differing.size(), 1u) << "the changed byte";
}

// A read the target refuses is the upload's failure, not an upload of whatever the buffer held.
// The Uploading group stays open until the load has ended and the default loader is back.
TEST_F(TargetWindowTest, AnUploadEndsItsLoadBeforeItsLogGroup)
{
    struct GroupWatch : LoaderProbeDouble {
        using LoaderProbeDouble::LoaderProbeDouble;
        void selectLoader(const QString &name) override
        {
            // The base records the choice first; then it is noted whether the log stood in another
            // group than the one outside the upload.
            LoaderProbeDouble::selectLoader(name);
            inGroup << (processTargetLog->groupItem() != outside);
        }
        BuildLogItem *outside = nullptr;
        QList<bool> inGroup;
    };
    QTemporaryDir example;
    GroupWatch probe(releasedSimulatorHelper(example));
    auto *item = connectInOwnRow(&probe);
    ASSERT_EQ(arm->connectedTargetInterface(), &probe);
    // Set only once the double is connected. Choices noted before this are compared with null and
    // mean nothing, which is why the test looks at the last one.
    probe.outside = processTargetLog->groupItem();
    ModalSteps steps({uploadFromFlash(example.filePath("up.bin"))});
    probe.calls.clear();
    showUploadDialog(arm.get());
    EXPECT_EQ(steps.done, 1);
    // A reset that halts the target, the chosen loader, and the default one at the end, which is
    // the selection that must still lie within the group.
    EXPECT_EQ(probe.calls, (QStringList{"reset, halted for download", "select Flash", "select "}));
    ASSERT_FALSE(probe.inGroup.isEmpty());
    EXPECT_TRUE(probe.inGroup.last()) << "the default loader is selected inside the group";
    EXPECT_EQ(processTargetLog->groupItem(), probe.outside) << "the group is closed";
    // The log is the process's: the upload's line must not stand in later tests' logs.
    processTargetLog->clear();
    targets->disconnectConnectedTargetInterface();
    delete item;
}

TEST_F(TargetWindowTest, AnUploadWhoseReadFailsReportsItAndCleansUp)
{
    QTemporaryDir example;
    LoaderProbeDouble probe(releasedSimulatorHelper(example));
    auto *item = connectInOwnRow(&probe);
    ASSERT_EQ(arm->connectedTargetInterface(), &probe);
    // Both memories refuse, so the outcome does not depend on which of them the upload reads.
    probe.own.readable = probe.flash.readable = false;
    // Kept to check that the failure closes the group the upload opened.
    BuildLogItem *groupBefore = processTargetLog->groupItem();
    ModalSteps steps({uploadFromFlash(example.filePath("up.bin"))});
    std::string failure;
    try {
        showUploadDialog(arm.get());
    } catch (const HException &e) {
        failure = e.message;
    }
    EXPECT_EQ(steps.done, 1);
    // The first address of the range, written with eight hex digits.
    EXPECT_EQ(failure, "Cannot read target memory at 0x00000100");
    EXPECT_FALSE(probe.isLoading());
    EXPECT_EQ(processTargetLog->groupItem(), groupBefore) << "the Uploading group is closed";
    // The log is shared by the whole process: an "Uploaded" line left behind by an earlier test
    // would make this fail.
    EXPECT_FALSE(allLogTexts(processTargetLog->root()).join('|').contains("Uploaded"));
    targets->disconnectConnectedTargetInterface();
    delete item;
}

TEST_F(TargetWindowTest, ACompareWhoseReadBackFailsEndsQuietlyAndCleansUp)
{
    QTemporaryDir example;
    LoaderProbeDouble probe(releasedSimulatorHelper(example));
    auto *item = connectInOwnRow(&probe);
    ASSERT_EQ(arm->connectedTargetInterface(), &probe);
    probe.own.readable = probe.flash.readable = false;
    // The first record holds four bytes for address 0. Its checksum is F2, because 04+01+02+03+04
    // is 0E and 0E+F2 is 100 in hex. The second record ends the file.
    const QString file = writeTestFile(example, "four.hex", ":0400000001020304F2\n:00000001FF\n");
    BuildLogItem *groupBefore = processTargetLog->groupItem();
    probe.calls.clear();

    // Filled only if a second window appears; the failure message then names its class.
    QString alsoShown;
    ModalSteps steps({[&](QWidget *shown) {
                          auto *dialog = qobject_cast<HalvaneCompareTargetDialog *>(shown);
                          ASSERT_NE(dialog, nullptr);
                          dialog->memoryRegionCombo->setCurrentText("Flash");
                          dialog->fileNameEdit->setText(file);
                          dialog->accept();
                      },
                      [&](QWidget *shown) {
                          alsoShown = shown->metaObject()->className();
                          shown->close();
                      }});
    // Unlike the upload, the comparison does not pass the failed read on as an exception.
    EXPECT_NO_THROW(showCompareDialog(arm.get()));
    // A short wait for any window that might open late.
    QTest::qWait(100);
    EXPECT_EQ(steps.done, 1) << "also shown: " << alsoShown.toStdString();
    EXPECT_FALSE(probe.isLoading());
    // The default loader is chosen again although the read failed.
    EXPECT_EQ(probe.calls, (QStringList{"reset, halted for download", "select Flash", "select "}));
    EXPECT_EQ(processTargetLog->groupItem(), groupBefore) << "the Uploading group is closed";
    const QStringList log = allLogTexts(processTargetLog->root());
    // The section's size and address are logged before the read is tried, so the line is there in
    // spite of the failure.
    EXPECT_TRUE(log.contains("uploading section : size 0x4, addr 0x0")) << log.join('|').toStdString();
    targets->disconnectConnectedTargetInterface();
    delete item;
}

TEST_F(TargetWindowTest, ExploringConnectsWithoutIdentifyingAndDisconnectsWhateverTheAnswer)
{
    targets->load();
    EmulatedJTAGChain board;
    board.addDevice(std::make_unique<JtagTap>(4, 0x4BA00477, 0xE));
    // Declared after the board it plays on and so gone before it.
    JTAGProbeDouble probe(row("ARM Simulator")->target()->helper(), board);
    probe.setTargetName("Probe");
    auto *item = new TargetInterfaceListViewItem(targets->listView(), nullptr, &probe, "ARMSimulatorTargetInterface");
    // Only a target with JTAG access can be explored.
    targets->listView()->setCurrentItem(row("ARM Simulator"));
    targets->targetSelectionChanged();
    EXPECT_FALSE(targets->action(TargetWindow::ExploreSelectedTarget)->isEnabled());
    targets->listView()->setCurrentItem(item);
    targets->targetSelectionChanged();
    EXPECT_TRUE(targets->action(TargetWindow::ExploreSelectedTarget)->isEnabled());

    QString found;
    ModalSteps steps({[&](QWidget *shown) {
        auto *dialog = qobject_cast<ExploreTargetDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        // The third column holds the device's name; an empty list gives an empty text instead of a
        // crash.
        found = dialog->deviceList->firstChild() ? dialog->deviceList->firstChild()->text(2) : QString();
        dialog->reject();
    }});
    // The installation's device list names the core.
    QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/halvane"), 1);
    targets->action(TargetWindow::ExploreSelectedTarget)->activate();
    EXPECT_EQ(steps.done, 1);
    EXPECT_EQ(found, "Cortex");
    // One connection with the identify flag off: the chain is read before anything is assumed
    // about the device on it.
    EXPECT_EQ(probe.connects, QList<bool>{false});
    // Closed once although the dialog was only rejected.
    EXPECT_EQ(probe.disconnects, 1);
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    delete item;
}

// A JTAG script run from its editor while nothing is connected plays over the probe selected in
// the targets window, opened for raw JTAG alone: no debug session, the probe closed afterwards.
TEST_F(TargetWindowTest, AJTAGScriptOpensTheSelectedProbeForItsRunWhenNothingIsConnected)
{
    targets->load();
    EmulatedJTAGChain board;
    board.addDevice(std::make_unique<JtagTap>(4, 0x4BA00477, 0xE));
    // Connects nothing by itself; what the script run opens and closes is read from its records.
    ChainProbeDouble probe(row("ARM Simulator")->target()->helper(), board);
    auto *item = new TargetInterfaceListViewItem(targets->listView(), nullptr, &probe, "ARMSimulatorTargetInterface");
    targets->listView()->setCurrentItem(item);
    targets->targetSelectionChanged();

    // The smallest script with one instruction scan of 4 bits, the length of the emulated device's
    // register, and one data scan of 32.
    CodeEdit *edit = arm->openTextFile(Path(writeTestFile(install, "chain.jam",
        "ACTION A = P;\nPROCEDURE P;\nIRSCAN 4, #1110;\nDRSCAN 32, #0;\nENDPROC;\n")));
    ASSERT_NE(edit, nullptr);
    edit->runScript();
    const QString log = allLogTexts(STAPLParser::log()->root()).join('|');
    EXPECT_TRUE(log.contains("Executing script")) << log.toStdString();
    EXPECT_FALSE(log.contains("No JTAG interface connected")) << log.toStdString();
    // The whole list is compared, so a debug interface made in between would show up here.
    EXPECT_EQ(probe.adapter, QStringList({"open", "close"}));
    // Five clocks with TMS high reset a TAP from whatever state it is in, and one more with TMS
    // low takes it to Run-Test/Idle.
    EXPECT_GE(probe.clocks, 6) << "the TAP reset reaches the chain";
    EXPECT_EQ(probe.scans, QStringList({"IR 4", "DR 32"}));
    EXPECT_FALSE(probe.connected());
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr) << "the run borrows the probe, it does not connect it";

    // A target without raw JTAG, selected and not connected, is still no JTAG interface.
    targets->listView()->setCurrentItem(row("ARM Simulator"));
    targets->targetSelectionChanged();
    edit->runScript();
    EXPECT_TRUE(allLogTexts(STAPLParser::log()->root()).join('|').contains("No JTAG interface connected"));
    // Unchanged: the second run did not fall back on the probe that had been selected before.
    EXPECT_EQ(probe.adapter, QStringList({"open", "close"}));
    delete item;
}

TEST_F(TargetWindowTest, ConnectingAnExploredDeviceWritesItsChainPositionIntoTheActiveProject)
{
    targets->load();
    QTemporaryDir example;
    copyExampleTo(example.path());
    new ProjectWindow(arm.get());
    arm->openSolution(example.filePath("hello.duz"), true);
    arm->setActiveProject("Hello");
    ProjectElement *hello = projectWindow->activeProjectElement();
    StandardProjectSystem *system = arm->projectSystem();
    auto common = [&](const char *name) {
        PropertyClass *property = system->findPropertyClass(QLatin1String(name));
        return property ? system->getPropertyValue(hello, property, QStringLiteral("Common")) : QString("<none>");
    };
    // Always in the order IR before, IR after, DR before, DR after, to match the fields of the
    // device it is compared with.
    auto written = [&] {
        QStringList values;
        // The interface type belongs to the hardware targets' properties, which this window lacks.
        for (const char *name : {"arm_linker_jtag_pad_pre_ir",
                                 "arm_linker_jtag_pad_post_ir", "arm_linker_jtag_pad_pre_dr", "arm_linker_jtag_pad_post_dr"})
            values << common(name);
        return values;
    };

    // A boundary-scan cell (IR 5) and then the core (IR 4) on the chain.
    EmulatedJTAGChain board;
    board.addDevice(std::make_unique<JtagTap>(5, 0x06410041, 0x1));
    board.addDevice(std::make_unique<JtagTap>(4, 0x4BA00477, 0xE));
    JTAGProbeDouble probe(row("ARM Simulator")->target()->helper(), board);
    probe.setTargetName("Probe");
    auto *item = new TargetInterfaceListViewItem(targets->listView(), nullptr, &probe, "ARMSimulatorTargetInterface");
    targets->listView()->setCurrentItem(item);
    targets->targetSelectionChanged();
    QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/halvane"), 1);

    // Taken while the dialog is open, to show that the window counts the probe as connected for
    // that time.
    TargetInterface *borrowed = nullptr;
    JTAGChainDevice core;
    ModalSteps steps({[&](QWidget *shown) {
        auto *dialog = qobject_cast<ExploreTargetDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        borrowed = arm->connectedTargetInterface();
        Q3ListViewItem *second = dialog->deviceList->firstChild()->nextSibling();
        dialog->deviceList->setCurrentItem(second);
        // A copy, since the list and its rows are gone when the values are compared.
        core = dialog->currentDevice()->device();
        // Accepting the dialog stands for its "Connect" button.
        dialog->accept();
    }});
    targets->action(TargetWindow::ExploreSelectedTarget)->activate();
    EXPECT_EQ(steps.done, 1);
    // While the chain is explored the probe is lent to the window as its connected target.
    EXPECT_EQ(borrowed, &probe);
    // What was written is compared with what the dialog had found, so the test does not fix which
    // side of the core counts as "before".
    EXPECT_EQ(written(), (QStringList{QString::number(core.irBitsBefore), QString::number(core.irBitsAfter),
                                      QString::number(core.devicesBefore), QString::number(core.devicesAfter)}));
    // Guards the comparison above: with a second device on the chain at least one side has bits,
    // so four zeros would be a failed exploration.
    EXPECT_NE(core.irBitsBefore + core.irBitsAfter, 0);
    // Connected through the window after the dialog.
    EXPECT_EQ(probe.connects.size(), 2);

    // Another kind still writes the padding.
    arm->setTargetDebugInterfaceType(4, 1, 2, 3, 4);
    // The last four arguments are written to the four settings in this order.
    EXPECT_EQ(written(), (QStringList{"1", "2", "3", "4"}));
    arm->connectTargetInterface(nullptr, false, nullptr, QString());

    // A probe that does not answer gives the target back before the failure goes on.
    probe.failConnect = true;
    // Only the attempts made from here on are of interest.
    probe.connects.clear();
    EXPECT_THROW(targets->exploreSelectedTargetInterface(), HException);
    // The probe was lent to the window before the attempt and must not stay there when it fails.
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);

    // Connect refused for a library: the borrowed target is given back before the refusal goes on.
    probe.failConnect = false;
    // A library has nothing to run, so the final connection is refused although exploring works.
    arm->setActiveProject("ValueFormat");
    ModalSteps refused({[](QWidget *shown) { static_cast<QDialog *>(shown)->accept(); }});
    try {
        targets->action(TargetWindow::ExploreSelectedTarget)->activate();
        ADD_FAILURE() << "connected for a library";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "Cannot connect: active project is not an executable");
    }
    // The dialog did open: the refusal came after it was accepted and not in its place.
    EXPECT_EQ(refused.done, 1);
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    delete item;
}
