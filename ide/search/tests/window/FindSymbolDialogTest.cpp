// The find-symbol pop-up: keys typed in its search box move through the symbol tree's shown rows,
// the symbol the text names best becomes current, every opening starts empty, and the main window
// opens it over the top right of the current window.
#include <mainwindow/tests/window/MainWindowFixture.h>
#include <search/FindSymbolDialog.h>
#include <search/SymbolTreeItem.h>
#include <search/SymbolTreeWidget.h>

#include <editor/widget/CodeEdit.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <QSignalSpy>
#include <WindowScreenshot.h>

namespace {

// The members depend on their order: the dialog needs the window as its parent, and the tree and
// field are taken from the dialog. The window deletes the dialog, so nothing here is freed by
// hand.
struct FindSymbol : ::testing::Test {
    QWidget window;
    FindSymbolDialog *dialog = new FindSymbolDialog(&window);
    SymbolTreeWidget *tree = dialog->symbolTree();
    CorvelLineEdit *field = dialog->searchBox()->lineEdit();

    void SetUp() override
    {
        window.resize(400, 300);
        dialog->resize(300, 200);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        field->setFocus();
    }
    // Flat symbol rows, then the tree reports them as it does for a server's answer.
    void fill(const QStringList &names)
    {
        for (const QString &name : names)
            new SymbolTreeSymbolItem(tree, name);
        report();
    }
    // Stands in for the end of a query by emitting the tree's own signal. The iterator also visits
    // nested rows. Symbol rows count in both numbers, headers only in the items: two headers with
    // three symbols give 3 and 5.
    void report()
    {
        uint32_t symbols = 0, items = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it, ++items)
            symbols += dynamic_cast<SymbolTreeSymbolItem *>(*it) != nullptr;
        emit tree->refreshed(symbols, items);
    }
    // An empty string means that no row is current, so a table can compare names without a null
    // check.
    QString current() const { return tree->currentItem() ? tree->currentItem()->text(0) : QString(); }
};

} // namespace

// The steps form one chain: each starts from the row the step before it left current, so inserting
// or moving one changes what the later ones expect.
TEST_F(FindSymbol, KeysInTheSearchBoxMoveOverTheShownRows)
{
    QStringList names;
    // Pads to two digits, "s00" to "s29", so a row's name is also its index.
    for (int i = 0; i < 30; ++i)
        names.append(QString("s%1").arg(i, 2, 10, QChar('0')));
    fill(names);
    // Hides "s02" to show that moves count shown rows only. Page Down from "s00" passes 20 shown
    // rows and lands on "s21", not "s20".
    tree->topLevelItem(2)->setHidden(true);
    tree->setCurrentItem(tree->topLevelItem(24));
    const struct {
        Qt::Key key;
        const char *current;
    } steps[] = {
        {Qt::Key_PageDown, "s29"},  // 5 rows below: stops at the last
        {Qt::Key_Down, "s29"},
        {Qt::Key_Home, "s00"},
        {Qt::Key_Down, "s01"},
        {Qt::Key_Down, "s03"},  // over the hidden row
        {Qt::Key_Up, "s01"},
        {Qt::Key_PageUp, "s00"},
        {Qt::Key_PageDown, "s21"},  // 20 shown rows
        {Qt::Key_End, "s29"},
        {Qt::Key_X, "s29"},  // typing reaches the search box
    };
    for (const auto &s : steps) {
        // Home and End typed in the field move its text cursor; the dialog gets them otherwise.
        const bool fieldKeeps = s.key == Qt::Key_Home || s.key == Qt::Key_End;
        // The two branches have unrelated pointer types, so one is cast to the common base to make
        // the conditional expression valid.
        QTest::keyClick(fieldKeeps ? static_cast<QWidget *>(dialog) : field, s.key);
        EXPECT_EQ(current(), s.current) << s.key;
    }
    // Only the X key left a character. The arrow and page keys sent to the field moved the tree's
    // row and did not change the text.
    EXPECT_EQ(field->text(), "x");
    saveWindowScreenshot(dialog);

    tree->setCurrentItem(nullptr);
    QTest::keyClick(dialog, Qt::Key_Home);
    EXPECT_EQ(tree->currentItem(), nullptr) << "without a current row nothing moves";
}

// Choosing with Return and leaving with Escape both end in hiding the dialog, and hiding is what
// empties it. The next opening therefore finds no old text or rows.
TEST_F(FindSymbol, ReturnGoesToTheSymbolAndHidingEmptiesTextAndTree)
{
    QSignalSpy activated(tree, &SymbolTreeWidget::symbolActivated);
    dialog->setSearchText("main");
    EXPECT_EQ(tree->currentQuery(), "main") << "the text starts the query";
    // Filling also reports the rows, which makes "main" current. Return needs that current row to
    // have a symbol to activate.
    fill({"main", "mainloop"});
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_FALSE(dialog->isVisible()) << "choosing a symbol hides the dialog";
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(tree->topLevelItemCount(), 0);

    dialog->show();
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    // Text is entered again so that the check after Escape has something to see cleared.
    dialog->setSearchText("x");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(field->text().isEmpty());
}

