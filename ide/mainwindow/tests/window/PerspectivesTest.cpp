// The main window's perspectives: the list, the switch, the buttons, menu and combo box that
// choose one, toggle docks, and the switches when the target or the debugger stops.
#include "MainWindowFixture.h"

#include <gui/bars/CorvelToolBar.h>
#include <editor/buffer/CodeEditLine.h>
#include <editor/widget/CodeEdit.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <settings/SimplePropertyValue.h>

#include <QSignalSpy>
#include <QToolButton>
#include <WindowScreenshot.h>

// Drives the fixture's main window from one perspective to another and reads back what each change
// leaves in the combo box, the buttons, the menu and the stored settings. The tests reach a switch
// by different routes: a direct call, a button click, a menu entry, the combo box's signal, the
// docks toggle, or a stop of the target or debugger. currentPerspective() is the common check.
// SetUp turns display updates on, and a switch made while they are off is dropped, so a test may
// clear that flag only after its last real switch.
class PerspectivesTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the flag below is written through window, which must
        // exist by then.
        MainWindowTest::SetUp();
        // Start-up switches perspectives only once display updates are on.
        window->displayUpdatesEnabled = true;
    }
    QStringList comboItems()
    {
        // Entries are read by index with repeats kept, so a comparison with allPerspectives()
        // checks order and count as well as names.
        QStringList items;
        for (int i = 0; i < window->activePerspectiveCombo->count(); ++i)
            items << window->activePerspectiveCombo->itemText(i);
        return items;
    }
};

TEST_F(PerspectivesTest, BuiltInNamesThenTheSettingsRepeatsKept)
{
    const QStringList builtIn = {"Welcome", "Standard", "Debug", "Properties"};
    EXPECT_EQ(CorvelWindow::builtInPerspectives(), builtIn);
    EXPECT_EQ(CorvelWindow::allPerspectives(), builtIn + QStringList({"Browse", "Help", "Hide Docks"}));
    EXPECT_EQ(comboItems(), CorvelWindow::allPerspectives()) << "the combo box lists them from the start";
    // Debug is now both a built-in name and a settings name. The result has six entries, with
    // Debug at index 2 and again at index 4.
    settings.builtinValue("Environment/Perspectives")->setValue(QStringList({"Debug", "Mine"}));
    EXPECT_EQ(CorvelWindow::allPerspectives(), builtIn + QStringList({"Debug", "Mine"}));
    // Emitting the signal by hand brings the menu's entries up to date without putting the menu on
    // screen.
    emit window->activePerspectiveMenu->aboutToShow();
    QStringList entries;
    for (QAction *item : window->activePerspectiveMenu->actions())
        entries << item->text();
    EXPECT_EQ(entries.count("Debug"), 2);
}

TEST_F(PerspectivesTest, SwitchSelectsTheComboAndButtonsAndIsDroppedWhenDisplayIsOff)
{
    // Two buttons are needed to see that a switch checks one and also releases the other.
    QToolButton *debug = window->createPerspectiveButton(window.get(), QIcon(), "Debug");
    QToolButton *standard = window->createPerspectiveButton(window.get(), QIcon(), "Standard");
    EXPECT_TRUE(debug->isCheckable());
    EXPECT_TRUE(debug->autoRaise());
    EXPECT_EQ(debug->minimumSize(), QSize(64, 56));
    EXPECT_EQ(window->perspectives.value("Debug"), debug);

    window->setPerspective("Debug");
    EXPECT_EQ(window->currentPerspective(), "Debug");
    EXPECT_EQ(window->activePerspectiveCombo->currentText(), "Debug");
    EXPECT_TRUE(debug->isChecked());
    EXPECT_FALSE(standard->isChecked());
    EXPECT_TRUE(window->displayUpdatesEnabled) << "display updates come back on";

    // A checkable button checks itself when clicked, so the new perspective name and the released
    // Debug button are what show that the click made a switch.
    standard->click();
    EXPECT_EQ(window->currentPerspective(), "Standard");
    EXPECT_TRUE(standard->isChecked());
    EXPECT_FALSE(debug->isChecked());

    // A name the combo box does not list replaces the text of its current item.
    const int current = window->activePerspectiveCombo->currentIndex();
    window->setPerspective("Review");
    EXPECT_EQ(window->activePerspectiveCombo->itemText(current), "Review");
    // The active perspective again: nothing is applied again.
    window->activePerspectiveCombo->setItemText(current, "edited");
    // The text "edited" is a marker: applying the perspective again would put "Review" back.
    window->setPerspective("Review");
    EXPECT_EQ(window->activePerspectiveCombo->itemText(current), "edited");

    window->displayUpdatesEnabled = false;
    window->setPerspective("Debug");
    EXPECT_EQ(window->currentPerspective(), "Review") << "a switch while the display is off is dropped";
}

