// Window groups: membership and member states, the heading and its buttons, back and forward,
// closing, the two button modes and the all-files panel.
#include "ShellTestSupport.h"

#include <gui/buttons/CorvelToolButton.h>
#include <gui/groups/LayoutPerspectives.h>
#include <gui/groups/WindowGroupButton.h>
#include <gui/layouts/CorvelWidgetStack.h>
#include <gui/layouts/FlowLayout.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/shell/CorvelDockWindow.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QLabel>
#include <QLayout>
#include <QStackedWidget>

namespace {

using WindowGroupTest = ShellFixture;

// The widget has a title and no parent, properties or dock toolbar. Later tests count on that
// bareness: such a window gets no context strip, and toggling its toolbar changes nothing.
QWidget *tool(const QString &title)
{
    auto *w = new QWidget;
    w->setWindowTitle(title);
    return w;
}

} // namespace

TEST_F(WindowGroupTest, RegistryFindsGroupsByNameAndForgetsThemWhenDestroyed)
{
    EXPECT_EQ(WindowGroup::findGroup("DockBottom"), bottom);
    EXPECT_EQ(WindowGroup::findGroup("Nowhere"), nullptr);
    EXPECT_EQ(WindowGroup::findGroup(nullptr), nullptr);
    // The comparison covers order as well as content, so a group that registered itself twice or
    // in another place would fail here.
    EXPECT_EQ(WindowGroup::allGroups(), QList<WindowGroup *>({left, right, bottom}));
    {
        // The inner block ends the group's life before the next checks. Its destructor has to take
        // it off the registry, or the lookups below would meet a dangling pointer.
        WindowGroup transient(nullptr, "Floating", "x");
        EXPECT_EQ(WindowGroup::findGroup("Floating"), &transient);
    }
    EXPECT_EQ(WindowGroup::findGroup("Floating"), nullptr);
    EXPECT_EQ(WindowGroup::allGroups().size(), 3);
    QWidget *w = tool("Output");
    // Null and a widget that no group holds both answer false. The same widget answers true once
    // it has been added, so membership is what counts, not the kind of widget.
    EXPECT_FALSE(WindowGroup::isInWindowGroup(w));
    EXPECT_FALSE(WindowGroup::isInWindowGroup(nullptr));
    bottom->addWidget(w, 2);
    EXPECT_TRUE(WindowGroup::isInWindowGroup(w));
}

