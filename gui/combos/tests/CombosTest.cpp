// History combo boxes over a setting, the find and replace boxes with their shortcut menus, and
// remembered texts put back into a combo box.
#include <gui/actions/GUIBuilder.h>
#include <gui/combos/ComboBoxText.h>
#include <gui/combos/FindComboBox.h>
#include <gui/combos/PropertyHistoryComboBox.h>
#include <gui/combos/SelectComboBoxText.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <settings/tests/EnvironmentFixture.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <WindowScreenshot.h>

namespace {

// A single string-list setting without the whole settings system. The value points at its class,
// so historyClass has to be declared before history.
struct History : ::testing::Test {
    MemoryEnvironmentStore store;
    PropertyClass historyClass{"Test/History", PropertyType::StringList, QString(), QString(), QString(),
                               QString(), QString(), 0};
    EnvironmentPropertyValue history{&historyClass, 1};
};

// Runs on the built-in settings, which the find and replace boxes look up themselves; the tests
// reach the same values by key.
struct FindBoxes : EnvironmentFixture {
    void SetUp() override
    {
        EnvironmentFixture::SetUp();
        open();
    }
    EnvironmentPropertyValue *value(const char *key) { return settings->builtinValue(key); }
};

// Chooses the menu entry with the label from the popup the arrow button opens.
void chooseShortcut(FindComboBox &box, const QString &label)
{
    // The click is queued and runs inside the wait below, which also gives the menu time to open.
    QTimer::singleShot(0, [&box] { box.arrowButton()->click(); });
    QTest::qWait(20);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // In a helper this ends only the helper: the calling test goes on and fails at its own checks.
    ASSERT_NE(menu, nullptr);
    for (QAction *action : menu->actions())
        if (action->text() == label) {
            // The action is still used after the close, which works because the menu is deleted by
            // a deferred event and not inside close().
            menu->close();
            action->trigger();
            return;
        }
    FAIL() << "no entry " << label.toStdString();
}

} // namespace

TEST_F(History, FollowsTheSettingAndKeepsTenNewestFirst)
{
    auto *first = new PropertyHistoryComboBox(&history, nullptr, false, "find-what:flat");
    std::unique_ptr<QWidget> owner(first);
    EXPECT_EQ(first->count(), 0);
    EXPECT_EQ(first->currentIndex(), -1);
    EXPECT_EQ(first->objectName(), "find-what:flat");
    EXPECT_TRUE(first->testAttribute(Qt::WA_MouseTracking));
    ASSERT_NE(first->corvelLineEdit(), nullptr);

    PropertyHistoryComboBox second(&history, nullptr, false, nullptr);
    // Older Qt has two activated signals, by index and by text, so the overload has to be named.
    QSignalSpy activated(&second, qOverload<int>(&QComboBox::activated));
    FindComboBox follower(&history, nullptr, nullptr, false, nullptr);
    QSignalSpy followed(&follower, &FindComboBox::textChanged);
    // Twelve texts, t0 to t11, against a limit of ten: t0 and t1 fall off the end.
    for (int i = 0; i < 12; ++i) {
        first->setEditText(QString("t%1").arg(i));
        first->appendHistory();
    }
    // The store holds the list as one string, joined with semicolons, newest first.
    EXPECT_EQ(store.values.value("Test/History"), "t11;t10;t9;t8;t7;t6;t5;t4;t3;t2");
    EXPECT_EQ(second.count(), 10) << "every box of the setting reloads";
    EXPECT_EQ(second.currentText(), "t11");
    ASSERT_FALSE(followed.isEmpty());
    // Only the last signal is checked, because each refill clears the box first and may report an
    // empty text on the way.
    EXPECT_EQ(followed.last().at(0).toString(), "t11") << "a box refilled by another one tells its followers";

    first->setEditText("t5");
    first->appendHistory();
    EXPECT_EQ(second.itemText(0), "t5");
    // t5 stood at 6. Moving it to 0 shifts t11 to t6 down by one, onto 1 to 6, and t4 stays at 7.
    // Had the old t5 remained, it would be at 7 itself.
    EXPECT_EQ(second.itemText(7), "t4") << "the older equal entry is gone";
    first->setEditText("");
    first->appendHistory();
    EXPECT_EQ(second.itemText(0), "t5") << "an empty text is no entry";
    // Qt emits activated for user interaction only, so a slot connected to it is not called when
    // another box changes the history.
    EXPECT_EQ(activated.count(), 0) << "refilling is not a user's choice";
}

