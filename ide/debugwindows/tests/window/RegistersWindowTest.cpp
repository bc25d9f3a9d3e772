// The registers window over a scripted debugger: the tree built from the view state and the
// debugger's defaults, per-project states, formats, group hiding, edits written to the target,
// bit fields, the chooser, the context menu, the tool tip and the session element.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <gui/lists/BitFieldControllerListItem.h>
#include <gui/lists/BitFieldListItem.h>
#include <debugwindows/BitFieldListViewDynamicTip.h>
#include <debugwindows/MemoryWindow.h>
#include <debugwindows/RegisterAccess.h>
#include <debugwindows/RegistersChooserDialog.h>
#include <debugwindows/RegistersWindow.h>
#include <debugwindows/RegistersWindowListViewItem.h>
#include <debugwindows/WatchWindow.h>

#include <editor/widget/CodeEdit.h>
#include <gui/lists/CorvelTreeWidget.h>
#include <gui/actions/CorvelAction.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <project/elements/ProjectElement.h>
#include <debugwindows/RegisterProperties.h>
#include <settings/ColorSchemes.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>
#include <settings/PropertyValueList.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDomDocument>
#include <QHeaderView>
#include <QHelpEvent>
#include <QComboBox>
#include <QMenu>
#include <QMetaMethod>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <map>

#include <WindowScreenshot.h>

namespace {

// Register descriptions that point into texts the test keeps alive.
std::unique_ptr<DebuggerRegister> describe(const char *name, uint64_t number, int size, int access, bool isNumber,
                                           std::vector<DebuggerRegisterField> fields = {})
{
    // Owns its field list, so the reference fieldDescriptions() hands out stays good for as long
    // as the register itself lives. The base class asks for fields through that virtual call,
    // which is why a subclass is needed just to carry a vector.
    struct Described : DebuggerRegister
    {
        std::vector<DebuggerRegisterField> own;
        const std::vector<DebuggerRegisterField> &fieldDescriptions() override { return own; }
    };
    auto made = std::make_unique<Described>();
    made->name = name;
    made->number = number;
    made->size = size;
    made->access = access;
    // Tells how `number` is to be read: true makes it a core register's number (pc is 15), false
    // makes it an address in memory (CTRL is 0x40001000). Address texts, Locate Memory and Add To
    // Watch all depend on it.
    made->isRegisterNumber = isNumber;
    made->flag3 = false;
    made->own = std::move(fields);
    return made;
}

// `start` is the lowest bit and `size` the count of bits, so ("GE", 16, 4) covers bits 19 down to
// 16 and shows as [19:16]. The arguments also decide the row made for it: the one-bit fields here
// get a check box, those with enums a list of names, and GE a plain value.
DebuggerRegisterField field(const char *name, unsigned start, unsigned size, std::vector<DebuggerRegisterEnum> enums = {})
{
    DebuggerRegisterField made;
    made.name = name;
    made.start = start;
    made.size = size;
    made.enums = std::move(enums);
    return made;
}

// Three processor groups (CPU shown and open by default) and a memory-mapped one.
class ScriptedRegisters : public RegisterAccess
{
public:
    bool serves(SymbolicDebuggerInterface *) const override { return true; }
    // The order of the push_back calls is part of the contract with the tests: some reach xpsr as
    // groups["CPU"][2], and its fields as child 0 (N), 1 (ISR) and 2 (GE). Append new registers or
    // fields at the end. The fourth argument of describe() is the access: 0 is read and write, 1
    // read only, 2 write only.
    ScriptedRegisters()
    {
        groups["CPU"].push_back(describe("r0", 0, 4, 0, true));
        groups["CPU"].push_back(describe("pc", 15, 4, 0, true));
        groups["CPU"].push_back(describe(
            "xpsr", 16, 4, 0, true,
            {field("N", 31, 1), field("ISR", 0, 9, {{"Thread", nullptr, 0}, {"SysTick", nullptr, 15}}),
             field("GE", 16, 4)}));
        // Gets no entry in `values`, nor do dhcsr and DATA, so a read of them gives 0.
        groups["CPU, FPU"].push_back(describe("s0", 64, 4, 0, true));
        groups["Debug CPU"].push_back(describe("dhcsr", 0xE000EDF0, 4, 1, false));
        mapped["UART1"].push_back(describe("CTRL", 0x40001000, 4, 0, false));
        mapped["UART1"].push_back(describe("DATA", 0x40001004, 2, 2, false));
        mapped["UART1"].push_back(describe("STATUS", 0x40001008, 4, 1, false, {field("RXNE", 0, 1)}));
        values[0] = 7;
        values[15] = 0x100;
        // Bit 31 is set, so N is 1; the low nine bits hold 15, which ISR names SysTick; bits 19 to
        // 16 are clear, so GE is 0.
        values[16] = 0x8000000F;
        values[0x40001000] = 0xFF;
        values[0x40001008] = 3;
    }

    QStringList registerGroupNames() override { return {"CPU", "CPU, FPU", "Debug CPU"}; }
    // The pointer leads into the map, whose elements stay where they are when other groups are
    // added, so it holds for the life of this object. An unknown name gives null.
    const DebuggerRegisterList *registerGroup(const QString &name) override
    {
        auto found = groups.find(name);
        return found == groups.end() ? nullptr : &found->second;
    }
    // Gives three cases: CPU is shown open, Debug CPU shown closed, and "CPU, FPU" not shown at
    // all. Any other name also comes back hidden and closed.
    void registerGroupDefaults(const QString &name, bool &visible, bool &open) override
    {
        visible = name == "CPU" || name == "Debug CPU";
        open = name == "CPU";
    }
    QStringList memoryMapRegisterGroupNames() override { return {"UART1"}; }
    const DebuggerRegisterList *memoryMapRegisterGroup(const QString &name) override
    {
        auto found = mapped.find(name);
        return found == mapped.end() ? nullptr : &found->second;
    }
    // Looks in the mapped groups only, so a CPU group's name gives null here. `information` is
    // written for UART1 alone; for other names the caller's own value stays.
    const DebuggerRegisterList *groupRegisters(const QString &name, uint32_t &information) override
    {
        if (name == "UART1")
            information = 3;
        return memoryMapRegisterGroup(name);
    }
    // Succeeds for every location, since operator[] makes an entry of 0 where none exists. The
    // value comes back whole whatever size was asked for, so cutting it to the register's width is
    // left to the window. The counter lets tests tell a fresh read from a value kept in a row.
    bool readRegister(uint64_t location, uint32_t, bool, uint64_t &value) override
    {
        ++reads[location];
        value = values[location];
        return true;
    }
    // Logs the write and then stores it, so a read that follows returns the new value, as the
    // tests of reading back expect. Access is not checked here: a write to a read-only register
    // would show up in `writes`, and that is how a test can see that the window held it back.
    bool writeRegister(uint64_t location, uint32_t, uint64_t value, bool) override
    {
        writes.emplace_back(location, value);
        values[location] = value;
        return true;
    }

    uint32_t stackWordSize() override { return word; }
    uint32_t defaultRegisterSize() override { return registerSize; }

    // Tests change these two during a run: `word` steers the C type chosen for a watch,
    // `registerSize` the width of a register described with size 0.
    uint32_t word = 4, registerSize = 4;
    std::map<QString, DebuggerRegisterList> groups, mapped;
    std::map<uint64_t, uint64_t> values;
    std::map<uint64_t, int> reads;
    std::vector<std::pair<uint64_t, uint64_t>> writes;
};

} // namespace