TEST_F(WindowGroupTest, StatesOpenRaiseAndHideMembers)
{
    show();
    QWidget *output = tool("Output"), *find = tool("Find"), *watch = tool("Watch");
    // The second argument is the member's state: 0 keeps it hidden, 1 opens it behind the current
    // one, 2 opens and raises it. State 1 still makes this widget current, because nothing else is
    // open yet.
    bottom->addWidget(output, 1);
    EXPECT_EQ(bottom->currentWidget(), output) << "the first open member becomes active";
    bottom->addWidget(find, 1);
    EXPECT_EQ(bottom->currentWidget(), output) << "state 1 stays in the background";
    // This is an ASSERT because the following lines call through the pointer, and a missing button
    // would crash the run instead of failing one check.
    ASSERT_TRUE(bottom->buttonFor(find));
    EXPECT_FALSE(bottom->buttonFor(find)->isChecked());
    EXPECT_TRUE(bottom->buttonFor(output)->isChecked());
    bottom->addWidget(watch, 0);
    EXPECT_EQ(bottom->buttonFor(watch), nullptr) << "a hidden member has no button";
    // All three widgets are members, in the order they were added, but the hidden one is absent
    // from the open list and so has index -1 there.
    EXPECT_EQ(bottom->members(), QList<QWidget *>({output, find, watch}));
    EXPECT_EQ(bottom->openWidgets(), QList<QWidget *>({output, find}));
    EXPECT_EQ(bottom->openIndex(watch), -1);

    bottom->showWidget(find);
    EXPECT_EQ(bottom->currentWidget(), find);
    EXPECT_TRUE(bottom->buttonFor(find)->isChecked());
    EXPECT_FALSE(bottom->buttonFor(output)->isChecked());
    EXPECT_EQ(bottom->titleButton()->text(), "Find");
    saveWindowScreenshot(&mainWindow);

    // The widgets were raised in the order output, find. Hiding find therefore falls back on
    // output.
    bottom->hideWidget(find);
    EXPECT_EQ(bottom->currentWidget(), output) << "the most recently raised open member comes back";
    EXPECT_EQ(bottom->buttonFor(find), nullptr) << "a closed tab loses its button";
    bottom->showWidget(find);
    ASSERT_TRUE(bottom->buttonFor(find)) << "and gets it back when reopened";
    EXPECT_TRUE(bottom->buttonFor(find)->isChecked());
    // After both calls the group still has three members, watch among them, but none is open. It
    // is the empty open list that hides the group and brings the "Empty Dock" title.
    bottom->hideWidget(find);
    bottom->hideWidget(output);
    EXPECT_EQ(bottom->currentWidget(), nullptr);
    EXPECT_FALSE(bottom->isVisible()) << "an empty group hides";
    EXPECT_EQ(bottom->titleButton()->text(), "Empty Dock");

    // Hiding when empty is switched off before the group runs out of open members, so the last
    // check can tell this group from the bottom one, which vanished in the same situation.
    left->setHideWhenEmpty(false);
    // The widget goes straight from one group to the other with no removeWidget call; adding it to
    // the second group must end its membership of the first.
    left->addWidget(watch, 2);
    EXPECT_EQ(bottom->members(), QList<QWidget *>({output, find})) << "membership is exclusive";
    left->hideWidget(watch);
    EXPECT_TRUE(left->isVisible()) << "a group that keeps its place when empty";

    // Null widgets and strangers change nothing.
    bottom->setWidgetState(nullptr, 2);
    // State 2 would open and raise a member. Both members of the bottom group are hidden by now,
    // so an open count of 0 proves that the stranger was not taken in.
    QWidget stranger;
    bottom->setWidgetState(&stranger, 2);
    bottom->removeWidget(nullptr);
    EXPECT_EQ(bottom->openWidgets().size(), 0);
}

// The least height the splitter gives a group follows its members, as they come, change and go: a
// group whose layout kept the empty stack's size would hold every splitter handle beside it still.
TEST_F(WindowGroupTest, TheGroupsLeastHeightFollowsItsMembers)
{
    show();
    // Qt announces layout changes through posted events, so each reading drains the event queue
    // first. Without that, the minimum size could still be the one from before the change.
    const auto leastHeight = [this] {
        QApplication::processEvents();
        return bottom->layout()->minimumSize().height();
    };
    QWidget *small = tool("Small");
    small->setMinimumHeight(20);
    bottom->addWidget(small, 2);
    const int withSmall = leastHeight();
    EXPECT_LT(withSmall, 150) << "not the empty stack's size";

    QWidget *tall = tool("Tall");
    // The tall widget joins in state 1, behind the small one, and gets its minimum height only
    // afterwards. The reading of at least 400 thus shows two things: members in the background
    // count, and a change made after joining is noticed.
    bottom->addWidget(tall, 1);
    tall->setMinimumHeight(400);
    EXPECT_GE(leastHeight(), 400) << "a member's own change reaches the group";
    // The member is deleted directly, not removed through the group. The height must return to
    // exactly the earlier reading, with nothing left of the 400.
    delete tall;
    EXPECT_EQ(leastHeight(), withSmall);
}

