// Key schemes: the file written and read back, the user's file replacing the installed one,
// keys reaching their actions, and the keyboard page saving, failing to save and resetting.
#include <base/core/SystemMacros.h>
#include <gui/actions/Actions.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/lists/CorvelListView.h>
#include <gui/q3/Q3ListViewItem.h>
#include <gui/shell/KeyboardMapDialog.h>
#include <gui/shell/KeySequenceEdit.h>
#include <gui/shell/KeyboardShortcutsWidget.h>
#include <settings/GUIStringTable.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <vector>
#include <WindowScreenshot.h>

namespace {

// A file that can't be opened gives a null string, which compares equal to an empty one, so a
// missing file and an empty file look alike to the caller.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Returns void because ASSERT_TRUE returns from the enclosing function without a value. A failed
// open ends just this helper: a test body that called it runs on with the failure recorded, while
// a failure inside SetUp keeps the test body from running. The folder must already exist, since
// opening a file for writing creates no folders.
void writeText(const QString &path, const QString &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// Answers the next message box with the button and keeps its text.
struct MessageBoxAnswer {
    // Empty until a box has been answered, so a text check after the call also proves that a box
    // appeared.
    QString text;
    // Construct this before the call that opens the box, because that call blocks in a nested
    // event loop and the timer can fire only there. The timer captures this object, so it must
    // stay alive until the box has been answered.
    explicit MessageBoxAnswer(QMessageBox::StandardButton button)
    {
        QTimer::singleShot(0, [this, button] { answer(button); });
    }
    void answer(QMessageBox::StandardButton button)
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The timer can fire before the box is up or while no message box is the active modal
        // widget. It then tries again every 10 ms, for as long as an event loop runs.
        if (!box) {
            QTimer::singleShot(10, [this, button] { answer(button); });
            return;
        }
        // The text is copied before the box is closed, because the box may be gone once the
        // blocked call returns.
        text = box->text();
        box->done(button);
    }
};

// The file that the tests treat as installed. It holds one example of each form the reader must
// handle: a primary key alone, a primary with an alternate, keys that depend on the host, an entry
// switched off by the tag xitem, and a chord of two key presses.
const char *installedScheme = R"(<?xml version="1.0" encoding="UTF-8"?>
<keyboard>
  <keyscheme name="Default">
    <item name="FileSave"><key>Ctrl+S</key></item>
    <item name="EditCopy"><key>Ctrl+C</key><alt>Ctrl+F3</alt></item>
    <item name="Debug.Break"><if host_os="macos"><key>Meta+B</key></if><ifnot host_os="macos"><key>Ctrl+Pause</key></ifnot></item>
    <xitem name="FileSaveAs"><key>Ctrl+Shift+S</key></xitem>
    <item name="BookmarkToggle"><key>Ctrl+K, Ctrl+K</key></item>
  </keyscheme>
</keyboard>)";

// Member order matters: dir comes first because both paths are built from it, and window comes
// before registry, which takes its address. Destruction runs the other way, so the registry goes
// before the window and the folder is removed last.
struct Keys : ::testing::Test {
    QTemporaryDir dir;
    QWidget window;
    Actions registry{&window};
    QString installed = dir.filePath("installed.xml");
    // The folder "user" is not created here. Tests that write this file by hand make it first,
    // while writeKeyScheme is expected to cope without it.
    QString user = dir.filePath("user/keyboard.xml");
    void SetUp() override { writeText(installed, installedScheme); }
    // The registry's action of the name, or a new one, with just these keys.
    CorvelAction *make(const char *name, const char *key = "", const char *alternate = "")
    {
        auto *action = qobject_cast<CorvelAction *>(registry.actionByName(name));
        if (!action)
            action = new CorvelAction(name, name, QKeySequence(), &window, name);
        // Both keys are set even when the arguments are empty, so keys that an existing action
        // already had don't leak into the test. setAccel takes the primary key and setShortcut the
        // alternate one.
        action->setAccel(QKeySequence(key));
        action->setShortcut(QKeySequence(alternate));
        return action;
    }
};