// Gives each test a window without a main window, wired to the scripted target. Tests that need a
// main window's commands or connection state build a second RegistersWindow of their own.
class RegistersWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The settings are filed under the window's name, the same Registers1Window passed to the
        // constructor below, and are set before the window is built. Tests thus begin with two
        // columns and values written like 0x00000007.
        setSetting("Environment/Registers1Window/Show Address Column", "No");
        setSetting("Environment/Registers1Window/Show Digit Separator", "No");
        registers = std::make_unique<RegistersWindow>("Registers &1", QIcon(), "Registers1Window", nullptr, "$ide_register_window",
                                                      Qt::WindowFlags());
        registers->setRegisterAccess(&target);
    }

    CorvelTreeWidget *tree() { return registers->tree(); }
    // Reads the rows in display order, so comparing the list checks the order of the groups as
    // well as their presence.
    QStringList topLevel()
    {
        QStringList names;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            names << tree()->topLevelItem(i)->text(0);
        return names;
    }
    RegistersWindowListViewItem *row(const char *group, const char *name)
    {
        return registers->findRegisterItem(group, name);
    }
    // The view states' keys come from the configuration when there is no main window.
    void startDebugging(const char *configuration)
    {
        // start() has to come first, as it makes the rows from the project's view state; the
        // refresh then walks those rows and reads their values. Starting again with a name used
        // before takes up the state kept for it.
        registers->start(&project, configuration);
        refreshRegisterTree(registers->tree());
    }
    void switchTo(const char *configuration) { registers->switched(&project, configuration); }

    // Declared before `registers` because members are destroyed in reverse order: the window holds
    // a plain pointer to this object and must go first.
    ScriptedRegisters target;
    ProjectElement project{nullptr, &macros, "project"};
    std::unique_ptr<RegistersWindow> registers;
};

TEST_F(RegistersWindowTest, AFirstSessionShowsTheDefaultGroupsAndReadsThem)
{
    startDebugging("A");
    EXPECT_EQ(tree()->emptyMessage(), "Running...") << "the session's start shows the running state";
    EXPECT_EQ(registers->objectName(), "$ide_register_window");
    // The site depends on both the layout and the window's name: Registers1Window gets the caret
    // form in Debug but not in Standard, and Registers2Window has none in Debug either.
    EXPECT_EQ(registers->defaultDockSite("Debug"), "^DockRightBottom");
    EXPECT_EQ(registers->defaultDockSite("Standard"), "DockRightBottom");
    EXPECT_EQ(RegistersWindow("Registers &2", QIcon(), "Registers2Window", nullptr, "$ide_register_window", {})
                  .defaultDockSite("Debug"), "DockRightBottom");
    // "CPU, FPU" is left out because registerGroupDefaults() reports it as not visible, yet
    // cpuGroupNames() below still lists it.
    EXPECT_EQ(topLevel(), (QStringList{"CPU", "Debug CPU"}));
    EXPECT_TRUE(registers->findGroupItem("CPU")->isExpanded());
    EXPECT_FALSE(registers->findGroupItem("Debug CPU")->isExpanded());
    EXPECT_EQ(registers->cpuGroupNames(), (QStringList{"CPU", "CPU, FPU", "Debug CPU"}));
    EXPECT_TRUE(registers->showCPUAction()->isEnabled());
    EXPECT_EQ(tree()->headerItem()->text(1), "Value");
    EXPECT_EQ(tree()->columnCount(), 2);
    EXPECT_TRUE(registers->tree()->columnLines()) << "the register tree draws its overlay lines";
    EXPECT_FALSE(tree()->isSortingEnabled());

    // Four bytes make eight hexadecimal digits, so 7 is padded to 0x00000007.
    EXPECT_EQ(row("CPU", "r0")->text(1), "0x00000007");
    // Items keep texts for more columns than the tree shows, so column 2 can be read while the
    // tree has only two. The ten blanks are as wide as an address such as 0xe000edf0.
    EXPECT_EQ(row("CPU", "pc")->text(2), QString(10, ' ')) << "a core register has no address";
    EXPECT_EQ(row("Debug CPU", "dhcsr")->text(2), "0xe000edf0");
    // The state is recorded only when the session switches or ends.
    EXPECT_EQ(registers->currentViewState()->visibleNodes,
              (QStringList{"CPU/r0", "CPU/pc", "CPU/xpsr", "Debug CPU/dhcsr"}));
    // Rows are recorded as paths, "group/register" for a register and the bare name for a group.
    // Debug CPU is visible but closed, so it has a path in visibleNodes and none here.
    EXPECT_EQ(registers->currentViewState()->openNodes, QStringList{"CPU"});
    registers->resize(400, 300);
    registers->show();
    saveWindowScreenshot(registers.get());
}

// A group is found by its exact name among the group rows, else made, and open either way.
// A debugger that is not there yet when the session starts still gives the first session its
// default groups once it is.
TEST_F(RegistersWindowTest, TheDefaultsWaitForTheDebugger)
{
    // With no access the start makes no rows, and the new view state must not count as filled, or
    // the refresh below would find nothing to add.
    registers->setRegisterAccess(nullptr);
    registers->start(&project, "A");
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    registers->setRegisterAccess(&target);
    // The cast makes the lookup of refresh() begin in DisplayWindow rather than in
    // RegistersWindow, which lists a slot of that name among its own.
    static_cast<DisplayWindow &>(*registers).refresh();
    EXPECT_EQ(topLevel(), (QStringList{"CPU", "Debug CPU"}));
}

// Scripts and connections by name see the window's own slots in this order.
TEST_F(RegistersWindowTest, TheWindowsOwnSlotsComeInTheirOrder)
{
    // Indexes from methodOffset() on belong to the class itself, so inherited slots stay out, and
    // the type check drops its signals. A slot with a default argument has a further entry for its
    // shorter form, so adding such an argument would repeat its name in the list.
    const QMetaObject *meta = registers->metaObject();
    QStringList own;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        if (meta->method(i).methodType() == QMetaMethod::Slot)
            own << QString::fromLatin1(meta->method(i).name());
    EXPECT_EQ(own.join(','), "itemClicked,itemDoubleClicked,itemChanged,itemSelectionChanged,"
                             "customContextMenuRequested,showAsBinary,showAsOctal,showAsDecimal,showAsUnsigned,"
                             "showAsHexadecimal,showAsAscii,forceRead,refresh,locateMemory,addToWatch,properties,"
                             "showCPURegistersGroup,hideCPURegistersGroup,exportAsText,copyToClipboard,showAddress,"
                             "showDigitSeparator,activated,chooseRegisters,hideRegisterGroup");
}

// The size is looked up in order: the description's own, then the debugger's, then 4 when no
// debugger is attached. `unsized` has size 0 and so goes through the last two.
TEST_F(RegistersWindowTest, ADescriptionWithoutASizeTakesTheDebuggersRegisterSize)
{
    target.registerSize = 2;
    target.values[0x40002000] = 0x12345678;
    const auto unsized = describe("HALF", 0x40002000, 0, 0, false);
    RegistersWindowListViewItem *half = registers->addRegisterItem(registers->groupItem("UART1"), *unsized);
    EXPECT_EQ(half->width, 2u);
    // The target returns 0x12345678 whole; a width of 2 keeps the low 16 bits, 0x5678, and pads to
    // four digits.
    half->readValue(true);
    EXPECT_EQ(half->text(1), "0x5678");
    const auto sized = describe("WORD", 0x40002000, 4, 0, false);
    EXPECT_EQ(registers->addRegisterItem(registers->groupItem("UART1"), *sized)->width, 4u) << "a given size stands";

    registers->setRegisterAccess(nullptr);
    EXPECT_EQ(registers->addRegisterItem(registers->groupItem("UART1"), *unsized)->width, 4u) << "without a debugger";
}

TEST_F(RegistersWindowTest, AGroupOfANameIsFoundOrMadeOnceAndOpened)
{
    QTreeWidgetItem *made = registers->groupItem("Peripherals");
    EXPECT_EQ(registers->groupItem("Peripherals"), made);
    EXPECT_TRUE(made->isExpanded());
    EXPECT_NE(registers->groupItem("peripherals"), made) << "the name is compared exactly";
    // A plain QTreeWidgetItem has the right text but not the type of a group row, so
    // groupItem("Loose") must make a second row. That is why the name stands twice in the list
    // below.
    tree()->addTopLevelItem(new QTreeWidgetItem(QStringList{"Loose"}));
    QTreeWidgetItem *loose = tree()->topLevelItem(tree()->topLevelItemCount() - 1);
    EXPECT_NE(registers->groupItem("Loose"), loose) << "a row that is not a group is passed over";
    EXPECT_EQ(topLevel(), (QStringList{"Peripherals", "peripherals", "Loose", "Loose"}));
}