TEST_F(WindowGroupTest, DeletedMemberLeavesEveryList)
{
    QWidget *a = tool("A"), *b = tool("B");
    bottom->addWidget(a, 2);
    bottom->addWidget(b, 1);
    // The deleted widget is the current one, the harder case: besides dropping the pointer from
    // three lists, the group has to choose a new current widget. It takes b, though b was added in
    // the background and never raised.
    delete a;
    EXPECT_EQ(bottom->members(), QList<QWidget *>({b}));
    EXPECT_EQ(bottom->openWidgets(), QList<QWidget *>({b}));
    EXPECT_EQ(bottom->recentWidgets(), QList<QWidget *>({b}));
    EXPECT_EQ(bottom->currentWidget(), b);
}

TEST_F(WindowGroupTest, ForwardAndBackWrapAroundTheOpenList)
{
    QWidget *a = tool("A"), *b = tool("B"), *c = tool("C");
    for (QWidget *w : {a, b, c})
        bottom->addWidget(w, 1);
    // The open list is a, b, c at indices 0 to 2, and the walk starts at 2. Forward wraps to 0,
    // back wraps to 2, a cycle of -1 gives 1 and a cycle of +1 gives 2 again.
    bottom->showWidget(c);
    bottom->windowForward();
    EXPECT_EQ(bottom->currentWidget(), a);
    bottom->windowBack();
    EXPECT_EQ(bottom->currentWidget(), c);
    bottom->cycleWindows(-1);
    EXPECT_EQ(bottom->currentWidget(), b);
    bottom->cycleWindows(1);
    EXPECT_EQ(bottom->currentWidget(), c);
    // The argument is an index into the open list, so 0 to 2 are valid here. One value beyond the
    // end and one below zero must both leave the current widget alone.
    bottom->windowMenuActivated(7);
    bottom->windowMenuActivated(-1);
    EXPECT_EQ(bottom->currentWidget(), c) << "an index outside the open list is ignored";

    // With a single open widget the wrap lands where it started, in both directions.
    right->addWidget(tool("Only"), 2);
    QWidget *only = right->currentWidget();
    right->windowForward();
    EXPECT_EQ(right->currentWidget(), only);
    right->windowBack();
    EXPECT_EQ(right->currentWidget(), only);
}

TEST_F(WindowGroupTest, HeadingButtonsActivateOnPressAndCannotBeUnchecked)
{
    show();
    QWidget *a = tool("Registers"), *b = tool("Memory");
    // A plain QWidget has the policy Qt::NoFocus. This one is given a policy that accepts focus,
    // since the test ends the click by checking that the raised widget has it.
    b->setFocusPolicy(Qt::StrongFocus);
    right->addWidget(a, 2);
    right->addWidget(b, 1);
    WindowGroupButton *button = right->buttonFor(b);
    // Press and release are sent apart so that the state can be checked in between. A normal
    // checkable button toggles on release, which would uncheck the button that the press had just
    // checked.
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(right->currentWidget(), b);
    EXPECT_TRUE(button->isChecked());
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_TRUE(button->isChecked()) << "releasing does not toggle the button";
    EXPECT_TRUE(b->hasFocus());

    // This is the route through code rather than the mouse. The button has to refuse it as well,
    // or the heading would show no checked button for the current widget.
    button->setChecked(false);
    EXPECT_TRUE(button->isChecked()) << "the shown widget's button stays checked";
    EXPECT_EQ(right->currentWidget(), b);

    // A press that reaches the parent shows it travelled on.
    struct PressCounter : QWidget {
        int presses = 0;
        void mousePressEvent(QMouseEvent *) override { ++presses; }
    } loose;
    // The button is declared after its parent, so it is destroyed first and leaves the parent's
    // child list. In the other order the parent would try to delete an object on the stack.
    WindowGroupButton outside(&loose, &loose, nullptr);
    QTest::mousePress(&outside, Qt::LeftButton);
    EXPECT_EQ(right->currentWidget(), b) << "a button outside every group changes no group";
    // A QAbstractButton normally accepts a left press, which stops it there. A count of 1 means
    // that this button let the event travel on, exactly once.
    EXPECT_EQ(loose.presses, 1) << "the press still goes on to the parent";
}

