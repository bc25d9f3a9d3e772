// Actions: menu-text templates, alternate keys, enabled and check states reaching menu entries and
// buttons, badges, activation routing, the object dictionary and the registry's look-ups.
#include <gui/actions/Actions.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/DropdownAction.h>
#include <gui/style/CorvelStyle.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/actions/GUIStringProvider.h>
#include <gui/actions/GuiSettings.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3Accel.h>
#include <gui/q3/Q3PopupMenu.h>
#include <gui/q3/Q3ToolBar.h>
#include <settings/GUIStringTable.h>

#include <QFontDatabase>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <WindowScreenshot.h>

namespace {

// Stands between the menu text and the badge while badges are shown: "&Save" with the badge "S"
// reads "&Save", this character, "S".
const QChar badgeSeparator(0x21E5);

// A window whose focus an action routes to when it is activated from a button inside it.
class WindowGroup : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// One window with three kinds of host for an action: a popup menu, a Qt tool bar and a widget
// strip. The hosts are children of the window, which deletes them. The window must stay the first
// member, because the initialisers of the others take its address.
struct ActionWindow : ::testing::Test {
    QWidget window;
    Q3PopupMenu *menu = new Q3PopupMenu(&window, "menu");
    QToolBar *toolBar = new QToolBar(&window);
    WidgetStrip *strip = new WidgetStrip(&window, "strip");
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(toolBar);
        layout->addWidget(strip);
    }
    void show() { showAndWait(window, QSize(320, 80)); }
    // The bar builds its own button for the action's menu entry, so the button is found through
    // that entry and not through buttons(). The result is null when the action was never added to
    // this bar.
    static QToolButton *toolBarButton(QToolBar *bar, CorvelAction *action)
    {
        return qobject_cast<QToolButton *>(bar->widgetForAction(action->menuAction()));
    }
};

// A filled pixmap gives a non-null icon without needing an image file.
QIcon redIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::red);
    return QIcon(pm);
}

} // namespace