TEST_F(RegistersWindowTest, RowsAreObjectsMadeFromPlaceSizeAndAccessInTheSharedFont)
{
    // A reference to the one font all rows are made with. It is changed only while the rows are
    // built and put back before the first check, so a check that ends the test early cannot leave
    // 17 points to later tests. The rows still report 17 afterwards, as they took the font when
    // they were made.
    QFont &shared = BitFieldListViewItemBase::rowFont();
    const QFont before = shared;
    shared.setPointSize(17);
    // Must be set before CTRL is made with size 0, since the constructor fixes the row's width.
    target.registerSize = 2;
    QTreeWidgetItem *group = registers->groupItem("Made");
    // The rows are not deleted here: each is made under its parent item, which takes its children
    // with it, and the group belongs to the tree.
    auto *ctrl = new RegistersWindowListViewItem(group, 0x40001000, 0, "CTRL", 0, nullptr);
    auto *enable = new BitFieldCheckedListItem(ctrl, 3, "EN", ctrl->access);
    auto *mode = new BitFieldListItem(ctrl, 4, 4, "MODE", ctrl->access);
    shared = before;

    // qobject_cast works from the meta-object, so this passes only while the base of the rows is a
    // QObject class that declares its own.
    EXPECT_NE(qobject_cast<BitFieldListViewItemBase *>(static_cast<QObject *>(ctrl)), nullptr);
    EXPECT_EQ(ctrl->width, 2u) << "size 0 takes the debugger's register size";
    EXPECT_EQ(ctrl->location, 0x40001000u);
    EXPECT_FALSE(ctrl->valid);
    EXPECT_EQ(ctrl->format, 16);
    EXPECT_FALSE(ctrl->icon(0).isNull()) << "a new register row shows the unchanged mark";
    EXPECT_TRUE(enable->icon(0).isNull());
    EXPECT_TRUE(enable->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(mode->flags() & Qt::ItemIsUserCheckable);
    // A field's width counts bits, a register's counts bytes: 1 here is one bit, while the 2 of
    // CTRL is 16 bits.
    EXPECT_EQ(enable->width, 1u);
    EXPECT_EQ(group->font(0).pointSize(), 17);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(mode->font(column).pointSize(), 17) << column;

    // A field's edit is written through its register row.
    mode->setValueText("5");
    // MODE starts at bit 4, so 5 becomes 0x50. The register row was never read, so the rest of the
    // word comes from its empty value and not from the 0xFF the target holds. The check ahead
    // matters, because back() on an empty vector is undefined.
    ASSERT_FALSE(target.writes.empty());
    EXPECT_EQ(target.writes.back(), std::make_pair(uint64_t(0x40001000), uint64_t(0x50)));
}

// The steps build on each other: every write changes the xpsr value that the next expected number
// starts from. Moving or removing one step changes the numbers after it.
TEST_F(RegistersWindowTest, BitFieldsShowTheirPartOfTheRegister)
{
    startDebugging("A");
    RegistersWindowListViewItem *xpsr = row("CPU", "xpsr");
    ASSERT_EQ(xpsr->childCount(), 3);
    auto *negative = dynamic_cast<BitFieldCheckedListItem *>(xpsr->child(0));
    auto *isr = dynamic_cast<BitFieldControllerListItem *>(xpsr->child(1));
    auto *ge = dynamic_cast<BitFieldListItem *>(xpsr->child(2));
    ASSERT_TRUE(negative && isr && ge);
    EXPECT_EQ(negative->checkState(1), Qt::Checked);
    EXPECT_EQ(negative->text(2), "[31:31]");
    EXPECT_EQ(isr->text(1), "SysTick (15)");
    EXPECT_EQ(isr->valueNames(), (QStringList{"Thread (0)", "SysTick (15)"}));
    // GE has four bits, hence a single hexadecimal digit with no further padding.
    EXPECT_EQ(ge->text(1), "0x0");
    EXPECT_EQ(ge->text(2), "[19:16]");
    EXPECT_EQ(isr->valueTextOfLabel(), "15");

    // Register rows order by location, whatever their names.
    EXPECT_TRUE(*row("CPU", "r0") < *row("CPU", "pc"));
    // By name pc would come before r0; by number 0 comes before 15. The pair of checks tells the
    // two orders apart.
    EXPECT_FALSE(*row("CPU", "pc") < *row("CPU", "r0"));

    // Clearing the check box writes the bit; a click that agrees with the value writes nothing.
    const QSignalBlocker quiet(tree());
    // The blocker above keeps the tree's own signals from the window, so the box changes without a
    // write and the one counted below comes from itemClicked() alone. It lasts to the end of the
    // test, so later steps call the window's slots directly.
    negative->setCheckState(1, Qt::Unchecked);
    registers->itemClicked(negative, 1);
    ASSERT_EQ(target.writes.size(), 1u);
    // 0x8000000F without bit 31 leaves 0x0000000F: the other fields keep their bits when one is
    // written.
    EXPECT_EQ(target.writes.back(), std::make_pair(uint64_t(16), uint64_t(0x0000000F)));
    EXPECT_EQ(negative->checkState(1), Qt::Unchecked) << "read back";
    registers->itemClicked(negative, 1);
    EXPECT_EQ(target.writes.size(), 1u);

    // A value without a label keeps the last label shown.
    const QBrush shown = isr->foreground(1);
    // Changes the target behind the window's back, so the row learns of it only through
    // readValue(). ISR becomes 5, for which there is no entry.
    target.values[16] = 5;
    xpsr->readValue(false);
    EXPECT_EQ(isr->text(1), "SysTick (15)");
    EXPECT_EQ(isr->foreground(1), shown) << "and its colour";
    isr->activated("Thread (0)");
    // The register held 5, all of it in ISR; Thread puts 0 there, so the whole word becomes 0.
    EXPECT_EQ(target.writes.back(), std::make_pair(uint64_t(16), uint64_t(0)));
    EXPECT_EQ(isr->text(1), "Thread (0)");
    ge->setValueText("0x1F");
    // 0x1F needs five bits and GE has four, so 0xF is kept and moved up to bit 16, giving 0xF0000.
    EXPECT_EQ(target.writes.back(), std::make_pair(uint64_t(16), uint64_t(0xF0000))) << "cut to the field";

    isr->clearValueText();
    EXPECT_EQ(isr->text(1), "");
    EXPECT_EQ(isr->valueTextOfLabel(), "") << "no label shown";
    // Brings back the label cleared just above: ISR is 0 in the target, so Thread shows again and
    // the combo box opens on it.
    xpsr->readValue(false);

    // One click on an enumerated field's value opens its combo box on the label shown; the
    // choice is written into the field.
    registers->resize(400, 300);
    registers->show();
    xpsr->setExpanded(true);
    // The window has been shown and xpsr opened beforehand, so the row that receives the combo box
    // is on screen.
    registers->itemClicked(isr, 1);
    auto *combo = tree()->findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "Thread (0)");
    combo->hidePopup();
    // The choice is made by sending the combo's signal, not by a mouse click in its list. The
    // blocker covers the tree only, so this signal still arrives. Index 1 is SysTick, 15, which
    // joins the 0xF0000 already in GE to make 0xF000F.
    emit combo->activated(1);
    EXPECT_EQ(target.writes.back(), std::make_pair(uint64_t(16), uint64_t(0xF000F)));
    EXPECT_EQ(isr->text(1), "SysTick (15)");

    // The window's own choice of a value goes to the current row only when it is enumerated.
    const size_t written = target.writes.size();
    tree()->setCurrentItem(ge);
    registers->activated(0);
    EXPECT_EQ(target.writes.size(), written);
    tree()->setCurrentItem(isr);
    registers->activated(0);
    ASSERT_EQ(target.writes.size(), written + 1);
    EXPECT_EQ(target.writes.back(), std::make_pair(uint64_t(16), uint64_t(0xF0000)));
    // ISR has two names, so 0 and 1 are the indexes in range and 2 is just past the end.
    registers->activated(2);
    EXPECT_EQ(target.writes.size(), written + 1) << "no value at that index";
}