TEST(EditableCombo, HintFromTheNameBeforeItsSuffix)
{
    // The string table lives as long as the builder, so the lifetime of the builder decides which
    // boxes can find a hint.
    auto builder = std::make_unique<GUIBuilder>(nullptr);
    GUIStringTable &strings = builder->strings();
    strings.insert("find-window-find-combo.description", "Text to find");
    strings.insert("plain.description", "Plain hint");
    // The part from the colon on is cut off for the lookup, which then asks for
    // "find-window-find-combo.description".
    CorvelComboBox flat(true, nullptr, "find-window-find-combo:flat");
    CorvelComboBox whole(true, nullptr, "plain");
    CorvelComboBox unnamed(true, nullptr, nullptr);
    CorvelComboBox missing(true, nullptr, "no-text");
    CorvelComboBox fixed(false, nullptr, "plain");
    // The boxes built so far keep their hints, as these were read during construction; the box
    // built after this line finds no table.
    builder.reset();
    CorvelComboBox early(true, nullptr, "plain");

    EXPECT_EQ(flat.objectName(), "find-window-find-combo:flat") << "the suffix stays in the object name";
    EXPECT_EQ(flat.hintText(), "Text to find");
    EXPECT_EQ(whole.hintText(), "Plain hint");
    EXPECT_TRUE(unnamed.objectName().isEmpty());
    EXPECT_TRUE(unnamed.hintText().isEmpty());
    EXPECT_TRUE(missing.hintText().isEmpty());
    // Built with false as its first argument, so there is no line edit to carry a hint, although
    // its name has a description.
    EXPECT_EQ(fixed.corvelLineEdit(), nullptr);
    EXPECT_TRUE(fixed.hintText().isEmpty()) << "a box without editor has no hint";
    EXPECT_TRUE(early.hintText().isEmpty()) << "no string table yet";
    EXPECT_EQ(flat.sizeAdjustPolicy(), QComboBox::AdjustToContents);
    EXPECT_FALSE(flat.stateFlag());
}

TEST_F(History, EmptyEntriesWhenAllowed)
{
    // A single string is split at the semicolons when read as a list: a, an empty entry and b.
    history.setValue(QString("a;;b"));
    PropertyHistoryComboBox keeps(&history, nullptr, true, nullptr);
    PropertyHistoryComboBox drops(&history, nullptr, false, nullptr);
    EXPECT_EQ(keeps.count(), 3);
    EXPECT_EQ(drops.count(), 2);
    keeps.setEditText("");
    keeps.appendHistory();
    // Traced: a, empty, b loses its empty entry, giving a, b; the empty text then goes in front,
    // which is stored as a leading semicolon.
    EXPECT_EQ(store.values.value("Test/History"), ";a;b") << "the older empty entry moves to the front";
}

TEST_F(History, TheSizeHintIsOneFixedWidthWhateverTheEntries)
{
    // An entry of 200 wide letters would stretch a box that adjusts to its contents far beyond 150
    // pixels.
    history.setValue(QStringList{QString(200, QLatin1Char('w')), QStringLiteral("x")});
    PropertyHistoryComboBox box(&history, nullptr, false, nullptr);
    CorvelComboBox plain(true, nullptr, nullptr);
    plain.addItems(history.stringListValue());
    // Only the width is fixed. The height is still the base class's, so it is compared with a
    // plain box holding the same entries.
    EXPECT_EQ(box.sizeHint(), QSize(150, plain.sizeHint().height()));
}

