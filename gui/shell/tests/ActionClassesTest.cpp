// The action classes and the registry: command forwarding, deferred work, setting actions, tool
// icons, keys from the GUI definition and the registry's identifiers, groups and links.
#include <gui/actions/Actions.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/groups/ShellHost.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/shell/DeferredCorvelAction.h>
#include <gui/shell/PropertyAction.h>
#include <gui/shell/ProxyAction.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/GUIStringTable.h>

#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Counts the runs of its save() slot, so that a test can tell which widget a forwarded command
// reached. Q_OBJECT is needed here and in the sub classes, because the slot is looked up by name
// in the meta-object.
class Saver : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    int saves = 0;
public slots:
    void save() { ++saves; }
};

// Declares the slot in its super class only, and a signal of the same signature of its own.
class DerivedSaver : public Saver
{
    Q_OBJECT
public:
    using Saver::Saver;
signals:
    void copyLines();
};

// A signal of its own hides the super class's slot of the same signature; the slot still runs.
class ShadowingSaver : public Saver
{
    Q_OBJECT
public:
    using Saver::Saver;
signals:
    void save();
};

// The main window's side: the editor of the last-active group.
struct EditorHost : ShellHost {
    // The editor is borrowed. The test swaps it through the public member to play a main window
    // without an editor.
    explicit EditorHost(QWidget *editor) : editor(editor) {}
    QWidget *lastActiveEdit() override { return editor; }
    QWidget *editor;
};

// Walks one action through its possible targets in order of precedence, reading the save counters
// after each activation to see who was reached and who was not.
TEST(ProxyAction, ForwardsToTheContextTargetElseTheFocusChainElseTheEditor)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *focused = new Saver(&window);
    auto *other = new DerivedSaver(&window);
    layout->addWidget(focused);
    layout->addWidget(other);
    showAndWait(window, QSize(200, 80));
    focused->setFocus();
    // The leading "1" is the mark that Qt's SLOT() macro puts before a signature; SIGNAL() puts
    // "2".
    ProxyAction save(&window, "1save()");

    save.activated();
    EXPECT_EQ(focused->saves, 1);
    // The context target is static and wins over the keyboard focus, which is still on the first
    // editor. It has to be set back to null, or the later activations in this test would go on
    // reaching this widget.
    ProxyAction::setContextMenuTarget(other);
    save.activated();
    ProxyAction::setContextMenuTarget(nullptr);
    EXPECT_EQ(other->saves, 1) << "the super class's slot is found on the context-menu target";
    EXPECT_EQ(focused->saves, 1);

    // Invoking a signal by name would emit it, so the spy's zero shows that the call was refused
    // before anything ran, not merely reported as failed.
    QSignalSpy copies(other, SIGNAL(copyLines()));
    EXPECT_FALSE(ProxyAction::invokeSlot(other, "1copyLines()")) << "a signal is no slot";
    EXPECT_EQ(copies.count(), 0);
    ShadowingSaver shadowing;
    // The sub class's signal and the super class's slot share the signature "save()". A lookup
    // that stops at the most derived match would find the signal; the counter and the spy together
    // show that the search goes on to the slot.
    QSignalSpy signalled(&shadowing, SIGNAL(save()));
    EXPECT_TRUE(ProxyAction::invokeSlot(&shadowing, "1save()"));
    EXPECT_EQ(shadowing.saves, 1) << "the slot runs, not the sub class's signal";
    EXPECT_EQ(signalled.count(), 0);

    Saver editor;
    EditorHost host(&editor);
    ShellHost::install(&host);
    // A second window whose line edit has no save() slot, and neither has its parent, so the
    // search through the focus chain ends empty and the host's editor is next.
    QWidget lonely;
    auto *plain = new QLineEdit(&lonely);
    showAndWait(lonely, QSize(100, 30));
    plain->setFocus();
    save.activated();
    EXPECT_EQ(editor.saves, 1) << "nothing in the focus chain has the slot";
    // The count stays at 1 from the activation before, so a second save by a stale editor pointer
    // would show as 2.
    host.editor = nullptr;
    save.activated();
    // The host is a local object; it is uninstalled before it goes out of scope so that no later
    // test reaches it.
    ShellHost::install(nullptr);
    EXPECT_EQ(editor.saves, 1) << "no editor: nothing happens";
}