namespace {
// A host window whose target can be taken away and given back.
class PluggableHostWindow : public GCCHostCorvelWindow
{
public:
    using GCCHostCorvelWindow::GCCHostCorvelWindow;
    // Reads the flag at each call, so a test can connect or disconnect the target while windows
    // are open.
    bool isTargetConnected() override { return connected; }
    bool connected = false;
};
} // namespace

// A window follows the main window it is given, under the object name it is given, and reads
// values at a stop only while that main window has a target.
TEST_F(RegistersWindowTest, AStopReadsOnlyWhileTheMainWindowHasATarget)
{
    // The fixture's register window and main window go before the new host is made, so the two
    // main windows never exist together. The fixture's pointer then owns the host.
    registers.reset();
    window.reset();
    auto *host = new PluggableHostWindow(&macros, QString());
    window.reset(host);
    // A local variable with the host as parent: it must be destroyed before the host, which would
    // otherwise delete it as a child. That holds because the host belongs to the fixture and
    // outlives the test body.
    RegistersWindow own("Registers &2", QIcon(), "Registers2Window", host, "registersOfTheTest", Qt::WindowFlags());
    EXPECT_EQ(own.objectName(), "registersOfTheTest");
    EXPECT_EQ(own.parentWidget(), host);
    own.setRegisterAccess(&target);
    own.start(&project, "A");
    ASSERT_NE(own.findRegisterItem("CPU", "r0"), nullptr);
    // Forgets reads made up to here, so the checks below count those of the refresh calls only.
    target.reads.clear();
    static_cast<DisplayWindow &>(own).refresh();
    EXPECT_TRUE(target.reads.empty());
    EXPECT_EQ(own.tree()->emptyMessage(), "No target connection");
    host->connected = true;
    static_cast<DisplayWindow &>(own).refresh();
    // Location 0 is r0. Exactly one read shows that the refresh without a connection left nothing
    // behind and that one stop does not read twice.
    EXPECT_EQ(target.reads[0], 1);
    EXPECT_EQ(own.findRegisterItem("CPU", "r0")->text(1), "0x00000007");
}

// The mark compares a value with the one read before it, so the first read has nothing to differ
// from. Here 7 turns into 8 and r0 is marked until the next read without a difference or a new
// format.
TEST_F(RegistersWindowTest, ChangedValuesAreMarkedUntilReadAgainUnchanged)
{
    startDebugging("A");
    RegistersWindowListViewItem *r0 = row("CPU", "r0");
    EXPECT_FALSE(r0->changed) << "a first value is never marked";
    target.values[0] = 8;
    refreshRegisterTree(registers->tree());
    EXPECT_TRUE(r0->changed);
    r0->setFormat(Decimal);
    EXPECT_FALSE(r0->changed) << "a new format clears the mark";
    EXPECT_EQ(r0->text(1), "8");

    // The colour scheme's "value" and "value-changed" colours, else the tree's text colour.
    const ColorScheme kept = ColorSchemes::instance().currentScheme();
    ColorScheme scheme = kept;
    scheme.entries[ColorScheme::Value].color = QColor(0, 0, 200);
    scheme.entries[ColorScheme::ValueChanged].color = QColor(200, 0, 0);
    // The scheme is shared by the whole program, so the last line of the test puts the old one
    // back. Only EXPECT checks stand in between, as a failing ASSERT would leave the test with the
    // altered colours still in force.
    ColorSchemes::instance().setCurrentScheme(scheme);
    target.values[0] = 9;
    refreshRegisterTree(tree());
    EXPECT_EQ(r0->foreground(1).color(), QColor(200, 0, 0));
    // The second refresh reads 9 again, the same as before, so the row goes back from the changed
    // colour to the ordinary one.
    refreshRegisterTree(tree());
    EXPECT_EQ(r0->foreground(1).color(), QColor(0, 0, 200));
    // A default QColor is invalid, which counts as no colour chosen and lets the tree's palette
    // decide.
    scheme.entries[ColorScheme::Value].color = QColor();
    ColorSchemes::instance().setCurrentScheme(scheme);
    refreshRegisterTree(tree());
    EXPECT_EQ(r0->foreground(1).color(), tree()->palette().color(QPalette::Text));
    ColorSchemes::instance().setCurrentScheme(kept);
}