TEST_F(PerspectivesTest, HidingAToolBarIsStoredForTheCurrentPerspectiveOnly)
{
    auto *bar = new CorvelToolBar(window.get(), "ProbeBar");
    bar->setWindowTitle("Probe");
    // The bar is listed for two perspectives, so one value can change while the other shows that
    // it was left alone.
    bar->setPerspectives("Standard,Debug");
    // The window is shown first because a child widget becomes visible only inside a visible
    // window.
    showWindow();
    window->setPerspective("Debug");
    // An explicit show makes the hide below a real change, whatever the switch to Debug did with
    // the bar.
    bar->show();
    bar->hide();
    EXPECT_FALSE(bar->perspectiveShowValue("Debug", true)->boolValue());
    EXPECT_TRUE(bar->perspectiveShowValue("Standard", true)->boolValue());
}

TEST_F(PerspectivesTest, MenuAndComboChooseAPerspective)
{
    window->setPerspective("Standard");
    emit window->activePerspectiveMenu->aboutToShow();
    const QList<QAction *> items = window->activePerspectiveMenu->actions();
    // Stops the test on a wrong count, since an entry is fetched by index below.
    ASSERT_EQ(items.size(), CorvelWindow::allPerspectives().size());
    for (QAction *item : items)
        EXPECT_EQ(item->isChecked(), item->text() == "Standard") << item->text().toStdString();
    // The menu follows the order of allPerspectives(), so index 2 is Debug.
    items.at(2)->trigger();
    EXPECT_EQ(window->currentPerspective(), "Debug");
    // The slot is called directly because no entry would send this id. The empty name is applied,
    // not ignored.
    window->activePerspectiveSelected(99);
    EXPECT_EQ(window->currentPerspective(), "") << "an id the menu lacks gives the empty name";

    // Must precede the emit, so that the combo box's signal has a receiver.
    window->makeConnections();
    emit window->activePerspectiveCombo->activated(QStringLiteral("Properties"));
    EXPECT_EQ(window->currentPerspective(), "Properties");
}

TEST_F(PerspectivesTest, ToggleDocksNeedsAHideDocksButton)
{
    window->setPerspective("Welcome");
    window->viewToggleDocks();
    EXPECT_EQ(window->currentPerspective(), "Welcome") << "no button: the working perspective stays";
    window->createPerspectiveButton(window.get(), QIcon(), "Hide Docks");
    window->viewToggleDocks();
    EXPECT_EQ(window->currentPerspective(), "Hide Docks");
    // Hide Docks is active now, so the same call goes the other way, back to the working
    // perspective.
    window->viewToggleDocks();
    EXPECT_EQ(window->currentPerspective(), "Welcome") << "without a solution the working perspective is Welcome";
    showWindow();
    saveWindowScreenshot(window.get());
}

TEST_F(PerspectivesTest, TargetAndDebuggerStops)
{
    setSetting("Environment/Debugger/Focus On Breakpoint", "No");
    window->setPerspective("Standard");
    window->mode = 2;
    window->targetStopped();
    EXPECT_EQ(window->currentPerspective(), "Standard") << "already debugging: no switch";
    // From mode 0 the same stop does switch. Standard was active before it, and that is the
    // perspective the debugger's stop restores below.
    window->mode = 0;
    window->targetStopped();
    EXPECT_EQ(window->currentPerspective(), "Debug");

    QSignalSpy stopping(window.get(), &CorvelWindow::stoppingDebugger);
    // Each piece of session state starts at a value other than the one expected afterwards, so a
    // missed reset shows: afterBuildAction, for example, goes from 3 to 0.
    window->autoStep = true;
    window->afterBuildAction = 3;
    window->searchPathFlag = false;
    window->skipLocateSourcePrompt->setValue(true);
    window->lastLocatedFile = "/s/main.c";
    window->debugSessionCache.insert(Path("/s/main.c"), {"x"});
    QTemporaryDir work;
    CodeEdit *source = window->openTextFile(Path(writeTestFile(work, "main.c", "int main(void);\n")));
    ASSERT_NE(source, nullptr);
    // Reads the flag afresh on each call, so it sees what debuggerStopped() does to the line.
    const auto cached = [&] { return (source->lines.line(0)->flags & CodeEditLine::BreakpointCached) != 0; };
    source->lines.line(0)->flags |= CodeEditLine::BreakpointCached;
    window->debuggerStopped();
    EXPECT_FALSE(cached()) << "the source editor asks for its breakpoint glyphs again (leaving the debug mode)";
    EXPECT_EQ(stopping.count(), 1);
    EXPECT_EQ(window->currentPerspective(), "Standard");
    EXPECT_FALSE(window->autoStep);
    EXPECT_EQ(window->afterBuildAction, 0);
    EXPECT_TRUE(window->searchPathFlag);
    EXPECT_FALSE(window->skipLocateSourcePrompt->boolValue());
    EXPECT_TRUE(window->lastLocatedFile.isEmpty());
    EXPECT_TRUE(window->debugSessionCache.isEmpty());
}