// Checks the expansion of "%1" alone first, then through an action that keeps its template and its
// argument apart. A template without "%1" ignores the argument, and an empty argument removes the
// placeholder. Any other argument is put in with a space of its own before it, which is why "Open
// %1 here" gets two spaces before the "x".
TEST(CorvelAction, MenuTextTemplates)
{
    struct Case {
        const char *menuTemplate, *argument, *expected;
    } cases[] = {
        {"&Save", "ignored", "&Save"},
        {"&Save%1", "", "&Save"},
        {"&Build%1", "blinky", "&Build blinky"},
        {"Open %1 here", "x", "Open  x here"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CorvelAction::expandMenuText(c.menuTemplate, c.argument), c.expected) << c.menuTemplate;

    QObject owner;
    CorvelAction build("Build", "&Build%1", QKeySequence(), &owner, "Build.Project");
    EXPECT_EQ(build.menuText(), "&Build") << "constructed with an empty argument";
    EXPECT_EQ(build.menuTextTemplate(), "&Build%1");
    // The two setters treat the stored "R&D" differently. Setting the argument doubles its
    // ampersand in the menu text, while setting a new template afterwards puts the argument in
    // unchanged. menuTextArgument() returns the undoubled form.
    build.setMenuTextArgument("R&D");
    EXPECT_EQ(build.menuText(), "&Build R&&D") << "an argument never makes a mnemonic";
    EXPECT_EQ(build.menuTextArgument(), "R&D");
    build.setMenuText("&Rebuild%1");
    EXPECT_EQ(build.menuText(), "&Rebuild R&D") << "re-expanded as it stands";
    build.setMenuText("Plain");
    EXPECT_EQ(build.menuText(), "Plain");
}

// One toggle action is shown in all three hosts, changed through its setters and read back from
// each host. The menu and the tool bar both show the action's single menu entry, while the strip
// gets a tool button of its own. That is why buttons() has one element after three calls of
// addTo().
TEST_F(ActionWindow, PropertiesReachMenuEntriesAndButtons)
{
    CorvelAction action("Go", redIcon(), "&Go%1", QKeySequence("F5"), &window, "Debug.Go", true);
    action.addTo(menu);
    action.addTo(toolBar);
    action.addTo(strip);
    show();
    QAction *entry = action.menuAction();
    ASSERT_TRUE(menu->actions().contains(entry));
    QToolButton *barButton = toolBarButton(toolBar, &action);
    ASSERT_TRUE(barButton);
    ASSERT_EQ(action.buttons().size(), 1);
    QToolButton *stripButton = action.buttons().first();
    EXPECT_EQ(stripButton->objectName(), "ToolButton-Debug.Go");

    // The menu entry keeps the ampersand of its template and loses the empty "%1"; the tool bar
    // button shows the plain text.
    EXPECT_EQ(entry->text(), "&Go");
    EXPECT_EQ(entry->shortcut(), QKeySequence("F5")) << "the key shown beside the entry";
    EXPECT_EQ(barButton->text(), "Go");
    action.setText("Run");
    action.setToolTip("Run the program");
    EXPECT_EQ(barButton->text(), "Run");
    EXPECT_EQ(barButton->toolTip(), "Run the program");
    EXPECT_EQ(stripButton->text(), "Run");
    EXPECT_EQ(stripButton->toolTip(), "Run the program");

    // The action has to be on before it is disabled, otherwise the unchecked strip button below
    // would prove nothing. Disabling clears only what the button shows: the action remembers that
    // it is on, and enabling it checks the button again.
    action.setOn(true);
    EXPECT_TRUE(entry->isChecked());
    EXPECT_TRUE(barButton->isChecked());
    EXPECT_TRUE(stripButton->isChecked());
    action.setEnabled(false);
    EXPECT_FALSE(entry->isEnabled());
    EXPECT_FALSE(barButton->isEnabled());
    EXPECT_FALSE(stripButton->isEnabled());
    EXPECT_FALSE(stripButton->isChecked()) << "a disabled toggle action shows its buttons unchecked";
    saveWindowScreenshot(&window, "disabled");
    action.setEnabled(true);
    EXPECT_TRUE(stripButton->isChecked()) << "and checked again once enabled";

    // The action is on at this point, so the click turns it off and the trigger after it turns it
    // on again. Each direction starts at a different host and is checked at the action and at
    // another host.
    QTest::mouseClick(stripButton, Qt::LeftButton);
    EXPECT_FALSE(action.isOn()) << "the button's toggle reaches the action";
    EXPECT_FALSE(entry->isChecked());
    entry->trigger();
    EXPECT_TRUE(action.isOn()) << "so does the menu entry's";
    EXPECT_TRUE(stripButton->isChecked());

    action.setBadge("F5");
    // The switch is static and so shared by every action in the process. It is turned off again
    // below, or menu texts in later tests would carry badges.
    CorvelAction::setBadgesShown(true);
    EXPECT_EQ(entry->text(), QStringLiteral("&Go") + badgeSeparator + "F5");
    CorvelAction::setBadgesShown(false);
    saveWindowScreenshot(&window);
}

// Repeated states must cause no work: the second setEnabled(false) emits nothing, and setOn() with
// the present state does not rewrite the buttons.
TEST(CorvelAction, EnabledAndCheckChangesAreMadeOnce)
{
    QWidget window;
    WidgetStrip strip(&window, "strip");
    CorvelAction action("Step", "Step", QKeySequence(), &window, "Debug.Step", true);
    action.addTo(&strip);
    QSignalSpy enableChanged(&action, &CorvelAction::enableChanged);
    action.setEnabled(false);
    action.setEnabled(false);
    EXPECT_EQ(enableChanged.count(), 1);

    action.setEnabled(true);
    QToolButton *button = action.buttons().first();
    // A text set behind the action's back serves as a marker, since a refresh of the buttons would
    // replace it with "Step". The action was never switched on, so setOn(false) is no change and
    // the marker must survive.
    button->setText("changed by hand");
    action.setOn(false);
    EXPECT_EQ(button->text(), "changed by hand") << "setOn with the current state leaves the buttons alone";

    action.setEnabled(false);
    action.setAccel(QKeySequence("Ctrl+T"));
    EXPECT_FALSE(action.isEnabled()) << "a new accelerator keeps the enabled state";
    EXPECT_EQ(action.accel(), QKeySequence("Ctrl+T"));
}

// An alternate key is an item of one accelerator object shared by the actions, while the main key
// works beside it. The test follows the item's id through a change of key, then checks by key
// presses that the old key is dead and the new one works.
TEST(CorvelAction, AlternateKeyReplacesTheOldOne)
{
    QWidget window;
    CorvelAction action("Find", "&Find", QKeySequence("Ctrl+F"), QKeySequence("F3"), &window, "Edit.Find");
    showAndWait(window, QSize(100, 40));
    QSignalSpy activated(&action, &Q3Action::activated);
    // The id is kept so that the same item can be asked for its key after the change; 0 would mean
    // that no item was made.
    const int firstItem = action.alternateKeyItem();
    EXPECT_NE(firstItem, 0);
    EXPECT_EQ(CorvelAction::sharedAccelerator()->key(firstItem), QKeySequence("F3"));
    QTest::keyClick(&window, Qt::Key_F3);
    EXPECT_EQ(activated.count(), 1);
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(activated.count(), 2) << "the accelerator works in the parent's window";
    // Starting again from 0 lets the next counts stand alone: 0 after the old F3, 1 after the new
    // F4.
    activated.clear();

    action.setShortcut(QKeySequence("F4"));
    EXPECT_EQ(action.alternateKey(), QKeySequence("F4"));
    EXPECT_TRUE(CorvelAction::sharedAccelerator()->key(firstItem).isEmpty()) << "the old entry is gone";
    QTest::keyClick(&window, Qt::Key_F3);
    EXPECT_EQ(activated.count(), 0);
    QTest::keyClick(&window, Qt::Key_F4);
    EXPECT_EQ(activated.count(), 1);
    // Both the alternate key and the main key are pressed, so the count staying at 1 covers the
    // two ways to reach a disabled action.
    action.setEnabled(false);
    QTest::keyClick(&window, Qt::Key_F4);
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(activated.count(), 1) << "a disabled action does nothing";
}

// The strip lies inside the group and the line edit outside it. A click on the strip's button must
// move the focus from the line edit to the group, while a direct activate() has no button to start
// from and must leave the focus alone.
TEST(CorvelAction, ActivationRoutesFocusToTheWindowOfTheButton)
{
    QWidget top;
    auto *layout = new QVBoxLayout(&top);
    auto *group = new WindowGroup(&top);
    group->setFocusPolicy(Qt::StrongFocus);
    auto *strip = new WidgetStrip(group, "strip");
    auto *other = new QLineEdit(&top);
    layout->addWidget(group);
    layout->addWidget(other);
    CorvelAction step("Step Into", "Step &Into", QKeySequence(), &top, "Debug.StepInto");
    step.setFocusWindowOnActivate();
    step.addTo(strip);
    showAndWait(top, QSize(200, 100));
    // The focus is put outside the group first, so that finding it in the group later can only
    // come from the activation.
    other->setFocus();
    QSignalSpy activated(&step, &Q3Action::activated);
    QTest::mouseClick(step.buttons().first(), Qt::LeftButton);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_TRUE(group->hasFocus());

    other->setFocus();
    step.activate();
    EXPECT_EQ(activated.count(), 2);
    EXPECT_TRUE(other->hasFocus()) << "no sending widget, no routing";

    CorvelAction toggle("Toggle", "Toggle", QKeySequence(), &top, "Toggle", true);
    QSignalSpy toggleActivated(&toggle, &Q3Action::activated);
    // activate() emits nothing for a toggle action, in contrast to the plain action above, where
    // it raised the count from 1 to 2.
    toggle.activate();
    EXPECT_EQ(toggleActivated.count(), 0) << "toggle actions change through their state";
}

// Follows the static list of badged actions and the static switch that shows their badges. An
// action gets into the list by a badge or by being built from a name alone, and is in it once
// however often its badge is set.
TEST(CorvelAction, BadgesFollowTheSharedSwitch)
{
    QObject owner;
    CorvelAction save("Save", "&Save", QKeySequence(), &owner, "File.Save");
    {
        // This action ends with the block, so the switch is used further down after a badged
        // action has been destroyed.
        CorvelAction gone("Gone", "Gone", QKeySequence(), &owner, "Gone");
        gone.setBadge("G");
        EXPECT_TRUE(CorvelAction::badgedActions().contains(&gone));
    }
    // This constructor takes only a name, and that is enough to be listed without a badge; an
    // empty name is not.
    CorvelAction named(&owner, "File.Close"), unnamed(&owner, "");
    EXPECT_TRUE(CorvelAction::badgedActions().contains(&named)) << "every action named by the definition, badge or not";
    EXPECT_FALSE(CorvelAction::badgedActions().contains(&unnamed));
    save.setBadge("S");
    save.setBadge("S");
    EXPECT_EQ(CorvelAction::badgedActions().count(&save), 1);
    EXPECT_EQ(save.menuText(), "&Save") << "hidden until the switch shows it";
    CorvelAction::setBadgesShown(true);
    const QString shown = QStringLiteral("&Save") + badgeSeparator + "S";
    EXPECT_EQ(save.menuText(), shown);
    CorvelAction::setBadgesShown(true);
    EXPECT_EQ(save.menuText(), shown) << "showing twice changes nothing";
    // The badge changes while badges are shown, so the text has to be built anew from "&Save".
    // Adding to the text already shown would leave both "S" and "T" in it.
    save.setBadge("T");
    EXPECT_EQ(save.menuText(), QStringLiteral("&Save") + badgeSeparator + "T") << "never two badges";
    // Leaves the shared switch off for the tests that follow.
    CorvelAction::setBadgesShown(false);
    EXPECT_EQ(save.menuText(), "&Save");
    EXPECT_FALSE(CorvelAction::badgesShown());
}

// The shortcut is added in parentheses only when there is one. The link shows the same text and
// uses the action's name, not its text, as its target, so "Debug.Go" can be found again from it.
TEST(CorvelAction, TextsWithTheirShortcut)
{
    QObject owner;
    CorvelAction plain("Faq", "FAQ", QKeySequence(), &owner, "Help.FAQ");
    EXPECT_EQ(plain.textWithShortcut(), "Faq");
    CorvelAction go("Go", "&Go", QKeySequence("Ctrl+F5"), &owner, "Debug.Go");
    EXPECT_EQ(go.textWithShortcut(), "Go (Ctrl+F5)");
    EXPECT_EQ(go.htmlLink(), "<a href='action://Debug.Go'>Go (Ctrl+F5)</a>");
    EXPECT_EQ(go.tag(), -1) << "a tag never set is -1, which names no editor";
    go.setTag(4);
    EXPECT_EQ(go.tag(), 4);
}

// An action built from a name takes its texts from the builder's string table, under the name
// followed by ".text", ".menu", ".tip", ".status", ".key" and ".alt". A suffix such as ":1" is
// left out of these keys, so "View.Output:1" reads the entries of "View.Output".
TEST(CorvelAction, TextsFromTheGuiDefinition)
{
    auto builder = std::make_unique<GUIBuilder>(nullptr);
    GUIStringTable &strings = builder->strings();
    strings.insert("View.Output.text", "Output");
    strings.insert("View.Output.menu", "&Output%1");
    strings.insert("View.Output.tip", "Show the output");
    strings.insert("View.Output.key", "Ctrl+Alt+O");
    // A text that is no key sequence must leave the alternate key empty and not disturb the other
    // properties.
    strings.insert("View.Output.alt", "Not a key at all +++");
    strings.insert("View.Log.tip", "The log");
    // "View.Log" has both a tip and a status text, so the two must stay apart; "View.Output" has
    // no status text and falls back to its tip.
    strings.insert("View.Log.status", "Shows the build log");
    QWidget window;
    CorvelAction output(&window, "View.Output:1");
    QPixmap red(16, 16);
    red.fill(Qt::red);
    CorvelAction log(red, &window, "View.Log");
    // The builder and its table go before anything is checked, so the actions must have taken
    // their texts during construction. The look-ups at the end also show that the object
    // dictionary does not need a living builder.
    builder.reset();
    EXPECT_EQ(output.text(), "Output");
    EXPECT_EQ(output.menuText(), "&Output");
    EXPECT_EQ(output.statusTip(), "Show the output") << "without a status text the tip is the status tip";
    EXPECT_EQ(output.accel(), QKeySequence("Ctrl+Alt+O"));
    EXPECT_TRUE(output.alternateKey().isEmpty());
    EXPECT_EQ(log.toolTip(), "The log");
    EXPECT_FALSE(log.iconSet().isNull());
    EXPECT_EQ(log.statusTip(), "Shows the build log");
    EXPECT_EQ(GUIBuilder::findObject("View.Output"), &output) << "registered under the name before the colon";
    EXPECT_EQ(GUIBuilder::findObject("View.Output:1"), nullptr);
}

// Constructing a builder makes it the global one and installs a string provider that reads its
// table; destroying it takes both away. Afterwards look-ups give empty texts instead of reaching
// the destroyed table.
TEST(GUIBuilder, ItsStringProviderReadsItsTableWhileItLives)
{
    {
        GUIBuilder builder(nullptr);
        GUIStringTable &strings = builder.strings();
        EXPECT_EQ(GUIBuilder::globalBuilder(), &builder);
        StringProvider *provider = StringProvider::global();
        ASSERT_NE(dynamic_cast<GUIStringProvider *>(provider), nullptr);
        // The entry is added after the provider was fetched, so finding it shows that the provider
        // reads the live table and not a copy.
        strings.insert("FileSave.text", "Save");
        EXPECT_EQ(provider->string("FileSave.text"), "Save") << "the table is read as it is now";
        EXPECT_EQ(GUIBuilder::lookupString("FileSave.text"), "Save");
        EXPECT_TRUE(provider->string("FileSave.tip").isEmpty());
    }
    EXPECT_EQ(StringProvider::global(), nullptr);
    EXPECT_EQ(GUIBuilder::globalBuilder(), nullptr);
    EXPECT_TRUE(GUIBuilder::lookupString("FileSave.text").isEmpty());
    EXPECT_TRUE(GUIStringProvider().string("FileSave.text").isEmpty()) << "without a builder no text";
}

// Several objects may share a name and the latest registration wins. The earlier ones are kept:
// when the latest object is destroyed, the look-up goes back to the one registered before it, here
// from "gone" to "second".
TEST(GUIBuilder, ObjectDictionaryFindsTheLastRegistered)
{
    QObject first, second;
    GUIBuilder::registerObject(&first, "BuildConfigurationComboBox");
    GUIBuilder::registerObject(&second, "BuildConfigurationComboBox");
    EXPECT_EQ(GUIBuilder::findObject("BuildConfigurationComboBox"), &second);
    EXPECT_EQ(GUIBuilder::findObject("buildconfigurationcombobox"), nullptr) << "keys are case-sensitive";
    {
        QObject gone;
        GUIBuilder::registerObject(&gone, "BuildConfigurationComboBox");
    }
    EXPECT_EQ(GUIBuilder::findObject("BuildConfigurationComboBox"), &second) << "a destroyed object is not found";
}

// The search covers the whole tree below the start node and accepts any element whose tag begins
// with "define". "Inner" lies three levels down, inside "interface" and "group", while "Strip" and
// "Other" are direct children.
TEST(GUIBuilder, DefinitionsOfEveryKindAndDepthAreFound)
{
    QDomDocument document;
    // The parse has to succeed before the look-ups mean anything: an empty document would satisfy
    // the two checks for a null result without a search.
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<gui><interface><group><definemenu name=\"Inner\"/></group></interface>"
        "<definestrip name=\"Strip\"/><define-other name=\"Other\"/><menu name=\"Plain\"/></gui>")));
    const QDomNode start = document.documentElement();
    EXPECT_EQ(GUIBuilder::findDefinition(start, "Strip").tagName(), "definestrip");
    EXPECT_EQ(GUIBuilder::findDefinition(start, "Inner").tagName(), "definemenu") << "nested definitions count";
    EXPECT_EQ(GUIBuilder::findDefinition(start, "Other").tagName(), "define-other");
    EXPECT_TRUE(GUIBuilder::findDefinition(start, "Plain").isNull()) << "only define... elements are definitions";
    EXPECT_TRUE(GUIBuilder::findDefinition(start, "strip").isNull()) << "names are case-sensitive";
}