// Goes full circle: keys are collected from the actions into a map, written to a file whose text
// is compared exactly, and read back into a second map. The actions are made out of alphabetical
// order so that the sorting shows.
TEST_F(Keys, WritesOneSortedLinePerActionWithKeys)
{
    make("FileSave", "Ctrl+S");
    make("EditCopy", "Ctrl+C", "Ctrl+F3");
    // An action with just an alternate key must still get a line, holding an alt element and no
    // key element.
    make("Debug.Break", "", "Ctrl+Pause");
    make("FileClose");
    make("Bookmark", "Ctrl+K, A");
    // Map keys are the action's name followed by .primary or .secondary. This entry belongs to no
    // action made here and shows whether collecting starts from an empty map.
    KeyMap keys{{"Stale.primary", QKeySequence("F1")}};
    registry.collectKeyMap(keys);
    EXPECT_FALSE(keys.contains("Stale.primary")) << "the map is emptied first";
    EXPECT_FALSE(keys.contains("FileClose.primary")) << "only keys that exist";
    EXPECT_FALSE(keys.contains("Debug.Break.primary"));
    // Also shows that the writer creates the folder of the user's file, which doesn't exist yet.
    ASSERT_TRUE(registry.writeKeyScheme(user, keys));
    EXPECT_EQ(readAll(user).toStdString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<keyboard>\n  <keyscheme name=\"Default\">\n"
                             "    <item name=\"Bookmark\"><key>Ctrl+K, A</key></item>\n"
                             "    <item name=\"Debug.Break\"><alt>Ctrl+Pause</alt></item>\n"
                             "    <item name=\"EditCopy\"><key>Ctrl+C</key><alt>Ctrl+F3</alt></item>\n"
                             "    <item name=\"FileSave\"><key>Ctrl+S</key></item>\n"
                             "  </keyscheme>\n</keyboard>");
    KeyMap back;
    ASSERT_TRUE(Actions::readKeyScheme(user, back));
    // Built from key codes instead of text, so the check doesn't rest on the same parsing of
    // "Ctrl+K, A" that the reader may use. It is one sequence of two presses, not two alternative
    // keys.
    EXPECT_EQ(back.value("Bookmark.primary"), QKeySequence(Qt::CTRL + Qt::Key_K, Qt::Key_A));
    EXPECT_EQ(back.value("EditCopy.secondary"), QKeySequence("Ctrl+F3"));
    EXPECT_FALSE(back.contains("FileClose.primary"));
}

TEST_F(Keys, ReadingResolvesConditionsForTheRunningHostAndSkipsSwitchedOffItems)
{
    KeyMap keys;
    ASSERT_TRUE(Actions::readKeyScheme(installed, keys));
    // The scheme offers Meta+B for macos and Ctrl+Pause for other hosts. The expected value is the
    // one from the ifnot branch.
    EXPECT_EQ(keys.value("Debug.Break.primary"), QKeySequence("Ctrl+Pause"));
    EXPECT_FALSE(keys.contains("FileSaveAs.primary"));
    // Item A appears three times. The first sets F2 and F3, the second has just an alternate and
    // turns F3 into F4, and the empty third changes nothing. In item B the F5 nested in a group
    // comes before F6 in the text, so F5 is taken.
    writeText(dir.filePath("twice.xml"), "<keyboard><keyscheme>"
                                         "<item name=\"A\"><key>F2</key><alt>F3</alt></item>"
                                         "<item name=\"A\"><alt>F4</alt></item><item name=\"A\"/>"
                                         "<item name=\"B\"><group><key>F5</key></group><key>F6</key></item>"
                                         "</keyscheme></keyboard>");
    KeyMap twice;
    ASSERT_TRUE(Actions::readKeyScheme(dir.filePath("twice.xml"), twice));
    EXPECT_EQ(twice, KeyMap({{"A.primary", QKeySequence("F2")}, {"A.secondary", QKeySequence("F4")},
                             {"B.primary", QKeySequence("F5")}}))
        << "a later item replaces only the keys it has; the first key at any depth counts";
    // Reading a broken file must leave the caller's map as it was. The text breaks off after a
    // complete item A, so a reader that filled the map while parsing would leave two entries here
    // instead of one.
    KeyMap untouched{{"X.primary", QKeySequence("F1")}};
    writeText(dir.filePath("bad.xml"), "<keyboard><keyscheme><item name=\"A\"><key>F2</key></item>");
    EXPECT_FALSE(Actions::readKeyScheme(dir.filePath("bad.xml"), untouched));
    EXPECT_EQ(untouched.size(), 1);
}