TEST_F(WindowGroupTest, DocumentButtonsFollowTheButtonMode)
{
    show();
    QWidget *main = makeEditor("main.c", "/src/main.c");
    bottom->addWidget(main, 2);
    EXPECT_FALSE(bottom->allFilesButton()->isVisible()) << "one editor";
    EXPECT_FALSE(bottom->titleButton()->isVisible());
    QWidget *util = makeEditor("util.h", "/src/util.h");
    // The second editor is what brings up the all-files button; with one editor there is nothing
    // to switch to and it stays hidden.
    bottom->addWidget(util, 2);
    EXPECT_TRUE(bottom->allFilesButton()->isVisible()) << "two editors";
    ASSERT_TRUE(bottom->buttonFor(util));
    EXPECT_EQ(bottom->buttonFor(util)->toolTip(), "/src/util.h");
    EXPECT_TRUE(bottom->documentButtonFlow()->itemForWidget(bottom->buttonFor(util)));

    // The modified state is a dynamic property of the editor, and the test calls
    // updateWindowButton after each change before it reads the style. The new window title further
    // down needs no such call.
    util->setProperty("modified", true);
    bottom->updateWindowButton(util);
    EXPECT_EQ(bottom->buttonFor(util)->normalStyle().styleNumber(), 0x02);
    util->setProperty("modified", false);
    bottom->updateWindowButton(util);
    EXPECT_EQ(bottom->buttonFor(util)->hoverStyle().styleNumber(), 13);
    util->setWindowTitle("util2.h");
    EXPECT_EQ(bottom->buttonFor(util)->text(), "util2.h") << "a retitled editor's button follows";

    // The options change the store's own value; every group follows at once.
    EnvironmentPropertyValue *buttons = settings.builtinValue("Environment/Dock Window Buttons");
    // The pointers must be the same, not just the values equal: the groups watch this very object,
    // so setting a copy would not reach them.
    ASSERT_EQ(WindowGroup::buttonsSetting(), buttons);
    // "Single" gives mode 0, which drops the document buttons and shows the title button instead.
    // Button pointers taken before the switch are no longer valid, so the test asks buttonFor
    // again each time.
    buttons->setValue(QStringLiteral("Single"));
    EXPECT_EQ(bottom->buttonMode(), 0);
    EXPECT_EQ(bottom->buttonFor(main), nullptr);
    EXPECT_EQ(bottom->buttonFor(util), nullptr) << "all document buttons go at once";
    EXPECT_TRUE(bottom->titleButton()->isVisible());
    EXPECT_FALSE(bottom->allFilesButton()->isVisible());
    buttons->setValue(QStringLiteral("Multiple"));
    // Both buttons are back after the switch, and the one for the current widget has to be checked
    // again, since the check mark went with the old button.
    EXPECT_TRUE(bottom->buttonFor(main) && bottom->buttonFor(util));
    EXPECT_TRUE(bottom->buttonFor(bottom->currentWidget())->isChecked()) << "the current widget is re-activated";
    saveWindowScreenshot(&mainWindow);
}

TEST_F(WindowGroupTest, LongDockTitlesAreCutInTheTitleButton)
{
    // The title has 36 characters, whatever its wording says. The button keeps the first 27 and
    // adds three dots, 30 in all; a title of exactly 30 characters, checked next, is left whole.
    bottom->addWidget(tool("A window title of exactly thirty-one"), 2);
    EXPECT_EQ(bottom->titleButton()->text(), "A window title of exactly t...");
    QWidget thirty;
    thirty.setWindowTitle(QString(30, 'x'));
    EXPECT_EQ(elidedWindowTitle(&thirty), QString(30, 'x'));
    bottom->currentWidget()->setWindowTitle("Short");
    EXPECT_EQ(bottom->titleButton()->text(), "Short");
}

