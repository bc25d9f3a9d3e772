// The dock window base: names, title, setting and commands made from the caption, the commands
// reaching the main window, and the tool strip following its setting.
#include "DockCommandsMainWindow.h"

#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/dialogs/Splash.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/shell/CorvelDockWindow.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>

#include <QLayout>
#include <WindowScreenshot.h>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

class RingWindowStandIn : public CorvelDockWindow
{
public:
    using CorvelDockWindow::CorvelDockWindow;
    // Ignores its argument, so the windows of these tests share one default site; no expectation
    // here depends on it.
    QString defaultDockSite(const QString &) override { return "Right"; }
};

// The order of the members matters: the settings take the paths of the two folders, so the folders
// come first. Destruction runs the other way, with the main window going first and the folders
// last.
struct DockWindow : ::testing::Test {
    QTemporaryDir root, release;
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    DockCommandsMainWindow mainWindow;
};

TEST_F(DockWindow, NamesTitleAndSettingComeFromTheCaption)
{
    // The splash has to exist before the window does: the window is not given it, yet its
    // constructor leaves the "Creating ..." message there.
    auto *splash = new Splash(nullptr, 0, QString());
    RingWindowStandIn ring("Clipboard &Ring", QIcon(), "ClipboardRingWindow", &mainWindow, "$ide_clipboard_ring");
    EXPECT_EQ(ring.windowTitle(), "Clipboard Ring");
    EXPECT_EQ(splash->message(), "Creating Clipboard Ring...");
    EXPECT_EQ(ring.toolbarSetting()->propertyClass()->name(), "Environment/Clipboard Ring/Dock Toolbar");
    EXPECT_TRUE(ring.toolbarSetting()->boolValue()) << "shown unless set";
    for (const char *name : {"FocusClipboardRingWindow", "ShowClipboardRingWindow", "HideClipboardRingWindow",
                             "ToggleClipboardRingWindow"})
        EXPECT_TRUE(qobject_cast<CorvelAction *>(GUIBuilder::findObject(name))) << name;
    EXPECT_EQ(GUIBuilder::findObject("$ide_clipboard_ring"), &ring);
    EXPECT_TRUE(ring.toggleAction()->isToggleAction());

    // With the splash gone, the second window is also built with none to report to.
    delete splash;
    QPixmap tile(16, 16);
    tile.fill(Qt::green);
    // A doubled ampersand is not kept as a literal one. "&Find && &Replace" loses all four marks,
    // and the blanks on both sides of the pair stay, hence two blanks in "Find  Replace". This
    // window also gets a real icon, where the first had a null one.
    RingWindowStandIn twice("&Find && &Replace", tile, "FindWindow", &mainWindow, "$ide_find");
    EXPECT_EQ(twice.windowTitle(), "Find  Replace") << "every ampersand goes";
    EXPECT_FALSE(twice.showAction()->iconSet().isNull());
}