// The start-up takes the user's file instead of the installed one, never both.
TEST_F(Keys, AUserSchemeReplacesTheInstalledOneWhole)
{
    // writeText can't create the folder, so it has to be made first.
    QDir().mkpath(dir.filePath("user"));
    writeText(user, "<keyboard><keyscheme name=\"Default\"><item name=\"EditCopy\"><key>Ctrl+Shift+C</key></item>"
                    "</keyscheme></keyboard>");
    GUIBuilder builder(nullptr);
    GUIStringTable &strings = builder.strings();
    // Put in before the load to show that loading a scheme adds or replaces strings and leaves
    // those it doesn't mention. The string table uses the endings .key and .alt, unlike the
    // .primary and .secondary of a KeyMap.
    strings.insert("FileSave.key", "F2");
    ASSERT_TRUE(builder.loadKeyboardFile(user));
    EXPECT_EQ(strings.lookupString("EditCopy.key"), "Ctrl+Shift+C");
    // The installed file gives EditCopy the alternate Ctrl+F3, but it is not loaded in this test.
    // The user's item has no alt element, so the lookup gives an empty string.
    EXPECT_EQ(strings.lookupString("EditCopy.alt"), "") << "the installed alternate key is not read";
    EXPECT_EQ(strings.lookupString("FileSave.key"), "F2") << "nothing is removed";
    EXPECT_FALSE(builder.loadKeyboardFile(dir.filePath("missing.xml")));
}