// Activates the command twice while a modal dialog runs its own event loop, and compares the
// number of deferred runs seen during the dialog with the number after it.
TEST(DeferredCorvelAction, WaitsForAModalDialogToClose)
{
    QWidget window;
    DeferredCorvelAction build(&window, "BuildBuildProject");
    QSignalSpy work(&build, SIGNAL(deferredActivated()));
    QDialog dialog(&window);
    // Starts at -1 so that a check that never ran is not mistaken for the expected 0.
    int duringDialog = -1;
    // The test stands in for the main loop; the dialog's loop runs inside it.
    QEventLoop mainLoop;
    // The outer timer fires in the main loop. The inner one is queued there but fires only once
    // dialog.exec() spins its nested loop, so both activations happen at loop depth two. The 20 ms
    // wait then gives work that was wrongly let through time to show before the dialog is
    // accepted.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            build.activate();
            build.activate();
            QTimer::singleShot(20, [&] {
                duringDialog = work.count();
                dialog.accept();
            });
        });
        dialog.exec();
        // Reached only after the dialog has closed. The 10 ms let the postponed activations be
        // delivered before the main loop ends.
        QTimer::singleShot(10, &mainLoop, &QEventLoop::quit);
    });
    mainLoop.exec();
    EXPECT_EQ(duringDialog, 0);
    EXPECT_EQ(work.count(), 2) << "each activation once, after the dialog";
    // No events are processed between this call and the check, so the work has to be done inside
    // activate() itself.
    build.activate();
    EXPECT_EQ(work.count(), 3) << "with only the main loop it runs at once";

    DeferredCorvelAction close("Close", "&Close", QKeySequence("Ctrl+W"), QKeySequence("Ctrl+F4"), &window,
                               "WindowCloseFocused");
    QSignalSpy closing(&close, SIGNAL(deferredActivated()));
    EXPECT_EQ(close.accel(), QKeySequence("Ctrl+W"));
    EXPECT_EQ(close.alternateKey(), QKeySequence("Ctrl+F4"));
    close.activate();
    EXPECT_EQ(closing.count(), 1) << "the form with an alternate key defers the same way";
}

TEST(CorvelAction, ToolIconsAndKeysFromTheDefinition)
{
    QPixmap small(16, 16), large(24, 24);
    small.fill(Qt::red);
    large.fill(Qt::blue);
    const QList<QSize> sizes = makeToolIcon(small).availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(22, 22)) && sizes.contains(QSize(32, 32)));
    // The two pixels lie on either side of the image's corner: (3, 3) is still transparent and (4,
    // 4) is already red. The image thus starts at offset 4, not at the 3 that exact centring, (22
    // - 16) / 2, would give.
    EXPECT_EQ(makeToolIcon(small).pixmap(22, 22).toImage().pixelColor(3, 3).alpha(), 0) << "a 4 pixel margin";
    EXPECT_EQ(makeToolIcon(small).pixmap(22, 22).toImage().pixelColor(4, 4), QColor(Qt::red));
    // Only the small image is given extra sizes; a 24 by 24 one keeps its own size alone.
    EXPECT_EQ(makeToolIcon(large).availableSizes(), QList<QSize>({QSize(24, 24)}));
    QWidget owner;
    CorvelAction given("Run", small, "&Run", QKeySequence("F5"), QKeySequence("Ctrl+R"), &owner, "GivenTexts");
    EXPECT_EQ(given.iconSet().availableSizes().size(), 3) << "a pixmap with the texts gets the tool-bar sizes too";
    EXPECT_EQ(given.alternateKey(), QKeySequence("Ctrl+R"));

    // The builder is destroyed before the checks, so the keys have to be read from its strings
    // while the actions are constructed and kept by the actions afterwards.
    auto builder = std::make_unique<GUIBuilder>(nullptr);
    GUIStringTable &strings = builder->strings();
    strings.insert("A.key", "Meta+K");
    strings.insert("B.key", "Ctrl+K");
    strings.insert("B.alt", "F6");
    QWidget window;
    CorvelAction a(&window, "A"), b(&window, "B");
    builder.reset();
    EXPECT_TRUE(a.accel().isEmpty()) << "a Meta key is the platform's";
    EXPECT_EQ(b.accel(), QKeySequence("Ctrl+K"));
    EXPECT_EQ(b.alternateKey(), QKeySequence("F6"));
}