TEST_F(DockWindow, CommandsReachTheMainWindowAndShiftClickToggles)
{
    RingWindowStandIn ring("Clipboard &Ring", QIcon(), "ClipboardRingWindow", &mainWindow, "$ide_clipboard_ring");
    ring.showAction()->activate();
    ring.hideAction()->activate();
    ring.focusAction()->activate();
    // The toggle starts off, so these two calls are two changes of state. They arrive as "show"
    // and "hide"; the main window's toggleWindow slot is not used.
    ring.toggleAction()->setOn(true);
    ring.toggleAction()->setOn(false);
    EXPECT_EQ(mainWindow.calls, QStringList({"show Clipboard Ring", "hide Clipboard Ring", "focus Clipboard Ring",
                                             "show Clipboard Ring", "hide Clipboard Ring"}));

    WidgetStrip strip(nullptr, "strip");
    // Adding the action to a strip makes the tool button that the clicks below go to.
    ring.focusAction()->addTo(&strip);
    auto *button = strip.findChild<CorvelToolButton *>();
    ASSERT_TRUE(button);
    showAndWait(strip, QSize(60, 30));
    QSignalSpy toggles(ring.toggleAction(), SIGNAL(activated()));
    // Drops the five calls recorded above, so that the checks below see just what the clicks
    // cause.
    mainWindow.calls.clear();
    // Shift turns a click on the focus button into one activation of the toggle action, and no
    // focus call goes with it. The plain click after it focuses as usual.
    QTest::mouseClick(button, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(toggles.count(), 1);
    EXPECT_TRUE(mainWindow.calls.isEmpty()) << mainWindow.calls.join(", ").toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(mainWindow.calls, QStringList({"focus Clipboard Ring"}));
}

TEST_F(DockWindow, ToolStripFollowsItsOwnSettingOnly)
{
    RingWindowStandIn ring("&Windows", QIcon(), "WindowsWindow", &mainWindow, "$ide_windows_window");
    EXPECT_EQ(ring.toolbarSetting()->propertyClass()->name(), "Environment/Windows/Dock Toolbar");
    WidgetStrip *strip = ring.dockToolbar();
    EXPECT_EQ(strip->objectName(), "DockToolbar");
    // The strip is made on the first call and handed out again on later ones.
    EXPECT_EQ(ring.dockToolbar(), strip);
    EXPECT_EQ(ring.contentLayout()->indexOf(strip), 0);
    EXPECT_EQ(ring.contentLayout()->itemAt(0)->alignment(), Qt::AlignTop);
    EXPECT_EQ(strip->layout()->contentsMargins(), QMargins(2, 2, 2, 2));
    // isHidden() reads the strip's own state. The window is never shown here, so isVisible() would
    // be false whatever the setting says.
    EXPECT_FALSE(strip->isHidden());
    ring.hideToolbar();
    EXPECT_TRUE(strip->isHidden());
    // Changing an unrelated setting must not bring the hidden strip back.
    settings.builtinValue("Environment/Build/Show Command Lines")->setValue(true);
    EXPECT_TRUE(strip->isHidden());
    ring.showToolbar();
    EXPECT_FALSE(strip->isHidden());
}

TEST_F(DockWindow, SettingBeforeTheStripExistsChangesNothingUntilItIsMade)
{
    RingWindowStandIn ring("&Windows", QIcon(), "WindowsWindow", &mainWindow, "$ide_windows_window");
    // Writes the setting while there is no strip to hide; it takes effect when dockToolbar() makes
    // one.
    ring.hideToolbar();
    EXPECT_FALSE(ring.hasToolbarStrip());
    EXPECT_FALSE(ring.findChild<WidgetStrip *>()) << "no strip made by the setting";
    WidgetStrip *strip = ring.dockToolbar();
    EXPECT_TRUE(ring.hasToolbarStrip());
    EXPECT_TRUE(strip->isHidden()) << "the setting is applied once the strip exists";
    // A second request must not put the strip into the layout again, so the loop counts the layout
    // items that hold it; each comparison adds 0 or 1.
    ring.dockToolbar();
    int strips = 0;
    for (int i = 0; i < ring.contentLayout()->count(); ++i)
        strips += ring.contentLayout()->itemAt(i)->widget() == strip;
    EXPECT_EQ(strips, 1);
}

TEST_F(DockWindow, ShowingAndHidingCheckTheToggleWithoutItsHandler)
{
    RingWindowStandIn ring("Clipboard &Ring", QIcon(), "ClipboardRingWindow", &mainWindow, "$ide_clipboard_ring");
    QSignalSpy toggles(ring.toggleAction(), SIGNAL(toggled(bool)));
    // The second pass starts with signals already blocked. Code that simply unblocked them after
    // changing the toggle would get through the first pass and fail the second.
    for (bool alreadyBlocked : {false, true}) {
        ring.toggleAction()->blockSignals(alreadyBlocked);
        ring.show();
        EXPECT_FALSE(ring.isHidden());
        EXPECT_TRUE(ring.toggleAction()->isOn());
        ring.hide();
        EXPECT_FALSE(ring.toggleAction()->isOn());
        ring.setVisible(true);
        EXPECT_TRUE(ring.toggleAction()->isOn());
        ring.hideChecked();
        EXPECT_TRUE(ring.isHidden());
        EXPECT_FALSE(ring.toggleAction()->isOn());
        ring.showChecked();
        EXPECT_TRUE(ring.toggleAction()->isOn());
        ring.hideChecked();
        EXPECT_TRUE(ring.isHidden());
        EXPECT_FALSE(ring.toggleAction()->isOn());
        EXPECT_EQ(ring.toggleAction()->signalsBlocked(), alreadyBlocked) << "the blocked state comes back";
    }
    // Only the first pass can show that the toggle kept quiet, since a blocked action emits
    // nothing in any case. Had toggled() got out there, the main window would have been asked to
    // show or hide a window that was already changing.
    ring.toggleAction()->blockSignals(false);
    EXPECT_EQ(toggles.count(), 0);
    EXPECT_TRUE(mainWindow.calls.isEmpty()) << mainWindow.calls.join(", ").toStdString();
}

} // namespace


TEST_F(DockWindow, AnEmptyWindowPaintsItsOwnBackground)
{
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette blue = host.palette();
    blue.setColor(QPalette::Window, Qt::blue);
    host.setPalette(blue);
    host.resize(120, 80);
    // Made after the host, so it is destroyed first and the host never deletes a child that lives
    // on the stack.
    RingWindowStandIn ring("Clipboard &Ring", QIcon(), "ClipboardRingWindow", &mainWindow, "$ide_clipboard_ring");
    ring.setParent(&host);
    QPalette red = ring.palette();
    red.setColor(QPalette::Window, Qt::red);
    ring.setPalette(red);
    // With automatic filling off, Qt does not paint the red; it must come from the window's own
    // painting.
    ring.setAutoFillBackground(false);
    ring.setGeometry(10, 10, 60, 40);
    ring.show();
    const QImage image = host.grab().toImage();
    // The window covers x 10 to 69 and y 10 to 49 of the host, so (40, 30) lies inside it and
    // (100, 70) on the bare host.
    EXPECT_EQ(QColor(image.pixel(40, 30)), QColor(Qt::red)) << "what is beneath does not show through";
    EXPECT_EQ(QColor(image.pixel(100, 70)), QColor(Qt::blue));
}