TEST_F(WindowGroupTest, ClosingHidesToolsAndClosesEditors)
{
    QWidget *a = tool("Output");
    QWidget *e = makeEditor("main.c", "/src/main.c");
    bottom->addWidget(a, 1);
    bottom->addWidget(e, 2);
    host.editorWindows << e;
    // The editor is current, so the request goes to the host, which records it. The second call
    // meets the tool window and only hides it: the list of host calls is for editors, while the
    // tool remains a member. The third call finds nothing open.
    bottom->closeActive();
    EXPECT_EQ(host.calls, QStringList({"close main.c"}));
    EXPECT_EQ(bottom->currentWidget(), a);
    bottom->closeActive();
    EXPECT_EQ(bottom->members(), QList<QWidget *>({a})) << "a closed tool stays a member";
    EXPECT_TRUE(bottom->openWidgets().isEmpty());
    bottom->closeActive();

    // This editor is not put in host.editorWindows, yet its closing still goes through the host.
    QWidget *e2 = makeEditor("b.c", "/b.c");
    bottom->addWidget(e2, 2);
    // The tool is still a member, though hidden, so adding it again reopens it. The group then
    // holds one open window of each kind for closeAllWindows to deal with.
    bottom->addWidget(a, 1);
    bottom->closeAllWindows();
    EXPECT_TRUE(bottom->openWidgets().isEmpty());
    EXPECT_EQ(host.calls.last(), "close b.c");
}

TEST_F(WindowGroupTest, AllFilesPanelListsEditorsUnderTheirFileTypes)
{
    // Sending the signal directly fills the panel without opening a popup that would wait for
    // input. With no editors the panel holds one label, the message.
    bottom->allFilesMenu()->aboutToShow();
    QList<QLabel *> labels = bottom->allFilesMenu()->findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first()->text(), "No editors");
    for (CorvelToolButton *button : {bottom->titleButton(), bottom->allFilesButton()})
        EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup) << "the menu opens as the button goes down";

    for (const char *name : {"zeta.c", "alpha.h", "beta.c", "notes.xyz"})
        bottom->addWidget(makeEditor(name, QString("/src/") + name), 2);
    // The message from the first filling is cleared before the panel is filled again, so the lists
    // below come from the second filling.
    bottom->allFilesMenu()->clear();
    bottom->allFilesMenu()->aboutToShow();
    QStringList headings, buttons;
    for (QLabel *label : bottom->allFilesMenu()->findChildren<QLabel *>("SwitchHeading"))
        headings << label->text();
    for (QToolButton *button : bottom->allFilesMenu()->findChildren<QToolButton *>())
        buttons << button->text();
    // Neither list follows the order of adding. Headings are sorted as text, where "(" comes
    // before "C", and an extension without a known type goes under "(Other Files)". Within a type
    // the names are sorted: beta.c before zeta.c.
    EXPECT_EQ(headings, QStringList({"(Other Files)", "C Header Files", "C Source Files"}));
    EXPECT_EQ(buttons, QStringList({"notes.xyz", "alpha.h", "beta.c", "zeta.c"}));
}

TEST_F(WindowGroupTest, WindowMenuOffersTheToolbarOfDockWindows)
{
    TestDock dock("Project", &mainWindow, {{"*", "^DockRightMiddle"}});
    // The toolbar is docked before the menu is built, so there is a visible strip and the entry
    // reads "Hide Toolbar".
    dock.dockToolbar();
    right->addWidget(&dock, 2);
    right->windowMenu()->aboutToShow();
    QStringList texts;
    for (QAction *a : right->windowMenu()->actions())
        if (!a->isSeparator())
            texts << a->text();
    EXPECT_TRUE(texts.contains("Hide Toolbar")) << texts.join(",").toStdString();
    // The dock is a local variable of the test, so it is taken out of the group while both still
    // exist.
    right->removeWidget(&dock);
}