// The directories come before the settings that take their paths. The window comes last and is
// therefore destroyed first, so actions that belong to it are gone before the settings some of
// them follow.
struct Registry : ::testing::Test {
    QTemporaryDir root, release;
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    QWidget window;
};

TEST_F(Registry, IdentifiersFamiliesAndConditionalCommands)
{
    Actions registry(&window);
    EXPECT_FALSE(GUIBuilder::findObject("CrashTest"));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(registry.argumentActions[i]->objectName(), QString("EditSetArgument%1").arg(i));
    EXPECT_FALSE(GUIBuilder::findObject("EditSetArgument10"));
    // The index is the operation number plus 16 for the recursive form and plus 32 for the
    // immediate one: 3 + 32 = 35 locks immediately, 1 + 16 + 32 = 49 updates immediately and
    // recursively. Index 9 lies past the operations 0 to 8 and stays null.
    EXPECT_EQ(registry.sourceControlActions[3 + 32]->objectName(), "SourceControlLockImmediate");
    EXPECT_EQ(registry.sourceControlActions[1 + 16 + 32]->objectName(), "SourceControlUpdateImmediateRecursive");
    EXPECT_EQ(registry.sourceControlActions[9], nullptr);
    // The identifier puts "Immediate" before "Recursive"; the other order names nothing.
    EXPECT_FALSE(GUIBuilder::findObject("SourceControlUpdateRecursiveImmediate"));
    // A shift-click on a source-control button runs the operation without its confirmation.
    for (int operation = 0; operation < 9; ++operation)
        for (int plain : {0, 16}) {
            // Each plain action leads to the one 32 places on, for example 8 + 16 = 24 to 56. The
            // immediate actions have no shift action of their own, so the chain ends there.
            auto *action = static_cast<CorvelAction *>(registry.sourceControlActions[operation + plain]);
            EXPECT_EQ(action->shiftAction(), registry.sourceControlActions[operation + plain + 32]) << operation + plain;
            EXPECT_EQ(static_cast<CorvelAction *>(registry.sourceControlActions[operation + plain + 32])->shiftAction(),
                      nullptr);
        }
    auto *user = qobject_cast<CorvelAction *>(GUIBuilder::findObject("OpenCorvelUserDirectory"));
    // The macro is still unexpanded in the argument.
    EXPECT_EQ(user->menuTextArgument(), "$(CorvelUserDir)");
    EXPECT_EQ(qobject_cast<CorvelAction *>(GUIBuilder::findObject("OpenToolsConfigurationFile"))->menuTextArgument(),
              "$(CorvelUserDir)/tools.xml");
    EXPECT_TRUE(qobject_cast<DeferredCorvelAction *>(GUIBuilder::findObject("WindowCloseAllEdited")));
    EXPECT_TRUE(static_cast<Q3Action *>(GUIBuilder::findObject("ToggleStatusBar"))->isToggleAction());

    QSignalSpy reset(GUIBuilder::findObject("DebugResetActive"), SIGNAL(activated()));
    EXPECT_EQ(static_cast<CorvelAction *>(GUIBuilder::findObject("Debug.Go"))->focusesWindowOnActivate(), false);
    EXPECT_TRUE(static_cast<CorvelAction *>(GUIBuilder::findObject("Debug.StepOver"))->focusesWindowOnActivate());

    QWidget other;
    // The flag is static and is read when a registry is constructed, so it is set just before the
    // second one and cleared straight after, leaving later registries without the crash tests.
    Actions::setCrashTestEnabled(true);
    Actions withCrashTests(&other);
    Actions::setCrashTestEnabled(false);
    EXPECT_TRUE(withCrashTests.actionByName("CrashTest2"));
}