// Two actions share Ctrl+K, and the one made first is disabled. The plain look-up returns that
// first match whatever its state, while activation passes over it to the enabled one. An object
// with a matching name that is no action is not returned.
TEST(Actions, LookUpsByNameAndAccelerator)
{
    QWidget mainWindow;
    Actions registry(&mainWindow);
    CorvelAction disabled("Old", "Old", QKeySequence("Ctrl+K"), &mainWindow, "Tools.Old");
    CorvelAction enabled("New", "New", QKeySequence("Ctrl+K"), &mainWindow, "Tools.New");
    QObject notAnAction(&mainWindow);
    notAnAction.setObjectName("Tools.Plain");
    disabled.setEnabled(false);
    QSignalSpy oldActivated(&disabled, &Q3Action::activated);
    QSignalSpy newActivated(&enabled, &Q3Action::activated);

    EXPECT_EQ(registry.actionByName("Tools.New"), &enabled);
    EXPECT_EQ(registry.actionByName("Tools.Plain"), nullptr);
    // Activating a disabled action or an unknown name quietly does nothing; neither call reports a
    // failure.
    registry.actionActivateByName("Tools.Old");
    registry.actionActivateByName("Tools.Unknown");
    EXPECT_EQ(oldActivated.count(), 0);
    registry.actionActivateByName("Tools.New");
    EXPECT_EQ(newActivated.count(), 1);

    EXPECT_EQ(registry.actionByAccel(QKeySequence("Ctrl+K")), &disabled);
    // The result tells whether an enabled action was activated. The count of the new action goes
    // from 1, by name, to 2, by key.
    EXPECT_TRUE(registry.actionActivateByAccel(QKeySequence("Ctrl+K")));
    EXPECT_EQ(oldActivated.count(), 0) << "the disabled match is skipped";
    EXPECT_EQ(newActivated.count(), 2);
    EXPECT_FALSE(registry.actionActivateByAccel(QKeySequence("Ctrl+J")));
    EXPECT_EQ(registry.actionByAccel(QKeySequence("Ctrl+J")), nullptr);
}