TEST_F(FindBoxes, ArrowButtonFollowsTheRegexpSettingInEveryBox)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *find = new FindStringComboBox(&window, "find-window-find-combo:flat");
    auto *replace = new ReplaceStringComboBox(&window, "replace-combo");
    layout->addWidget(find);
    layout->addWidget(replace);
    showAndWait(window, QSize(300, 80));
    EXPECT_FALSE(find->arrowButton()->isVisible());
    // Written to the setting after both boxes are on screen, so the buttons can appear only
    // through its change signal.
    value("Text Editor/Find/Use RegExp")->setValue(true);
    EXPECT_TRUE(find->arrowButton()->isVisible());
    EXPECT_TRUE(replace->arrowButton()->isVisible());
    // Only the find box has the ":flat" suffix in its name, and only its button is drawn flat.
    EXPECT_TRUE(find->arrowButton()->autoRaise());
    EXPECT_FALSE(replace->arrowButton()->autoRaise());
    EXPECT_EQ(find->arrowButton()->width(), 18);
    EXPECT_EQ(find->historyComboBox()->hintText(), "Find");
    EXPECT_EQ(replace->historyComboBox()->hintText(), "Replace");
    EXPECT_EQ(find->shortcuts().size(), 25);
    EXPECT_EQ(replace->shortcuts().size(), 10);
    // The replacement list ends with the reference to the ninth captured group.
    EXPECT_EQ(replace->shortcuts().last().text, "\\9");
    saveWindowScreenshot(&window);

    FindComboBox flatElsewhere(nullptr, nullptr, nullptr, false, "flat-box");
    // The word "flat" in a name is not enough for a flat button.
    EXPECT_FALSE(flatElsewhere.arrowButton()->autoRaise());

    replace->historyComboBox()->setEditText("");
    replace->appendHistory();
    // Replacing with nothing is a real choice, so the history holds one empty entry, which is not
    // the same as an empty list.
    EXPECT_EQ(value("Text Editor/Replace/History")->stringListValue(true), QStringList{""});
    find->historyComboBox()->setEditText("");
    find->appendHistory();
    // Searching for nothing is no entry, so the same steps on the find box leave its setting
    // unwritten.
    EXPECT_TRUE(value("Text Editor/Find/History")->value().isEmpty());
}

TEST_F(FindBoxes, ShortcutsInsertAtTheCursorAndPlaceIt)
{
    value("Text Editor/Find/Use RegExp")->setValue(true);
    FindStringComboBox box(nullptr, "find");
    showAndWait(box, QSize(300, 30));
    QLineEdit *edit = box.historyComboBox()->lineEdit();
    QSignalSpy changed(&box, &FindComboBox::textChanged);

    chooseShortcut(box, "Character in Range");
    EXPECT_EQ(edit->text(), "[]");
    // Between the two brackets, where the user types the range.
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_FALSE(changed.isEmpty());

    edit->setText("a");
    chooseShortcut(box, "At Least n Matches");
    EXPECT_EQ(edit->text(), "a{,}");
    // The text is a, brace, comma, brace. Position 2 is before the comma, where the lower bound
    // goes; position 3, expected below, is after it, where the upper bound goes.
    EXPECT_EQ(edit->cursorPosition(), 2);
    edit->setText("a");
    chooseShortcut(box, "At Most n Matches");
    EXPECT_EQ(edit->cursorPosition(), 3);

    edit->setText("xyz");
    // Selects the y alone.
    edit->setSelection(1, 1);
    chooseShortcut(box, "Capture Text");
    EXPECT_EQ(edit->text(), "x()z") << "the selection is replaced";
    // The parentheses take the place of y, and the cursor lands between them: x and the opening
    // one are the two characters before it.
    EXPECT_EQ(edit->cursorPosition(), 2);
}