TEST_F(Keys, LoadedKeysTriggerTheirActions)
{
    // The order is the point: the scheme is loaded first, the actions are built while the builder
    // exists, and then the builder is destroyed. The key presses below must therefore work from
    // what the actions took over when they were built.
    auto builder = std::make_unique<GUIBuilder>(nullptr);
    ASSERT_TRUE(builder->loadKeyboardFile(installed));
    QWidget mainWindow;
    Actions live(&mainWindow);
    builder.reset();
    auto *save = live.actionByName("FileSave");
    auto *copy = live.actionByName("EditCopy");
    auto *layout = new QVBoxLayout(&mainWindow);
    auto *edit = new QLineEdit(&mainWindow);
    layout->addWidget(edit);
    // Qt delivers window shortcuts to the active window, so the window must be shown before keys
    // are sent to the focused edit.
    showAndWait(mainWindow, QSize(200, 60));
    edit->setFocus();
    QSignalSpy saves(save, SIGNAL(activated()));
    QSignalSpy copies(copy, SIGNAL(activated()));
    QSignalSpy bookmarks(live.actionByName("BookmarkToggle"), SIGNAL(activated()));
    // BookmarkToggle has the chord Ctrl+K, Ctrl+K. The first press is just a partial match and
    // must not activate it; the second completes it.
    QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(bookmarks.count(), 0) << "half a chord";
    QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(bookmarks.count(), 1);
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    // Ctrl+F3 is the alternate key of EditCopy and Ctrl+C is never pressed, so the single
    // activation counted below comes from the alternate key.
    QTest::keyClick(edit, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(saves.count(), 1);
    EXPECT_EQ(copies.count(), 1) << "the secondary key works as well";
}

// Clashes key by key: equal sequences, or one the beginning of the other; each line names the
// later action first and the first claimant second.
TEST_F(Keys, ClashingKeysAreFoundAndReportedAgainstTheFirstClaimant)
{
    // In the fourth case the alternate Ctrl+K of TestSecond begins both Ctrl+K, A and its own
    // primary Ctrl+K, B, which gives two lines, one of them against itself. TestThird gets one
    // line, against TestFirst, though Ctrl+K begins its sequence too. In the last case the chords
    // share their first press but neither begins the other, so the report is empty.
    const struct
    {
        std::vector<std::array<const char *, 3>> actions; // name, primary, secondary
        const char *report;
    } cases[] = {
        {{{"TestFirst", "Ctrl+K", ""}, {"TestSecond", "Ctrl+K, A", ""}}, "TestSecond conflicts with TestFirst (Ctrl+K, A and Ctrl+K)"},
        {{{"TestFirst", "Ctrl+S", ""}, {"TestSecond", "Ctrl+S", ""}}, "TestSecond conflicts with TestFirst (Ctrl+S)"},
        {{{"TestFirst", "Ctrl+F3", "Ctrl+F3"}}, "TestFirst conflicts with TestFirst (Ctrl+F3)"},
        {{{"TestFirst", "Ctrl+K, A", ""}, {"TestSecond", "Ctrl+K, B", "Ctrl+K"}, {"TestThird", "Ctrl+K, A, C", ""}},
         "TestSecond conflicts with TestFirst (Ctrl+K and Ctrl+K, A)\n"
         "TestSecond conflicts with TestSecond (Ctrl+K and Ctrl+K, B)\n"
         "TestThird conflicts with TestFirst (Ctrl+K, A, C and Ctrl+K, A)"},
        {{{"TestFirst", "Ctrl+K, A", ""}, {"TestSecond", "Ctrl+K, B", ""}}, ""},
    };
    for (const auto &each : cases) {
        // Actions outlive a case because make reuses them by name, so an empty map takes the keys
        // of the previous case away. Without it, TestThird would still hold Ctrl+K, A, C in the
        // last case and clash with TestFirst.
        registry.applyKeyMap(KeyMap());
        for (const auto &[name, primary, secondary] : each.actions)
            make(name, primary, secondary);
        EXPECT_EQ(registry.findKeyConflicts(), each.report);
    }

    // The users of a key: exactly it, or any clashing one, among primary or secondary keys.
    registry.applyKeyMap(KeyMap());
    // The two flags of actionsUsingKey mean, in order, exact match instead of clash, and alternate
    // keys instead of primary ones. Each call looks at one kind of key, so it takes two calls to
    // cover both.
    CorvelAction *chord = make("TestFirst", "Ctrl+K, A");
    CorvelAction *plain = make("TestSecond", "F5", "Ctrl+K");
    const QKeySequence ctrlK("Ctrl+K");
    // No result, because the exact primary keys are Ctrl+K, A and F5; Ctrl+K itself is an
    // alternate.
    EXPECT_TRUE(registry.actionsUsingKey(ctrlK, true, false).isEmpty());
    EXPECT_EQ(registry.actionsUsingKey(ctrlK, false, false), QList<Q3Action *>{chord});
    EXPECT_EQ(registry.actionsUsingKey(ctrlK, true, true), QList<Q3Action *>{plain});
    // Clashes count in both directions. Here the key asked for is the longer one and the chord
    // Ctrl+K, A is its beginning; above, Ctrl+K was the beginning of the chord.
    EXPECT_EQ(registry.actionsUsingKey(QKeySequence("Ctrl+K, A, B"), false, false), QList<Q3Action *>{chord});
    EXPECT_TRUE(registry.actionsUsingKey(QKeySequence("Ctrl+K, B"), false, false).isEmpty());
}

TEST_F(Keys, AKeyAssignedOnThePageTriggersItsCommandAtOnce)
{
    CorvelAction *save = make("FileSave", "Ctrl+S");
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    layout->addWidget(edit);
    showAndWait(window, QSize(200, 60));
    edit->setFocus();
    KeyboardShortcutsWidget page(&registry, user, installed);
    page.initialize();
    // A command must be selected before keys are pressed, because the edit for them is disabled
    // without a selection.
    page.commandList()->findItems("FileSave", Qt::MatchExactly).first()->setSelected(true);
    QTest::keyClick(page.pressedKeysEdit(), Qt::Key_F7, Qt::ControlModifier | Qt::ShiftModifier);
    page.assignClicked();
    // The spy starts after the assignment, so it counts just the two presses that follow: Ctrl+S,
    // which must do nothing, and Ctrl+Shift+F7, which must activate the command once.
    QSignalSpy saves(save, SIGNAL(activated()));
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves.count(), 0) << "the old key is gone";
    QTest::keyClick(edit, Qt::Key_F7, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(saves.count(), 1);
    // A page with changes saves them when it is destroyed. Clearing the flag keeps this test from
    // writing the user's file.
    page.changed = false;
}

TEST_F(Keys, ThePageChecksClashesSavesOnCloseShowsAFailedSaveAndResets)
{
    make("FileSave", "Ctrl+S");
    make("EditCopy", "Ctrl+S");
    // Allocated on the heap so that the test can destroy the page at a chosen moment and then look
    // at the file that closing it wrote.
    auto *page = new KeyboardShortcutsWidget(&registry, user, installed);
    {
        MessageBoxAnswer told(QMessageBox::Ok);
        // Called by name through the meta-object, and the result is true only if such a method was
        // found and could be invoked. The check works before initialize has filled the list.
        ASSERT_TRUE(QMetaObject::invokeMethod(page, "checkClicked"));
        EXPECT_EQ(told.text, "EditCopy conflicts with FileSave (Ctrl+S)");
    }
    page->initialize();
    page->commandList()->findItems("EditCopy", Qt::MatchExactly).first()->setSelected(true);
    // Ctrl+Shift+C replaces the clashing Ctrl+S, so the second check finds nothing. It also
    // differs from the installed Ctrl+C, which lets the later reset be seen.
    QTest::keyClick(page->pressedKeysEdit(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    page->assignClicked();
    {
        MessageBoxAnswer told(QMessageBox::Ok);
        ASSERT_TRUE(QMetaObject::invokeMethod(page, "checkClicked"));
        EXPECT_EQ(told.text, "No conflicts found");
    }
    showAndWait(*page, QSize(300, 400));
    saveWindowScreenshot(page);
    // Destroying the page is what saves the assignment; nothing here calls saveKeys for it.
    delete page;
    EXPECT_TRUE(readAll(user).contains("<item name=\"EditCopy\"><key>Ctrl+Shift+C</key></item>"));

    // A save that cannot replace the file says so and leaves what is there.
    const QString blocked = dir.filePath("blocked/keyboard.xml");
    // A folder stands where the file should go, and the file inside keeps it from being removed as
    // an empty folder, so the save can't put its own file there.
    QDir().mkpath(blocked);
    writeText(blocked + "/inside", "kept");
    KeyboardShortcutsWidget failing(&registry, blocked, installed);
    // Marks the page as having something to save without going through an assignment.
    failing.changed = true;
    MessageBoxAnswer shown(QMessageBox::Ok);
    EXPECT_FALSE(failing.saveKeys());
    EXPECT_TRUE(shown.text.contains("can't be saved")) << shown.text.toStdString();
    EXPECT_EQ(readAll(blocked + "/inside"), "kept");
    // The flag stays set after a failed save, so the changes still count as unsaved and can be
    // tried again.
    EXPECT_TRUE(failing.changed);

    KeyboardShortcutsWidget resetting(&registry, user, installed);
    {
        MessageBoxAnswer declined(QMessageBox::No);
        resetting.resetClicked();
        EXPECT_TRUE(declined.text.startsWith("Keyboard mappings will reset to their default values."));
    }
    // The file written when the first page was deleted is still there, so declining the reset
    // removed nothing.
    EXPECT_TRUE(QFile::exists(user));
    // Set so that the check after the reset means something: the reset itself must clear it. A
    // flag left set would make the page save on destruction and bring the removed file back.
    resetting.changed = true;
    MessageBoxAnswer accepted(QMessageBox::Yes);
    resetting.resetClicked();
    EXPECT_FALSE(QFile::exists(user));
    // The key went from Ctrl+S to Ctrl+Shift+C on the first page and is now the installed Ctrl+C,
    // so the reset reaches the live actions and not just the file.
    EXPECT_EQ(static_cast<Q3Action *>(registry.actionByName("EditCopy"))->accel(), QKeySequence("Ctrl+C"));
    EXPECT_FALSE(resetting.changed);
    // The failing page still has its own changed flag set after the other page's reset. Its save
    // fails once more and opens a box, which needs an answer or the call would block.
    MessageBoxAnswer again(QMessageBox::Ok);
    EXPECT_FALSE(failing.saveKeys());
    // Leaves the failing page with nothing to save on destruction.
    failing.changed = false;
    // The inner file goes first because rmdir removes only empty folders.
    QFile::remove(blocked + "/inside");
    QDir().rmdir(blocked);
}

TEST_F(Keys, TheKeyboardMapListsEveryNamedCommandOnceForEachKey)
{
    make("EditCopy", "Ctrl+C", "Ctrl+F3");
    // This name and the one in parentheses below are expected to be left out of the list, even
    // though both actions have a key.
    make("unnamed", "F2");
    make("(hidden)", "F4");
    KeyboardMapDialog map(&window);
    EXPECT_EQ(map.windowTitle(), "Keyboard Map");
    EXPECT_EQ(map.listView()->resizeMode(), Q3ListView::LastColumn) << "the description takes the rest";
    QStringList copyKeys;
    int rows = 0;
    for (Q3ListViewItem *item = map.listView()->firstChild(); item; item = item->nextSibling(), ++rows) {
        // Names in the first column are indented by two spaces, so the comparison must include
        // them. Without the spaces these checks would pass whatever the list held.
        EXPECT_NE(item->text(0), "  unnamed");
        EXPECT_NE(item->text(0), "  (hidden)");
        if (item->text(0) == "  EditCopy")
            copyKeys << item->text(2);
    }
    EXPECT_EQ(copyKeys.size(), 2);
    // The third column shows keys in the platform's native notation, so the expected text is made
    // the same way instead of being written out.
    EXPECT_TRUE(copyKeys.contains(QKeySequence("Ctrl+F3").toString(QKeySequence::NativeText)));
    // The seven members of the two choice groups are the groups' children, not the main window's.
    EXPECT_EQ(rows, 501 - 7 + 1) << "each command of the main window once, and EditCopy's second key";
    // Made after the dialog, yet expected in the report, so the report must take the actions as
    // they are when it is generated. The characters in the tip show that the text is escaped for
    // XML.
    make("TestReported")->setStatusTip("Copies <this> & that");
    // Has neither a name nor a tip, so an entry for it would appear as an empty name attribute.
    new CorvelAction("Nameless", "Nameless", QKeySequence(), &window, nullptr);
    CorvelAction *build = make("TestBuildProject");
    build->setMenuText("&Build %1");
    // Fills the %1 of the menu text. The menu then shows Blinky, while the report must keep the
    // template, so that its text doesn't depend on what is open at the moment.
    build->setMenuTextArgument("Blinky");
    ASSERT_TRUE(build->menuText().contains("Blinky")) << "the menu shows the template filled in";
    map.generateReport();
    // The report is handed over through the clipboard, so whatever was there before is replaced.
    const QString report = QApplication::clipboard()->text();
    EXPECT_TRUE(report.contains("<item name=\"TestReported\">\n  <menu>TestReported</menu>\n  <text>TestReported</text>\n"
                                "  <tip>Copies &lt;this&gt; &amp; that</tip>\n</item>\n"))
        << report.left(400).toStdString();
    EXPECT_TRUE(report.contains("<item name=\"TestBuildProject\">\n  <menu>&amp;Build %1</menu>\n"))
        << "the menu text as it was given, template and all";
    EXPECT_FALSE(report.contains("name=\"unnamed\"")) << "unnamed and without a tip";
    EXPECT_FALSE(report.contains("name=\"\"")) << "no name and no tip";
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
    saveWindowScreenshot(&map);
}

} // namespace

TEST_F(Keys, ThePageCapturesKeysAndMovesThemToTheSelectedCommand)
{
    make("FileSave", "Ctrl+S");
    make("EditCopy", "Ctrl+C", "Ctrl+F3");
    make("Bookmark", "Ctrl+K, A");
    make("BookmarkNext", "F2", "Ctrl+K");
    make("(Internal)");
    // The list's tool tip is the status tip up to its first colon. The second colon shows that the
    // cut isn't made at the last one.
    make("TestTipped")->setStatusTip("Before the colon: after it: and more");
    KeyboardShortcutsWidget page(&registry, user, installed);
    // Constructing the page doesn't fill it; initialize does, and it has to run before the list is
    // used.
    EXPECT_FALSE(page.initialized);
    page.initialize();
    QStringList listed;
    for (int i = 0; i < page.commandList()->count(); ++i)
        listed << page.commandList()->item(i)->text();
    EXPECT_TRUE(listed.contains("EditCopy"));
    EXPECT_FALSE(listed.contains("(Internal)"));
    EXPECT_EQ(page.commandList()->findItems("TestTipped", Qt::MatchExactly).first()->toolTip(), "Before the colon");
    EXPECT_FALSE(page.pressedKeysEdit()->isEnabled()) << "no command selected";

    // Every word must occur, in any case.
    page.setFilter("file SAVE");
    // Checks every row both ways: a row without both words must be hidden and a row with both must
    // be visible. The words need not be adjacent or in the same case.
    for (int i = 0; i < page.commandList()->count(); ++i) {
        QListWidgetItem *item = page.commandList()->item(i);
        EXPECT_EQ(item->isHidden(), !(item->text().contains("File", Qt::CaseInsensitive) &&
                                      item->text().contains("save", Qt::CaseInsensitive)))
            << item->text().toStdString();
    }
    page.setFilter("find NEXT");
    // EditFindNext contains both words, while EditFind lacks "next" and is hidden, so one matching
    // word is not enough.
    EXPECT_FALSE(page.commandList()->findItems("EditFindNext", Qt::MatchExactly).first()->isHidden());
    EXPECT_TRUE(page.commandList()->findItems("EditFind", Qt::MatchExactly).first()->isHidden());
    page.setFilter("");
    page.commandList()->findItems("EditCopy", Qt::MatchExactly).first()->setSelected(true);
    EXPECT_EQ(page.currentKeysEdit()->text(), "Ctrl+C or Ctrl+F3");
    EXPECT_TRUE(page.removeButton()->isEnabled());

    KeySequenceEdit *keys = page.pressedKeysEdit();
    // The presses build on each other, so their order matters. Control alone adds nothing, and a
    // plain A can't begin a sequence although F5 can. Escape clears the edit. After Ctrl+K the
    // plain A is accepted as the second press, and Backspace takes just that one off, leaving
    // Ctrl+K for the steps below.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
    } presses[] = {
        {Qt::Key_Control, Qt::ControlModifier, ""}, {Qt::Key_A, Qt::NoModifier, ""},
        {Qt::Key_F5, Qt::NoModifier, "F5"},          {Qt::Key_Escape, Qt::NoModifier, ""},
        {Qt::Key_K, Qt::ControlModifier, "Ctrl+K"},  {Qt::Key_A, Qt::NoModifier, "Ctrl+K, A"},
        {Qt::Key_Backspace, Qt::NoModifier, "Ctrl+K"},
    };
    for (const auto &press : presses) {
        QTest::keyClick(keys, press.key, press.modifiers);
        EXPECT_EQ(keys->text(), press.text) << press.text;
    }
    EXPECT_EQ(page.usersEdit()->text(), "Bookmark, BookmarkNext") << "a chord that begins with the keys, then a secondary key";
    EXPECT_TRUE(page.assignButton()->isEnabled());
    page.assignClicked();
    // Assigning Ctrl+K replaces the primary key of EditCopy and takes away each key of other
    // commands that clashes with it. Bookmark loses Ctrl+K, A, and BookmarkNext loses its
    // alternate Ctrl+K but keeps its primary F2.
    EXPECT_EQ(static_cast<Q3Action *>(registry.actionByName("EditCopy"))->accel(), QKeySequence("Ctrl+K"));
    EXPECT_TRUE(static_cast<Q3Action *>(registry.actionByName("Bookmark"))->accel().isEmpty());
    EXPECT_TRUE(static_cast<CorvelAction *>(registry.actionByName("BookmarkNext"))->alternateKey().isEmpty());
    EXPECT_EQ(static_cast<Q3Action *>(registry.actionByName("BookmarkNext"))->accel(), QKeySequence("F2"));
    EXPECT_EQ(page.currentKeysEdit()->text(), "Ctrl+K or Ctrl+F3") << "the secondary key stays";
    EXPECT_TRUE(keys->text().isEmpty());
    EXPECT_TRUE(page.changed);
    // Removes the primary key, here Ctrl+K, and leaves the alternate Ctrl+F3.
    page.removeClicked();
    EXPECT_EQ(page.currentKeysEdit()->text(), "Ctrl+F3");

    // Keys pressed and not assigned are dropped only when the user agrees.
    QTest::keyClick(keys, Qt::Key_F6);
    {
        MessageBoxAnswer kept(QMessageBox::No);
        // mayLeave asks because F6 is pressed but not assigned. Answering No refuses to leave and
        // keeps F6 in the edit; answering Yes below clears it and allows leaving.
        EXPECT_FALSE(page.mayLeave());
        EXPECT_TRUE(kept.text.startsWith("Keyboard shortcut has not been assigned."));
    }
    EXPECT_EQ(keys->text(), "F6");
    MessageBoxAnswer dropped(QMessageBox::Yes);
    EXPECT_TRUE(page.mayLeave());
    EXPECT_TRUE(keys->text().isEmpty());
    showAndWait(page, QSize(400, 500));
    saveWindowScreenshot(&page);
}

TEST_F(Keys, ResetReadsTheInstalledFileWithTheMacrosOfTheStartUpLoad)
{
    // The installed scheme takes part of its keys from a file named through a system macro.
    QDir().mkpath(dir.filePath("more"));
    // A bare item without a root element, since it is meant to be included inside the keyscheme of
    // another file.
    writeText(dir.filePath("more/keys.xml"), "<item name=\"FileSave\"><key>Ctrl+F9</key></item>");
    // Overwrites the scheme written by SetUp. FileSave now gets its key through the include alone,
    // and that file can be found only if KeysDir is expanded.
    writeText(installed, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<keyboard>\n  <keyscheme name=\"Default\">\n"
                         "    <include filename=\"$(KeysDir)/keys.xml\" expand_macros=\"1\"/>\n"
                         "  </keyscheme>\n</keyboard>");
    writeText(dir.filePath("corvel.xml"), "<?xml version=\"1.0\"?>\n<corvel><messagescheme/></corvel>");
    // Declared before the builder, which takes its address, so it outlives the builder. The page
    // receives neither of them, so the reset has to get the macros from the earlier load.
    SystemMacros macros;
    macros.setMacro("KeysDir", dir.filePath("more"), QString());
    GUIBuilder builder(&macros);
    ASSERT_TRUE(builder.loadGuiFile(dir.filePath("corvel.xml")));
    // Starts with a key other than the included Ctrl+F9. If the include were not followed, the
    // final check could not see that value.
    CorvelAction *save = make("FileSave", "Ctrl+S");
    KeyboardShortcutsWidget page(&registry, user, installed);
    {
        MessageBoxAnswer accepted(QMessageBox::Yes);
        page.resetClicked();
    }
    EXPECT_EQ(save->accel(), QKeySequence("Ctrl+F9"));
}