// Covers the three kinds of access in turn: CTRL is written and read back, STATUS refuses edits,
// and DATA is written but read only when forced.
TEST_F(RegistersWindowTest, EditsAreWrittenAndReadBackByAccess)
{
    startDebugging("A");
    for (const char *name : {"CTRL", "DATA", "STATUS", "MISSING"})
        registers->addRegisterByPath("UART1", name);
    registers->addRegisterByPath("SPI9", "CTRL");
    EXPECT_EQ(registers->findGroupItem("SPI9"), nullptr) << "an unknown group adds nothing";
    refreshRegisterTree(registers->tree());
    RegistersWindowListViewItem *ctrl = row("UART1", "CTRL"), *data = row("UART1", "DATA"),
                                *status = row("UART1", "STATUS");
    ASSERT_TRUE(ctrl && data && status);
    // count() is used because reads[...] would itself add an entry for the location, and the same
    // check further down would then fail.
    EXPECT_EQ(target.reads.count(0x40001004), 0u) << "a write-only register is not read";
    EXPECT_EQ(status->foreground(1).color().alpha(), 128) << "read-only text is half transparent";

    // A double click on the value opens the editor; the edited text is written and read back.
    registers->itemDoubleClicked(ctrl, 1);
    EXPECT_TRUE(ctrl->flags() & Qt::ItemIsEditable);
    // While the row is editable, setText() on the value column is taken as the user's finished
    // edit: the text is parsed and written, the editable flag is dropped, and the value read back
    // is shown in full width. The next setText() finds the flag gone and changes the display only.
    ctrl->setText(1, "0x12");
    EXPECT_EQ(target.writes.back(), std::make_pair(uint64_t(0x40001000), uint64_t(0x12)));
    EXPECT_FALSE(ctrl->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(ctrl->text(1), "0x00000012");
    // Texts the window shows itself are not written.
    const size_t writes = target.writes.size();
    ctrl->setText(1, "0x99");
    EXPECT_EQ(target.writes.size(), writes);

    registers->itemDoubleClicked(status, 1);
    EXPECT_FALSE(status->flags() & Qt::ItemIsEditable) << "a read-only register opens no editor";
    registers->itemDoubleClicked(registers->findGroupItem("UART1"), 1);
    EXPECT_FALSE(registers->findGroupItem("UART1")->flags() & Qt::ItemIsEditable);

    // A field of a read-only register writes nothing: the register is read again instead.
    auto *ready = dynamic_cast<BitFieldCheckedListItem *>(status->child(0));
    ASSERT_NE(ready, nullptr);
    // STATUS holds 3, so bit 0, the RXNE field, is set.
    EXPECT_EQ(ready->checkState(1), Qt::Checked);
    const int statusReads = target.reads[0x40001008];
    {
        // The inner block ends the blocker before itemClicked() runs: only the change of the box
        // is to go unnoticed by the window, not what follows the click.
        const QSignalBlocker quiet(tree());
        ready->setCheckState(1, Qt::Unchecked);
    }
    registers->itemClicked(ready, 1);
    EXPECT_EQ(target.writes.size(), writes);
    EXPECT_EQ(target.reads[0x40001008], statusReads + 1);
    EXPECT_EQ(ready->checkState(1), Qt::Checked) << "it shows what the target holds";

    data->setValueText("0x55");
    // DATA is two bytes wide, hence four digits. The text comes from the value written, since
    // reading back is ruled out by the access.
    EXPECT_EQ(data->text(1), "0x0055") << "a write-only register shows what was written";
    EXPECT_EQ(target.reads.count(0x40001004), 0u);
    tree()->setCurrentItem(data);
    // Acts on the current row, so setCurrentItem() has to come first. This is the one way here by
    // which a write-only register is read.
    registers->forceRead();
    EXPECT_EQ(target.reads[0x40001004], 1) << "forced";

    tree()->setCurrentItem(ctrl);
    // Which actions are enabled follows the kind of the current row: a register allows Force Read
    // but not Refresh, a group the other way round.
    EXPECT_TRUE(registers->forceReadAction()->isEnabled());
    EXPECT_FALSE(registers->refreshAction()->isEnabled());
    tree()->setCurrentItem(registers->findGroupItem("UART1"));
    EXPECT_FALSE(registers->forceReadAction()->isEnabled());
    EXPECT_TRUE(registers->refreshAction()->isEnabled());
    EXPECT_FALSE(registers->propertiesAction()->isEnabled());
}

// Leaving a project records its tree and entering one builds the rows anew, so row pointers must
// not be kept across switchTo(); the test looks each row up again.
TEST_F(RegistersWindowTest, EachProjectKeepsItsRowsOpenRowsAndFormats)
{
    startDebugging("A");
    tree()->setCurrentItem(row("CPU", "r0"));
    registers->showAsBinary();
    row("CPU", "xpsr")->setExpanded(true);
    switchTo("B");
    EXPECT_EQ(registers->viewStates().size(), 2);
    EXPECT_EQ(row("CPU", "r0")->format, Hexadecimal) << "B starts from the defaults";
    registers->findGroupItem("CPU")->setExpanded(false);
    switchTo("A");
    EXPECT_EQ(row("CPU", "r0")->format, Binary);
    EXPECT_TRUE(row("CPU", "xpsr")->isExpanded());
    EXPECT_TRUE(registers->findGroupItem("CPU")->isExpanded());
    // Switching to the project shown changes nothing.
    row("CPU", "pc")->setFormat(Octal);
    // The octal format was set on the row after the last switch, so it survives only if this call
    // does not rebuild the tree.
    switchTo("A");
    EXPECT_EQ(row("CPU", "pc")->format, Octal);
    switchTo("B");
    EXPECT_FALSE(registers->findGroupItem("CPU")->isExpanded());

    // A path in two format lists takes the later one; one with three parts is skipped.
    RegisterWindowState *state = registers->currentViewState();
    // Edits the recorded state of B directly, to give it contents the window would not record by
    // itself: r0 in two format lists and a path with one part too many.
    state->decimalNodes << "CPU/r0";
    state->binaryNodes << "CPU/r0";
    state->visibleNodes << "CPU/x/y";
    registers->switched(nullptr, QString());
    // The rows are built from the lists edited above. Binary wins over decimal for r0, and CPU/x/y
    // yields no row, so CPU keeps its three children r0, pc and xpsr.
    EXPECT_EQ(row("CPU", "r0")->format, Binary);
    EXPECT_EQ(registers->findGroupItem("CPU")->childCount(), 3);
}

TEST_F(RegistersWindowTest, HiddenGroupsStayHiddenUntilShownAgain)
{
    startDebugging("A");
    tree()->setCurrentItem(registers->findGroupItem("Debug CPU"));
    // Hides the group of the current row and takes its registers out of the view state at once,
    // without waiting for a switch. The rebuild and the new session below both start from that
    // state.
    registers->hideRegisterGroup();
    EXPECT_EQ(topLevel(), QStringList{"CPU"});
    EXPECT_FALSE(registers->currentViewState()->visibleNodes.contains("Debug CPU/dhcsr"));
    registers->showAddress();
    EXPECT_EQ(topLevel(), QStringList{"CPU"}) << "the rebuild keeps it hidden";
    EXPECT_EQ(tree()->headerItem()->text(2), "Address");
    registers->reset();
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_FALSE(registers->showCPUAction()->isEnabled());
    // A already has a state, so the debugger's defaults are not applied again; they would bring
    // Debug CPU back.
    startDebugging("A");
    EXPECT_EQ(topLevel(), QStringList{"CPU"}) << "and after a new session";

    // Show CPU Registers puts the missing CPU groups first, in the debugger's order, and reads them.
    registers->showCPURegistersGroup();
    EXPECT_EQ(topLevel(), (QStringList{"CPU, FPU", "Debug CPU", "CPU"}));
    // s0 was never shown before, so its single read comes from this command.
    EXPECT_EQ(target.reads[64], 1);
    EXPECT_TRUE(registers->currentViewState()->visibleNodes.contains("CPU, FPU/s0"));
    registers->hideCPURegistersGroup();
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
}

// The display options menu: the digit separator re-formats the rows it has, the address column
// rebuilds them with a third column.
TEST_F(RegistersWindowTest, TheDisplayOptionsSwitchTheDigitSeparatorAndTheAddressColumn)
{
    startDebugging("A");
    QToolButton *options = nullptr;
    // The button is found by its text, so renaming it breaks the test at the check after the loop.
    for (QToolButton *button : registers->findChildren<QToolButton *>())
        if (button->text() == "Display Options")
            options = button;
    ASSERT_TRUE(options && options->menu());
    EXPECT_TRUE(qobject_cast<CorvelPopupMenu *>(options->menu()));
    QAction *address = nullptr, *separator = nullptr;
    for (QAction *entry : options->menu()->actions())
        (entry->text() == "Show Address" ? address : separator) = entry;
    // The loop puts every entry other than "Show Address" into `separator`, so its text has to be
    // checked too.
    ASSERT_TRUE(address && separator && separator->text() == "Show Digit Separator");
    EXPECT_FALSE(separator->isChecked());

    RegistersWindowListViewItem *r0 = row("CPU", "r0");
    const int off = r0->digitSeparatorSetting();
    EXPECT_GE(off, 0) << "a choice of the setting";
    separator->trigger();
    EXPECT_TRUE(separator->isChecked());
    EXPECT_GE(r0->digitSeparatorSetting(), 0);
    EXPECT_NE(r0->digitSeparatorSetting(), off) << "the row follows the window's setting";
    // Comparing the pointers proves that the rows were formatted again in place, not replaced.
    EXPECT_EQ(row("CPU", "r0"), r0) << "the same rows";
    EXPECT_EQ(r0->text(1), "0x0000'0007");
    separator->trigger();
    EXPECT_EQ(r0->text(1), "0x00000007");

    address->trigger();
    EXPECT_TRUE(address->isChecked());
    ASSERT_EQ(tree()->columnCount(), 3);
    EXPECT_EQ(tree()->headerItem()->text(2), "Address");
    EXPECT_EQ(topLevel(), (QStringList{"CPU", "Debug CPU"}));
    // Looks r0 up anew: switching the address column rebuilds the tree, so the pointer held above
    // must not be used from here on.
    EXPECT_EQ(row("CPU", "r0")->text(1), "0x00000007") << "rebuilt and read again";
    address->trigger();
    EXPECT_EQ(tree()->columnCount(), 2);
}

TEST_F(RegistersWindowTest, TheSessionHoldsOneElementPerProject)
{
    startDebugging("A");
    tree()->setCurrentItem(row("CPU", "pc"));
    registers->showAsDecimal();
    switchTo("B");
    // Ends the session, so that B's tree is recorded too; A's was recorded by the switch before
    // it.
    registers->reset();

    QDomDocument document;
    QDomElement element = document.createElement("Register1");
    registers->saveSession(document, element, QString());
    ASSERT_EQ(element.childNodes().count(), 2);
    EXPECT_EQ(element.firstChildElement().attribute("name"), "A");
    EXPECT_EQ(element.firstChildElement().attribute("decimalNodes"), "CPU/pc");
    EXPECT_EQ(element.lastChildElement().attribute("name"), "B");

    // Has a different window name from the one that saved, which shows that the stored element
    // does not depend on it.
    RegistersWindow restored("Registers &2", QIcon(), "Registers2Window", nullptr, "$ide_register_window", {});
    restored.setRegisterAccess(&target);
    restored.clearSession();
    restored.restoreSession(document, element, QString());
    ASSERT_EQ(restored.viewStates().size(), 2);
    EXPECT_EQ(restored.currentViewState()->name, "A");
    restored.start(&project, "A");
    EXPECT_EQ(restored.findRegisterItem("CPU", "pc")->format, Decimal);
    // Four paths, r0, pc, xpsr and dhcsr, as they were saved. Restored states count as filled, so
    // the start must not add the defaults on top.
    EXPECT_EQ(restored.currentViewState()->visibleNodes.size(), 4) << "not filled with the defaults again";
    restored.clearSession();
    EXPECT_TRUE(restored.viewStates().isEmpty());
}

// Ticks one register in each of two known groups and one in a group the debugger lacks. The
// positions used below follow the scripted order: top-level row 0 is CPU, row 3 is UART1.
TEST_F(RegistersWindowTest, TheChooserTicksNarrowsAndReturnsPaths)
{
    RegistersChooserDialog chooser(nullptr, &target, {"CPU/r0", "UART1/DATA", "Gone/x"});
    EXPECT_EQ(chooser.objectName(), "RegistersChooserDialog");
    QTreeWidget *tree = chooser.tree();
    QStringList groups;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        groups << tree->topLevelItem(i)->text(0);
    EXPECT_EQ(groups, (QStringList{"CPU", "CPU, FPU", "Debug CPU", "UART1"})) << "CPU groups first, in order";
    QTreeWidgetItem *cpu = tree->topLevelItem(0), *uart = tree->topLevelItem(3);
    EXPECT_EQ(cpu->checkState(0), Qt::PartiallyChecked);
    EXPECT_EQ(uart->child(1)->text(1), "0x40001004");
    EXPECT_EQ(uart->text(1), "0x3") << "the memory map group's information word";
    EXPECT_EQ(cpu->child(0)->text(1), "") << "a core register has no address";

    // Ticking a group ticks its registers; ticking one register of a selection ticks them all.
    uart->setCheckState(0, Qt::Checked);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(uart->child(i)->checkState(0), Qt::Checked);
    // r0 is ticked from the start, so ticking the selected pair, pc and xpsr, completes the group
    // and turns CPU from partly to fully checked.
    cpu->child(1)->setSelected(true);
    cpu->child(2)->setSelected(true);
    cpu->child(2)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(cpu->child(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(cpu->checkState(0), Qt::Checked);

    // The filter ignores case, as "uart" finds UART1, and a match on the group's name opens the
    // group.
    chooser.filterTextChanged("uart");
    EXPECT_FALSE(uart->isHidden());
    EXPECT_TRUE(uart->isExpanded());
    EXPECT_TRUE(cpu->isHidden());
    chooser.filterTextChanged("40001004");
    EXPECT_FALSE(uart->child(1)->isHidden()) << "found by its address";
    EXPECT_TRUE(uart->child(0)->isHidden());
    chooser.filterTextChanged("");
    EXPECT_FALSE(cpu->isHidden());
    EXPECT_FALSE(uart->isExpanded()) << "an empty filter collapses every group";

    chooser.filterTextChanged("status");
    chooser.accept();
    EXPECT_EQ(chooser.checkedRegisters(),
              (QStringList{"CPU/r0", "CPU/pc", "CPU/xpsr", "UART1/CTRL", "UART1/DATA", "UART1/STATUS"}))
        << "hidden ticks count; a group the debugger does not know is dropped";
    // Replaces the ticks rather than adding to them: UART1 loses all of its own.
    chooser.setCheckedRegisters({"CPU/pc"});
    EXPECT_EQ(cpu->checkState(0), Qt::PartiallyChecked);
    EXPECT_EQ(uart->checkState(0), Qt::Unchecked);
}

// The number decides first. Negative numbers are CPU groups, with -1 before -2, and 0 marks the
// other groups, compared by upper-case name. Positive numbers are registers in ascending order,
// whatever their names. "_SYS" against "apb" shows the choice of case: "_" lies after "A" but
// before "a", so comparing in lower case would turn the result round.
TEST(RegistersChooserRows, NamedGroupsByUpperCaseCpuGroupsInReverseRegistersInOrder)
{
    struct Case {
        int a;
        const char *first;
        int b;
        const char *second;
        bool before;
    } cases[] = {
        {0, "apb", 0, "_SYS", true},   // "_" sorts after the letters in upper case
        {0, "_SYS", 0, "apb", false},
        {0, "uart", 0, "UART", false}, // case alone decides nothing
        {-1, "CPU", -2, "FPU", true},  {-2, "FPU", -1, "CPU", false},
        {-1, "CPU", 0, "APB", true},   {0, "APB", 1, "r0", true},
        {2, "r1", 1, "r0", false},     {1, "r0", 2, "r1", true},
    };
    for (const Case &c : cases) {
        const RegistersChooserTreeWidgetItem row(c.a, c.first), other(c.b, c.second);
        EXPECT_EQ(row < other, c.before) << c.a << " " << c.first << " against " << c.b << " " << c.second;
    }
}

TEST_F(RegistersWindowTest, ChosenRegistersRebuildTheTreeKeepingItsOpenRows)
{
    startDebugging("A");
    row("CPU", "r0")->setFormat(Binary);
    row("CPU", "xpsr")->setExpanded(true);
    registers->findGroupItem("Debug CPU")->setExpanded(false);
    // Has to be arranged before chooseRegisters(), which returns only once its dialog is closed.
    // Without a step the dialog is just closed, which counts as cancelling.
    closeWhenShown();
    registers->chooseRegisters();
    ASSERT_NE(registers->chooser(), nullptr);
    EXPECT_EQ(row("CPU", "r0")->format, Binary) << "a cancelled choice changes nothing";

    closeWhenShown([](QWidget *shown) {
        auto *chooser = qobject_cast<RegistersChooserDialog *>(shown);
        ASSERT_NE(chooser, nullptr);
        // Row 3 is UART1 and its first child CTRL, in the chooser's order of CPU groups first. A
        // failed ASSERT above leaves only this step, not the whole test.
        chooser->tree()->topLevelItem(3)->child(0)->setCheckState(0, Qt::Checked);
        QMetaObject::invokeMethod(chooser, "accept");
    });
    registers->chooseRegisters();
    EXPECT_EQ(topLevel(), (QStringList{"CPU", "Debug CPU", "UART1"}));
    // r0 was binary before: a choice carries over which rows are open but not their formats, while
    // cancelling left the format alone.
    EXPECT_EQ(row("CPU", "r0")->format, Hexadecimal) << "chosen rows start in hexadecimal";
    EXPECT_TRUE(row("CPU", "xpsr")->isExpanded());
    EXPECT_FALSE(registers->findGroupItem("Debug CPU")->isExpanded());
    EXPECT_TRUE(registers->findGroupItem("UART1")->isExpanded()) << "a new group opens";
    EXPECT_TRUE(row("UART1", "CTRL")->valid) << "read";
    EXPECT_TRUE(registers->currentViewState()->visibleNodes.contains("UART1/CTRL"));
    switchTo("B");
    EXPECT_EQ(registers->chooser(), nullptr) << "another project's registers need another chooser";

    RegistersWindow docked("Registers &3", QIcon(), "Registers3Window", window.get(), "$ide_register_window", {});
    docked.setRegisterAccess(&target);
    docked.start(&project, "A");
    closeWhenShown();
    docked.chooseRegisters();
    ASSERT_NE(docked.chooser(), nullptr);
    EXPECT_EQ(docked.chooser()->parentWidget(), window.get()) << "the chooser belongs to the main window";
}

TEST_F(RegistersWindowTest, TheContextMenuFollowsTheRowKind)
{
    startDebugging("A");
    registers->resize(400, 300);
    registers->show();
    // The menu a right click opens on the row: its entries, each with an icon and no key shown.
    const auto entries = [&](QTreeWidgetItem *item) {
        // The menu is built for the current row, so the row is made current before the request is
        // sent.
        tree()->setCurrentItem(item);
        QStringList texts;
        const QRect place = item ? tree()->visualItemRect(item) : QRect(5, 5, 1, 1);
        const QPoint pointer = tree()->viewport()->mapToGlobal(place.center());
        // A look at the menu once it is open; none opens for rows without entries.
        QTimer look;
        // An open menu holds up the emit below until it closes, so the look has to come from a
        // timer that fires while the menu is up. Once it has fired, it is no longer active.
        look.setSingleShot(true);
        QObject::connect(&look, &QTimer::timeout, [&texts, pointer] {
            auto *menu = qobject_cast<CorvelPopupMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            EXPECT_TRUE(menu->actionGeometry(menu->actions().value(0)).contains(menu->mapFromGlobal(pointer)))
                << "the first entry under the pointer";
            for (QAction *action : menu->actions()) {
                // Separators are recorded as "|", so the expected texts fix the grouping of the
                // entries as well as their order.
                texts << (action->isSeparator() ? "|" : action->text());
                EXPECT_TRUE(action->isSeparator() || !action->icon().isNull())
                    << action->text().toStdString();
                EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
            }
            // Without this the menu would stay open and the emit would not return.
            menu->close();
        });
        look.start(50);
        emit tree()->customContextMenuRequested(place.center());
        // A timer still running means the emit came back at once, so no menu was opened. It is
        // stopped so that it cannot fire during a later call, when `texts` is gone.
        if (look.isActive()) {
            look.stop();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
        return texts.join(",");
    };
    RegistersWindowListViewItem *xpsr = row("CPU", "xpsr");
    EXPECT_EQ(entries(xpsr), "Binary,Octal,Decimal,Hexadecimal,Unsigned,Character,|,Force Read,Refresh,|,Locate Memory,"
                             "Add To Watch,|,Pr&operties");
    EXPECT_EQ(entries(xpsr->child(2)), "Binary,Octal,Decimal,Hexadecimal,Unsigned,Character,|,Pr&operties");
    EXPECT_TRUE(registers->propertiesAction()->isEnabled()) << "the menu enables it";
    EXPECT_EQ(entries(xpsr->child(0)), "") << "a one-bit field";
    EXPECT_EQ(entries(xpsr->child(1)), "") << "an enumerated field";
    EXPECT_EQ(entries(registers->findGroupItem("CPU")), "Hide Register Group");
    tree()->setCurrentItem(xpsr->child(2));
    registers->showAsBinary();
    // Binary pads to the field's four bits. The one-bit field next to it ignores the command and
    // keeps its plain 1.
    EXPECT_EQ(xpsr->child(2)->text(1), "0b0000");
    tree()->setCurrentItem(xpsr->child(0));
    registers->showAsBinary();
    EXPECT_EQ(xpsr->child(0)->text(1), "1") << "one-bit fields have no format";
    // Octal fills a register's width only; a field shows its digits.
    target.values[16] = 0x8003000F;
    xpsr->readValue(false);
    tree()->setCurrentItem(xpsr->child(2));
    registers->showAsOctal();
    // 0x8003000F has 3 in bits 19 to 16, shown as the octal prefix 0 and one digit.
    EXPECT_EQ(xpsr->child(2)->text(1), "03");
    tree()->setCurrentItem(xpsr);
    registers->showAsOctal();
    // 32 bits need eleven octal digits, 20000600017, and the prefix 0 makes twelve characters.
    EXPECT_EQ(xpsr->text(1), "020000600017");
}

TEST_F(RegistersWindowTest, AFieldNeverReadOpensItsComboOnTheFirstEntry)
{
    // ON, with value 1, is listed before OFF, with value 0, on purpose of the check below: a field
    // without a value opens on the first entry, whereas one taken to hold 0 would open on OFF.
    target.mapped["UART1"].push_back(
        describe("MODE", 0x4000100C, 4, 2, false, {field("LEVEL", 0, 2, {{"ON", nullptr, 1}, {"OFF", nullptr, 0}})}));
    startDebugging("A");
    registers->addRegisterByPath("UART1", "MODE");
    refreshRegisterTree(registers->tree());
    RegistersWindowListViewItem *mode = row("UART1", "MODE");
    ASSERT_NE(mode, nullptr);
    auto *level = dynamic_cast<BitFieldControllerListItem *>(mode->child(0));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(target.reads.count(0x4000100C), 0u) << "write-only";
    EXPECT_EQ(level->text(1), "");
    registers->resize(400, 300);
    registers->show();
    registers->findGroupItem("UART1")->setExpanded(true);
    mode->setExpanded(true);
    registers->itemClicked(level, 1);
    auto *combo = tree()->findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "ON (1)") << "not the entry for 0: the field holds no value";
    combo->hidePopup();
    emit combo->activated(1);
    // Index 1 is OFF, so 0 is written. The write goes ahead although the register has no value
    // yet.
    EXPECT_EQ(target.writes.back(), std::make_pair(uint64_t(0x4000100C), uint64_t(0)));
}

// Copy and export are the main window's named commands; the text holds rows under closed groups too.
TEST_F(RegistersWindowTest, TheTreeIsExportedToANewEditorWithEveryRow)
{
    // Needs the main window as parent, because copy and export are looked up there by object name.
    RegistersWindow owned("Registers &1", QIcon(), "Registers1Window", window.get(), "$ide_register_window", {});
    owned.setRegisterAccess(&target);
    owned.start(&project, "A");
    refreshRegisterTree(owned.tree());
    owned.findGroupItem("CPU")->setExpanded(false);
    auto *exportCommand = window->findChild<CorvelAction *>("RegistersExportAsText");
    auto *copyCommand = window->findChild<CorvelAction *>("RegistersCopyToClipboard");
    ASSERT_TRUE(exportCommand && copyCommand);
    EXPECT_EQ(exportCommand->statusTip(), "Exports the contents of the Registers window to a new text editor");
    // The strip's commands carry the texts of their menu entries too.
    EXPECT_EQ(owned.showCPUAction()->menuText(), "&Show CPU registers");
    EXPECT_EQ(owned.forceReadAction()->menuText(), "Force &Read");
    EXPECT_EQ(owned.locateMemoryAction()->menuText(), "Locate Memor&y");
    EXPECT_EQ(owned.propertiesAction()->statusTip(), "Focus properties in Properties Window.");

    const int editors = window->codeEdits().size();
    exportCommand->activate();
    ASSERT_EQ(window->codeEdits().size(), editors + 1);
    CodeEdit *exported = window->codeEdits().last();
    EXPECT_TRUE(exported->filePath().fileName().contains("Registers - ")) << exported->filePath().fileName().toStdString();
    const QStringList lines = exported->bufferText().split('\n');
    // Start and value must match within one line. An empty value matches every line, which leaves
    // just the start to be tested, as for the group row. The blank after "CPU" keeps the row of
    // "CPU, FPU" from passing for it.
    const auto hasRow = [&lines](const QString &start, const QString &value) {
        return std::any_of(lines.begin(), lines.end(), [&](const QString &line) {
            return line.startsWith(start) && line.contains(value);
        });
    };
    EXPECT_TRUE(hasRow("CPU ", "")) << exported->bufferText().toStdString();
    EXPECT_TRUE(hasRow("    r0 ", "0x00000007")) << "a register under the closed group, indented once";
    EXPECT_TRUE(hasRow("        N ", "1")) << "a bit field, indented twice";

    copyCommand->activate();
    EXPECT_TRUE(QApplication::clipboard()->text().contains("0x00000007"));

    // Printing with the focus in the tree prints the window's rows.
    QWidget *webView = nullptr;
    PrintInterface *producer = nullptr;
    // Fills its last two arguments by reference, starting from the widget given. The cast in the
    // check matters: a base class part can lie at another address than the whole window, so the
    // pointers are compared as the same type.
    CorvelWindow::findPrintTarget(owned.tree()->viewport(), nullptr, webView, producer);
    EXPECT_EQ(producer, static_cast<PrintInterface *>(&owned));
}

TEST_F(RegistersWindowTest, AMappedRegisterIsShownInMemoryAndWatchedUnderItsName)
{
    startDebugging("A");
    WatchWindow watch("Watch &1", QIcon(), "Watch1Window", nullptr, "$ide_watch_window");
    // This pointer and currentMemoryWindow lead to local objects, so both are cleared at the end
    // of the test. Keep ASSERT checks out of the part between, as one that fails would skip the
    // clearing.
    WatchWindow::setCurrentWatchWindow(&watch);
    MemoryWindow memory("Memory &1", "Memory1Window", nullptr);
    window->currentMemoryWindow = &memory;

    // A core register has a number, not an address.
    tree()->setCurrentItem(row("CPU", "pc"));
    registers->itemSelectionChanged();
    EXPECT_FALSE(registers->locateMemoryAction()->isEnabled());
    EXPECT_FALSE(registers->addToWatchAction()->isEnabled());
    // Called although the action is disabled, to show that the slot itself turns a core register
    // away; the later check that "pc" is absent from the saved text relies on it.
    registers->addToWatch();

    tree()->setCurrentItem(row("Debug CPU", "dhcsr"));
    registers->itemSelectionChanged();
    EXPECT_TRUE(registers->locateMemoryAction()->isEnabled());
    EXPECT_TRUE(registers->addToWatchAction()->isEnabled());
    registers->addToWatch();
    QDomDocument document;
    QDomElement watches = document.createElement("Watches");
    document.appendChild(watches);
    // The watch list is read through its saved session, where each watch appears with its
    // expression and its name.
    watch.saveSession(document, watches, QString());
    const QString saved = document.toString();
    EXPECT_TRUE(saved.contains("*(unsigned *)0xe000edf0")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("dhcsr")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("pc")) << saved.toStdString();

    registers->locateMemory();
    EXPECT_EQ(memory.startAddress(), 0xe000edf0u);

    // The type follows the size, the debugger's word size first.
    registers->addRegisterByPath("UART1", "CTRL");
    registers->addRegisterByPath("UART1", "DATA");
    // Watches add up from call to call, so each expected expression must be one that no earlier
    // call could have left in the list.
    const auto watched = [&](const char *name, uint32_t word) {
        target.word = word;
        tree()->setCurrentItem(row("UART1", name));
        registers->addToWatch();
        QDomDocument saving;
        QDomElement list = saving.createElement("Watches");
        saving.appendChild(list);
        watch.saveSession(saving, list, QString());
        return saving.toString();
    };
    // DATA has two bytes: with a word of 4 it is an unsigned short, with a word of 2 it equals the
    // word and becomes plain unsigned. CTRL, four bytes with a word of 2, becomes unsigned long.
    EXPECT_TRUE(watched("DATA", 4).contains("*(unsigned short *)0x40001004"));
    EXPECT_TRUE(watched("DATA", 2).contains("*(unsigned *)0x40001004"));
    EXPECT_TRUE(watched("CTRL", 2).contains("*(unsigned long *)0x40001000"));
    window->currentMemoryWindow = nullptr;
    WatchWindow::setCurrentWatchWindow(nullptr);
}

TEST_F(RegistersWindowTest, PropertiesListTheFieldThenItsRegister)
{
    // Index 2 is xpsr. STATUS gets no description, and its list below has no such entry.
    target.groups["CPU"][2]->description = "Program status";
    startDebugging("A");
    registers->addRegisterByPath("UART1", "STATUS");
    const auto properties = [](QTreeWidgetItem *item) {
        PropertyValueList list(0);
        appendRegisterProperties(item, list);
        QStringList texts;
        // Joins each property as group, name and value; three letters of the group are enough to
        // tell the field's entries from the register's.
        for (PropertyValue *value : list)
            texts << value->propertyClass()->group().left(3) + ":" + value->propertyClass()->shortDescription() + "=" +
                         value->propertyValue();
        return texts.join(",");
    };
    EXPECT_EQ(properties(row("CPU", "xpsr")->child(2)),
              "Bit:(Name)=GE,Bit:Bit Offset=16,Bit:Bit Size=4,Reg:(Name)=xpsr,Reg:Description=Program status,"
              "Reg:Size=4,Reg:Access=Read/Write")
        << "a core register has no address";
    EXPECT_EQ(properties(row("UART1", "STATUS")), "Reg:(Name)=STATUS,Reg:Address=0x40001008,Reg:Size=4,Reg:Access=ReadOnly");
    EXPECT_EQ(properties(registers->findGroupItem("CPU")), "");

    QString caption;
    closeWhenShown([&caption](QWidget *shown) { caption = shown->windowTitle(); });
    tree()->setCurrentItem(row("UART1", "STATUS"));
    registers->properties();
    EXPECT_EQ(caption, "Register Properties");
}

TEST_F(RegistersWindowTest, TheToolTipShowsThePlaceTheSwitchedOnFormatsAndTheDescription)
{
    const char *const formats[] = {"ASCII", "Binary", "Octal", "Decimal", "Unsigned Decimal", "Hexadecimal"};
    const auto switchOn = [&](const char *only) {
        // Writes all six settings each time, so nothing is left over from the call before. The
        // names are compared whole: "Decimal" does not also turn on "Unsigned Decimal", and a name
        // outside the list, such as "none", turns every format off.
        for (const char *format : formats)
            setSetting((QByteArray("Environment/Debugger/Extended Tooltip Display Mode/") + format).constData(),
                       qstrcmp(format, only) == 0 ? "Yes" : "No");
    };
    target.groups["CPU"][2]->description = "Status <flags> & \"mode\" 'bits'";
    startDebugging("A");
    registers->addRegisterByPath("UART1", "CTRL");
    refreshRegisterTree(registers->tree());
    switchOn("Hexadecimal");
    const QString ctrl = BitFieldListViewDynamicTip::tipText(row("UART1", "CTRL"));
    EXPECT_TRUE(ctrl.contains("<u>CTRL</u>")) << ctrl.toStdString();
    EXPECT_TRUE(ctrl.contains("<b>0x40001000</b>"));
    EXPECT_TRUE(ctrl.contains("Hexadecimal:&nbsp;"));
    // The search heeds case, so the "decimal:" inside "Hexadecimal:" does not match.
    EXPECT_FALSE(ctrl.contains("Decimal:&nbsp;</b>")) << "only the switched-on format";
    // Resting the mouse on the row shows that tip.
    QWidget *viewport = tree()->viewport();
    // Brings the row into view first, as the event's position is taken from its rectangle on
    // screen.
    tree()->scrollToItem(row("UART1", "CTRL"));
    const QPoint on = tree()->visualItemRect(row("UART1", "CTRL")).center();
    QHelpEvent help(QEvent::ToolTip, on, viewport->mapToGlobal(on));
    QApplication::sendEvent(viewport, &help);
    EXPECT_EQ(QToolTip::text(), ctrl);
    QToolTip::hideText();
    const QString negative = BitFieldListViewDynamicTip::tipText(row("CPU", "xpsr")->child(0));
    EXPECT_TRUE(negative.contains("<b>xpsr[31:31]</b>")) << negative.toStdString();
    const QString xpsr = BitFieldListViewDynamicTip::tipText(row("CPU", "xpsr"));
    // The description holds the five characters that mean something in markup, and each must come
    // out as an entity, or the tip would take <flags> for a tag.
    EXPECT_TRUE(xpsr.contains("Status &lt;flags&gt; &amp; &quot;mode&quot; &apos;bits&apos;")) << xpsr.toStdString();
    EXPECT_TRUE(xpsr.contains("colspan=\"2\" width=\"100%\" align=\"center\"")) << "no place: the name centred";
    EXPECT_EQ(BitFieldListViewDynamicTip::tipText(registers->findGroupItem("CPU")), "");
    switchOn("none");
    EXPECT_EQ(BitFieldListViewDynamicTip::tipText(row("UART1", "CTRL")), "") << "every format off: no tip";
}