// A prefix beats an earlier row that merely contains the word: "init_clock" wins over
// "board_init", and over "initialise" because it comes first. For "uart tx" only "uart" is
// compared, so "uart_tx" wins as a prefix over "tx_uart".
TEST_F(FindSymbol, TheBestNamedSymbolBecomesCurrentAndTheBadgeCountsSymbols)
{
    const struct {
        const char *text;
        QStringList names;
        const char *current;
    } cases[] = {
        {"init", {"board_init", "init_clock", "initialise"}, "init_clock"},  // a prefix wins
        {"clk", {"main", "set_clk", "get_clk"}, "set_clk"},                  // else the first containing
        {"zz", {"main", "loop"}, "main"},                                    // else the first symbol
        {"uart tx", {"tx_uart", "uart_tx"}, "uart_tx"},                      // the first word only
    };
    for (const auto &c : cases) {
        dialog->setSearchText(c.text);
        // Removes the last round's rows and with them the current one. The dialog leaves an
        // existing current row alone, so a leftover would hide the choice being tested.
        tree->clear();
        fill(c.names);
        EXPECT_EQ(current(), c.current) << c.text;
        // The badge counts the symbols in the tree, not those that fit the text: "zz" fits neither
        // name and still shows "2 symbols".
        EXPECT_EQ(field->badgeText(), QString("%1 symbols").arg(c.names.size())) << c.text;
    }

    tree->clear();
    auto *group = new SymbolTreeItem(tree, QStringList{"Functions"});
    new SymbolTreeSymbolItem(group, "main");
    new SymbolTreeSymbolItem(group, "loop");
    auto *other = new SymbolTreeItem(tree, QStringList{"Variables"});
    new SymbolTreeSymbolItem(other, "count");
    tree->expandAll();
    // Makes a header current before the report. Even a row that is no symbol must not be replaced
    // by a better match.
    tree->setCurrentItem(other);
    report();
    EXPECT_EQ(current(), "Variables") << "a current row stays";
    EXPECT_EQ(field->badgeText(), "3 symbols");
    // Each row takes the line spacing plus 2 pixels, so a spacing of 16 would give (16 + 2) * 5 =
    // 90.
    EXPECT_EQ(tree->height(), (tree->fontMetrics().lineSpacing() + 2) * 5) << "5 rows, headers included";
    EXPECT_TRUE(tree->isVisible());

    // The search text is still "uart tx" from the last case, and an empty answer to it reads "No
    // match". Once the text is empty too, the badge goes and the tree is hidden.
    tree->clear();
    report();
    EXPECT_EQ(field->badgeText(), "No match");
    dialog->setSearchText(QString());
    EXPECT_TRUE(field->badgeText().isEmpty());
    EXPECT_FALSE(tree->isVisible());
    EXPECT_EQ(dialog->height(), dialog->searchBox()->sizeHint().height()) << "only the search box";
}

// Covers the whole life of the pop-up: not created while no window is current, created on first
// use, then hidden and reused.
TEST_F(MainWindowTest, TheSymbolSearchOpensOverTheTopRightOfTheCurrentWindow)
{
    window->findSymbolClicked();
    EXPECT_EQ(window->findSymbolDialog, nullptr) << "without a window nothing happens";

    showWindow();
    QTemporaryDir dir;
    auto *edit = dynamic_cast<CodeEdit *>(window->openFile(Path(writeTestFile(dir, "main.c", "int main(void) {}\n"))));
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(window->currentWindow(true), static_cast<QWidget *>(edit));
    window->findSymbolClicked();
    FindSymbolDialog *dialog = window->findSymbolDialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // Sixty average characters, but never wider than the editor: at 7.5 pixels each that is 450,
    // or 400 in an editor 400 wide.
    const int width = qMin(edit->width(), int(QFontMetricsF(dialog->font()).averageCharWidth() * 60));
    EXPECT_EQ(dialog->width(), width);
    EXPECT_EQ(dialog->minimumWidth(), width) << "the width is fixed";
    EXPECT_EQ(dialog->maximumWidth(), width);
    // Pixels count from 0, so the last column is the width minus 1. The point is mapped to the
    // screen because a top-level window's position is given there. With that column at 899 and a
    // width of 450 the dialog starts at 449.
    const QPoint corner = edit->mapToGlobal(QPoint(edit->width() - 1, 0));
    EXPECT_EQ(dialog->pos(), QPoint(corner.x() - width, corner.y()));
    saveWindowScreenshot(window.get());
    dialog->hide();
    window->findSymbolClicked();
    EXPECT_EQ(window->findSymbolDialog, dialog) << "kept for the next search";
}