TEST_F(WindowGroupTest, HeadingAndToolbarSlotsChangeSettingsForEveryGroup)
{
    show();
    // Left and right each get a member so that both headings can show. Titles are then switched
    // off through one group and on through the other, which works only if the two share the
    // setting.
    left->addWidget(tool("Output"), 2);
    TestDock project("Project", &mainWindow, {{"*", "DockRightMiddle"}});
    project.dockToolbar();
    right->addWidget(&project, 2);
    ASSERT_TRUE(left->heading()->isVisible());
    left->toggleDockTitles();
    EXPECT_FALSE(left->heading()->isVisible());
    EXPECT_FALSE(right->heading()->isVisible()) << "every group follows the setting";
    right->toggleDockTitles();
    EXPECT_TRUE(left->heading()->isVisible());

    left->singleDocumentButton();
    EXPECT_EQ(right->buttonMode(), 0);
    left->multipleDocumentButtons();
    EXPECT_EQ(right->buttonMode(), 1);

    // The call comes from the left group, whose member has no strip, and still turns off the strip
    // of the window on the right. Toggling, in contrast, acts on the current window of the group
    // it is called on.
    left->hideDockToolbars();
    EXPECT_FALSE(project.toolbarSetting()->boolValue());
    right->toggleToolbar();
    EXPECT_TRUE(project.toolbarSetting()->boolValue()) << "the current dock window's strip comes back";
    left->toggleToolbar();
    EXPECT_TRUE(project.toolbarSetting()->boolValue()) << "a window without a strip changes nothing";
    // The setting is already true here, so this shows that the slot sets the value and does not
    // flip it.
    left->showDockToolbars();
    EXPECT_TRUE(project.toolbarSetting()->boolValue());
    right->removeWidget(&project);
}

TEST_F(WindowGroupTest, ContextStripFollowsTheCurrentDocument)
{
    EnvironmentPropertyValue *showStrip = settings.builtinValue("Text Editor/ShowWidgetStrip");
    ASSERT_TRUE(showStrip);
    // The setting is turned on explicitly, so the test does not depend on its default.
    showStrip->setValue(true);
    QWidget *page = makeEditor("index.html", "/doc/index.html");
    // The property marks the widget as a code editor; widgets without it get no strip.
    page->setProperty("code", true);
    QWidget *source = makeEditor("main.c", "/src/main.c");
    source->setProperty("code", true);
    bottom->addWidget(page, 2);
    // Both strips have the same object name, so the index in the stack is added to tell them
    // apart. The test uses isHidden because the main window is never shown here, and isVisible
    // would be false for every strip.
    auto stripName = [this] {
        QWidget *strip = bottom->stripStack()->isHidden() ? nullptr : bottom->stripStack()->currentWidget();
        return strip ? strip->objectName() + ":" + QString::number(bottom->stripStack()->indexOf(strip)) : QString();
    };
    EXPECT_EQ(stripName(), "ContextStrip:0") << "HTMLStrip";
    bottom->addWidget(source, 2);
    EXPECT_EQ(stripName(), "ContextStrip:1") << "StandardStrip, a second strip";
    bottom->showWidget(page);
    EXPECT_EQ(stripName(), "ContextStrip:0") << "strips are kept, never rebuilt";
    bottom->hideEditorToolbar();
    EXPECT_FALSE(showStrip->boolValue());
    EXPECT_EQ(stripName(), "") << "the setting hides the strip";
    bottom->showEditorToolbar();
    EXPECT_TRUE(showStrip->boolValue());
    bottom->addWidget(tool("Output"), 2);
    EXPECT_EQ(stripName(), "") << "a tool window has no context strip";
    // The current widget is now a tool window, so the slot must leave the setting alone. The strip
    // is hidden although the setting stays true: both the setting and a code document are needed.
    bottom->hideEditorToolbar();
    EXPECT_TRUE(showStrip->boolValue()) << "only a code editor's menu turns the strip off";
}