TEST_F(Registry, IconsFromTheIconSetOrDrawnForTheCommand)
{
    Actions registry(&window);
    auto icon = [](const char *name) { return static_cast<Q3Action *>(GUIBuilder::findObject(name))->iconSet(); };
    for (const char *name : {"EditPaste", "EditPasteAsComment", "Browser.Refresh", "ProjectReload"})
        EXPECT_FALSE(icon(name).isNull()) << name;
    // The find toggles take their 16 by 16 image as it is, without the tool-bar sizes.
    for (const char *name : {"EditFindToggleMatchCase", "EditFindToggleMatchWholeWord", "EditFindToggleMatchRegexp"})
        EXPECT_EQ(icon(name).availableSizes(), QList<QSize>{QSize(16, 16)}) << name;
    EXPECT_TRUE(icon("BuildShowCommandLinesOn").isNull());
}

TEST_F(Registry, GroupsExcludeEachOtherAndSettingActionsFollowTheirSetting)
{
    Actions registry(&window);
    auto action = [](const char *name) { return static_cast<Q3Action *>(GUIBuilder::findObject(name)); };
    // Switching the second member on has to switch the first off. The last check of this part
    // makes sure that a change in the outline group leaves the text-size group alone.
    action("BrowserLargestTextSize")->setOn(true);
    action("BrowserSmallestTextSize")->setOn(true);
    EXPECT_FALSE(action("BrowserLargestTextSize")->isOn());
    action("OutlineWindowStructureView")->setOn(true);
    action("OutlineWindowPreviewView")->setOn(true);
    EXPECT_FALSE(action("OutlineWindowStructureView")->isOn());
    EXPECT_TRUE(action("BrowserSmallestTextSize")->isOn()) << "the groups are apart";

    Q3Action *commandLines = action("BuildShowCommandLinesOn");
    ASSERT_TRUE(qobject_cast<PropertyAction *>(commandLines));
    // This is the value the action was made for, so the link can be tested both ways: first the
    // value changes and the action follows, then the action is switched and the value is read
    // back.
    EnvironmentPropertyValue *value = settings.builtinValue("Environment/Build/Show Command Lines");
    value->setValue(true);
    EXPECT_TRUE(commandLines->isOn());
    value->setValue(false);
    EXPECT_FALSE(commandLines->isOn());
    commandLines->setOn(true);
    EXPECT_TRUE(value->boolValue()) << "the action writes its setting";

    // The forms with a menu text and a key: the short description or the given text, a toggle on
    // by the setting.
    PropertyAction described(value, QIcon(), "Show &Commands", QKeySequence("Ctrl+K"), &window, "Described");
    // The setting is still true from the setOn(true) above, which is why both new actions are
    // expected to start switched on.
    PropertyAction named(value, "Commands", QIcon(), "Show &Commands", QKeySequence("Ctrl+K"), &window, "Named");
    EXPECT_EQ(described.text(), value->propertyClass()->shortDescription());
    EXPECT_EQ(named.text(), "Commands");
    for (PropertyAction *each : {&described, &named}) {
        EXPECT_TRUE(each->isToggleAction());
        EXPECT_TRUE(each->isOn());
        EXPECT_EQ(each->menuText(), "Show &Commands");
        EXPECT_EQ(each->accel(), QKeySequence("Ctrl+K"));
        EXPECT_EQ(each->statusTip(), value->propertyClass()->longDescription());
    }
    value->setValue(false);
    EXPECT_FALSE(named.isOn()) << "both follow the setting";
}

} // namespace

#include "ActionClassesTest.moc"