// The same action goes into four hosts. The popup menu gets an entry with the choices as its
// submenu, and the three others each get a button. menuButtons() lists only the buttons, in the
// order they were added: Qt 3 tool bar, strip, Qt tool bar.
TEST_F(ActionWindow, DropdownActionIsASubmenuInMenusAndAButtonElsewhere)
{
    QMenu choices;
    choices.addAction("Debug");
    DropdownAction dropdown("Configuration", redIcon(), "&Configuration", QKeySequence(), &window, &choices,
                            "Build.Config");
    EXPECT_EQ(dropdown.menu(), &choices);
    EXPECT_TRUE(dropdown.addTo(menu));
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->menu(), &choices);
    EXPECT_EQ(menu->actions().first()->text(), "&Configuration");
    Q3ToolBar *q3Bar = new Q3ToolBar(QString(), nullptr, &window);
    EXPECT_TRUE(dropdown.addTo(q3Bar));
    EXPECT_TRUE(dropdown.addTo(strip));
    EXPECT_TRUE(dropdown.addTo(toolBar));
    ASSERT_EQ(dropdown.menuButtons().size(), 3);
    QToolButton *barButton = dropdown.menuButtons().at(0), *stripButton = dropdown.menuButtons().at(1);
    EXPECT_EQ(barButton->popupMode(), QToolButton::MenuButtonPopup) << "a menu arrow in a Qt 3 tool bar";
    EXPECT_EQ(stripButton->popupMode(), QToolButton::DelayedPopup);
    EXPECT_EQ(dropdown.menuButtons().at(2)->popupMode(), QToolButton::DelayedPopup) << "only a Qt 3 tool bar";
    EXPECT_EQ(stripButton->menu(), &choices);
    // The last argument is the popup delay. The style is asked with the button as its widget,
    // because the answer depends on the button: 120 for this action, 600 for the one made without
    // a delay.
    DropdownAction quick(&window, &choices, "Quick", false, false, 120);
    ASSERT_TRUE(quick.addTo(strip));
    CorvelStyle style;
    EXPECT_EQ(style.styleHint(QStyle::SH_ToolButton_PopupDelay, nullptr, quick.menuButtons().first()), 120)
        << "each button opens its menu after its own action's delay";
    EXPECT_EQ(style.styleHint(QStyle::SH_ToolButton_PopupDelay, nullptr, stripButton), 600);

    // Enabling and visibility are passed on to each button that was already made, whatever its
    // host.
    dropdown.setEnabled(false);
    dropdown.setVisible(false);
    for (QToolButton *button : dropdown.menuButtons()) {
        EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(button->isHidden());
    }
    dropdown.setVisible(true);
    EXPECT_FALSE(stripButton->isHidden());
    // The tip is noted beforehand, so the check holds whatever tip the buttons started with.
    const QString shownTip = stripButton->toolTip();
    dropdown.setToolTip("Choose the configuration");
    EXPECT_EQ(dropdown.toolTip(), "Choose the configuration");
    EXPECT_EQ(stripButton->toolTip(), shownTip) << "tips reach the action only";

    QMenu other;
    dropdown.setMenu(&other);
    EXPECT_EQ(barButton->menu(), &other) << "buttons made before take the new menu";
}