TEST_F(FindBoxes, MenuIdsCountSeparatorsAndAnEmptyListOpensAnEmptyMenu)
{
    FindComboBox box(nullptr, value("Text Editor/Find/Use RegExp"), nullptr, false, nullptr);
    // The box is never shown or clicked here, so the list has to be built by hand before its ids
    // can be used.
    box.buildRegexpMenu();
    // An empty label marks a separator. It takes up an id like any entry, so the entry after it is
    // 8 and not 7.
    EXPECT_TRUE(box.shortcuts()[7].label.isEmpty());
    box.shortcutSelected(8);
    EXPECT_EQ(box.historyComboBox()->lineEdit()->text(), "[]") << "an id is a position in the list";

    FindComboBox bare(nullptr, nullptr, nullptr, false, nullptr);
    showAndWait(bare, QSize(200, 30));
    // The call returns while the menu is still open, which lets the test look at the active popup.
    bare.buttonClicked();
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().isEmpty());
    menu->close();
}

// The user opens the menu with the arrow and picks an entry with the keys: the entry's text is
// inserted, and the menu does not outlive its use.
TEST_F(FindBoxes, AnEntryChosenFromTheArrowsMenuIsInsertedAndTheMenuGoes)
{
    value("Text Editor/Find/Use RegExp")->setValue(true);
    FindStringComboBox box(nullptr, "find");
    showAndWait(box, QSize(240, 30));
    // Becomes null by itself when the menu is deleted, so it can be checked afterwards without
    // touching freed memory.
    QPointer<QMenu> menu;
    // Queued before the click, so the keys are sent from whichever event loop runs once the menu
    // is open, even if the click has not returned by then.
    QTimer::singleShot(0, [&] {
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // The first Down highlights the first entry, the second Down the second one, and Return
        // triggers it.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(box.arrowButton(), Qt::LeftButton);
    QTRY_VERIFY(!box.historyComboBox()->lineEdit()->text().isEmpty());
    EXPECT_EQ(box.historyComboBox()->lineEdit()->text(), "\\d") << "the second entry";
    // Deferred deletes are not sure to run in the wait above, so they are delivered here before
    // the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.isNull()) << "the menu is deleted once it is hidden";
    EXPECT_TRUE(box.findChildren<QMenu *>().isEmpty());
}

TEST_F(FindBoxes, SetTextPicksTheEqualHistoryEntryElseEditsAndSelectAllTakesTheWholeText)
{
    value("Text Editor/Find/History")->setValue(QStringList{"Alpha", "beta"});
    FindStringComboBox box(nullptr, "find");
    PropertyHistoryComboBox *combo = box.historyComboBox();
    ASSERT_EQ(combo->count(), 2);
    struct Case {
        const char *text;
        int index; // the current entry afterwards
    } const cases[] = {{"beta", 1}, {"alpha", 1}, {"Alpha", 0}};
    // The cases share one box, so each starts from the index the one before left. "alpha" equals
    // no entry in letter case: it becomes edit text only, and the index stays at 1 from "beta".
    for (const Case &c : cases) {
        box.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(combo->currentText(), c.text);
        EXPECT_EQ(combo->currentIndex(), c.index) << c.text;
    }
    EXPECT_EQ(combo->count(), 2) << "no entry is added";
    // The last case left "Alpha" in the field, so that is the whole text.
    box.selectAll();
    EXPECT_EQ(combo->lineEdit()->selectedText(), "Alpha");
}

TEST(ComboBoxText, AFixedBoxTakesTheEqualEntryElseRenamesTheCurrentOne)
{
    QComboBox box;
    box.addItems({"Never", "Always"});
    struct Case {
        const char *text;
        int index;        // the current entry afterwards
        const char *item; // the text of entry 1 afterwards
    } const cases[] = {{"Always", 1, "Always"}, {"Never", 0, "Always"}, {"always", 0, "Always"}, {"Always", 1, "Always"},
                       {"Sometimes", 1, "Sometimes"}};
    // The order matters, as the cases share one box. "Never" makes entry 0 current, so the
    // unmatched "always" renames entry 0; "Always" then picks entry 1, which "Sometimes" renames
    // in turn. A match changes the index and no text; a miss changes the text and no index.
    for (const Case &c : cases) {
        ComboBoxText::choose(&box, QString::fromLatin1(c.text));
        EXPECT_EQ(box.currentIndex(), c.index) << c.text;
        EXPECT_EQ(box.itemText(1), c.item) << c.text;
    }
    EXPECT_EQ(box.itemText(0), "always") << "no match renames the current entry, case and all";
    EXPECT_EQ(box.count(), 2);
}

TEST(CorvelComboBoxPopup, TheFirstPopupFitsTheWidestItemItsIconAndAScrollBarAndEnterLeavesNoSelection)
{
    CorvelComboBox box(nullptr, "sized-combo", true);
    // Much narrower than the widest item, so a popup that only followed the box would be too
    // small.
    box.resize(60, box.sizeHint().height());
    const QString widest = QStringLiteral("An item text much wider than the box itself");
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    // Two more than fit without scrolling, so that the list needs its scroll bar.
    for (int i = 0; i < box.maxVisibleItems() + 2; ++i)
        box.addItem(QString::number(i));
    box.addItem(QIcon(icon), widest);
    box.show();
    box.showPopup();
    const int text = QFontMetrics(box.view()->font()).horizontalAdvance(widest);
    // The widest item also carries the icon, so both widths add up. With a text of 250, a scroll
    // bar of 16 and an icon of 16 pixels, the popup is at least 250 + 16 + 16 + 14 = 296 wide.
    const int expected = text + box.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + box.iconSize().width() + 6 + 8;
    EXPECT_EQ(box.view()->minimumWidth(), expected);
    box.hidePopup();
    // Twice as wide as the measured item: a second measurement would show as a larger minimum.
    box.addItem(widest + widest);
    box.showPopup();
    EXPECT_EQ(box.view()->minimumWidth(), expected) << "measured on the first popup only";
    box.hidePopup();

    box.lineEdit()->setText(QStringLiteral("typed"));
    // Selected in full first, so that the missing selection afterwards is the work of the Return
    // key.
    box.lineEdit()->selectAll();
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(box.lineEdit()->hasSelectedText());
}

TEST(SelectComboBoxText, FirstExactItemOrTheTypedTextWhenUnlisted)
{
    QComboBox scope;
    scope.addItems({"Current Document", "Entire Solution", "Entire Solution"});
    // Starts on the second of the two equal items, so that picking the first one shows as a change
    // of index.
    scope.setCurrentIndex(2);
    selectComboBoxText(&scope, "", false);
    EXPECT_EQ(scope.currentIndex(), 2) << "an empty text changes nothing";
    selectComboBoxText(&scope, "Entire Solution", false);
    EXPECT_EQ(scope.currentIndex(), 1) << "the lower of two equal items";
    selectComboBoxText(&scope, "entire solution", false);
    EXPECT_EQ(scope.currentIndex(), 1) << "letter case counts";

    QComboBox pattern;
    pattern.setEditable(true);
    pattern.addItems({"*.c;*.h", "*.s"});
    pattern.setCurrentIndex(1);
    // The edit text now differs from the current item, which lets the next check tell an untouched
    // field from a reset one.
    pattern.setEditText("typed");
    selectComboBoxText(&pattern, "", true);
    EXPECT_EQ(pattern.currentText(), "typed") << "the edit text is not cleared";
    selectComboBoxText(&pattern, "*.C;*.H", true);
    // Setting the edit text does not move the index: item 1 stays current while the field shows a
    // text that is in no item.
    EXPECT_EQ(pattern.currentIndex(), 1);
    EXPECT_EQ(pattern.lineEdit()->text(), "*.C;*.H");
    selectComboBoxText(&pattern, "*.c;*.h", true);
    EXPECT_EQ(pattern.currentIndex(), 0);
}