// The menu runs its own event loop inside the click, so mouseClick() returns only after the menu
// has closed. Whatever looks at the open menu has to be scheduled before the click.
TEST_F(ActionWindow, DropdownActionThatClickShowsMenuOpensItOnAPlainClick)
{
    auto *choices = new QMenu(&window);
    choices->addAction("Options");
    DropdownAction opener(&window, choices, "Options", false, true);
    opener.setText("Options");
    QSignalSpy activated(&opener, &Q3Action::activated);
    ASSERT_TRUE(opener.addTo(toolBar));
    show();
    QToolButton *button = opener.menuButtons().first();
    bool opened = false;
    // Runs within the menu's event loop, notes whether the menu is visible and closes it. Without
    // the close, the click below would never return.
    QTimer::singleShot(200, choices, [choices, &opened] {
        opened = choices->isVisible();
        choices->close();
    });
    // The point lies 4 pixels from the left edge, on the body of the button, so the menu opens by
    // a plain click and not by a menu arrow at the right.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    EXPECT_TRUE(opened) << "the menu was executing when the click returned";
    EXPECT_EQ(activated.count(), 1) << "the click still activates the action";
}

TEST(GuiSettings, FontsAndCursor)
{
    const QFont font = defaultMonospaceFont(11);
    EXPECT_EQ(font.pointSize(), 11);
    // Where the usual families resolve to one Qt does not call fixed pitch (the "monospace" alias on
    // a machine with the Noto fonts), an installed family that it does call fixed takes their place.
    EXPECT_TRUE(QStringList({"Consolas", "Monospace", "Courier New", "courier"}).contains(font.family()) ||
                QFontDatabase().isFixedPitch(font.family()))
        << "one of the usual families, else a fixed-pitch one: " << font.family().toStdString();
    // Underline and letter spacing are set only to be lost: the list font takes family, size,
    // weight and italic, and leaves the rest at the defaults.
    QFont given("Monospace", 7, QFont::Bold, true);
    given.setUnderline(true);
    given.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    setListViewFont(given);
    EXPECT_EQ(listViewFont()->family(), "Monospace");
    EXPECT_EQ(listViewFont()->pointSize(), 7);
    EXPECT_EQ(listViewFont()->weight(), QFont::Bold);
    EXPECT_TRUE(listViewFont()->italic());
    EXPECT_FALSE(listViewFont()->underline()) << "only family, size, weight and italic are taken";
    EXPECT_EQ(listViewFont()->letterSpacing(), 0);

    // Override cursors form a stack in Qt, so the restore must take off exactly what was set. The
    // null pointer at the end shows that nothing is left on it.
    setBusyCursor();
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    restoreBusyCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

}

#include "CorvelActionTest.moc"

// A tool button of a toggle action switches the action and every other button shown for it; the
// slot leaves a plain action alone.
TEST(CorvelAction, AToolButtonOfAToggleActionSwitchesItAndItsOtherButtons)
{
    QWidget window;
    WidgetStrip strip(&window, "strip");
    CorvelAction plain("Run", "&Run", QKeySequence(), &strip, "Run");
    // The slot is called directly, as a button's toggle would do, to show that it checks the kind
    // of action first.
    plain.toolToggled(true);
    EXPECT_FALSE(plain.isOn());
    EXPECT_FALSE(plain.isToggleAction());

    CorvelAction wrap("Wrap", "&Wrap", QKeySequence(), &strip, "Wrap", true);
    // Two buttons are made for one action in the same strip, without addTo(), so each can be
    // clicked and the other watched.
    auto *first = qobject_cast<QToolButton *>(wrap.createButton(&strip, false));
    auto *second = qobject_cast<QToolButton *>(wrap.createButton(&strip, false));
    ASSERT_TRUE(first && second);
    QSignalSpy toggled(&wrap, SIGNAL(toggled(bool)));
    // The click checks the first button, that switches the action, and the action checks the
    // second button. The second button's change must not come back as another switch, so each
    // click emits toggled() once.
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_TRUE(wrap.isOn());
    EXPECT_TRUE(second->isChecked()) << "the other button follows";
    EXPECT_EQ(toggled.count(), 1);
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_FALSE(wrap.isOn());
    EXPECT_FALSE(first->isChecked());
    EXPECT_EQ(toggled.count(), 2);
}
