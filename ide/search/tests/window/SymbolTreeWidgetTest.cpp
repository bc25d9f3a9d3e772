// The symbol tree over clangd: document symbols ranked (prefix matches first, a class shown with
// its matching members only), grouped by kind, workspace symbols filtered by the further words,
// the current row kept across refreshes, and the scope setting refreshing at once.
#include "NavigationWindowFixture.h"

#include <base/json/JSONValue.h>
#include <search/SourceNavigatorWindow.h>
#include <search/SymbolTreeItem.h>
#include <search/SymbolTreeWidget.h>

#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>

#include <WindowScreenshot.h>

namespace {

class SymbolTreeTest : public NavigationWindowTest
{
protected:
    void SetUp() override
    {
        NavigationWindowTest::SetUp();
        setSetting("Windows/Source Navigator/Scope", "Document");
        setSetting("Windows/Source Navigator/Group Symbols", "No");
        navigator = new SourceNavigatorWindow("Source &Navigator", QIcon(), "SourceNavigatorWindow", window.get(),
                                              "$ide_source_navigator");
        tree = navigator->symbolTree();
        showWindow();
        navigator->resize(320, 300);
        navigator->show();
    }
    void TearDown() override
    {
        setSetting("Windows/Source Navigator/Scope", "Workspace");
        setSetting("Windows/Source Navigator/Group Symbols", "Yes");
        NavigationWindowTest::TearDown();
    }

    // Types the text and waits for the answer; the rows in pre-order, children indented.
    QStringList search(const QString &text)
    {
        QSignalSpy refreshed(tree, &SymbolTreeWidget::refreshed);
        navigator->navigatorSearchBox()->lineEdit()->setText(text);
        EXPECT_TRUE(refreshed.wait(60000)) << text.toStdString();
        return rows();
    }
    // A caption row's text, a symbol row's name (a document symbol's row widget draws it).
    static QString key(QTreeWidgetItem *item) { return static_cast<SymbolTreeItem *>(item)->name(); }
    QStringList rows() const
    {
        QStringList names;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            names << QString((*it)->parent() ? "  " : "") + key(*it);
        return names;
    }

    SourceNavigatorWindow *navigator = nullptr;
    SymbolTreeWidget *tree = nullptr;
};

TEST_F(SymbolTreeTest, DocumentAndWorkspaceSymbolsFromClangd)
{
    qRegisterMetaType<uint32_t>("uint32_t");
    LanguageServer::Server *server = startClangd();
    ASSERT_NE(server, nullptr);
    CodeEdit *edit = open("symbols.c", "int targetGet(void) { return 1; }\nint getValue(void) { return 0; }\n"
                                       "struct Foo { int getA; int other; };\n");
    ASSERT_NE(edit, nullptr);
    serve(edit, server);
    window->focusEdit(edit);

    EXPECT_EQ(search("get"), (QStringList{"getValue", "Foo", "  getA", "targetGet"}))
        << "prefix matches first; the struct shows its matching member only";
    EXPECT_EQ(navigator->navigatorSearchBox()->lineEdit()->badgeText(), "4 symbols");
    // A document symbol's row shows its name and its detail; a struct with a match is open.
    auto *getValue = dynamic_cast<SymbolTreeSymbolItem *>(tree->topLevelItem(0));
    ASSERT_NE(getValue, nullptr);
    EXPECT_EQ(getValue->detail, "int (void)");
    ASSERT_NE(tree->itemWidget(getValue, 0), nullptr);
    EXPECT_TRUE(tree->topLevelItem(1)->isExpanded());
    tree->setCurrentItem(getValue);
    QApplication::processEvents();
    const QImage row = tree->itemWidget(getValue, 0)->grab().toImage();
    EXPECT_EQ(QColor(row.pixel(row.width() - 2, 1)), tree->palette().color(QPalette::Highlight))
        << "a selected row is drawn on the highlight";
    saveWindowScreenshot(navigator);

    // The same row is current again after a refresh; grouping puts the symbols under their kinds.
    QSignalSpy refreshed(tree, &SymbolTreeWidget::refreshed);
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    navigator->refreshAction()->activate();
    ASSERT_TRUE(refreshed.wait(60000));
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(key(tree->currentItem()), "getA");
    EXPECT_TRUE(tree->currentItem()->text(0).isEmpty()) << "a document symbol's row widget draws its name";
    setSetting("Windows/Source Navigator/Group Symbols", "Yes");
    ASSERT_TRUE(refreshed.wait(60000)) << "a changed setting refreshes at once";
    EXPECT_EQ(rows(), (QStringList{"Functions", "  getValue", "  targetGet", "Structs", "  Foo", "  getA"}));
    EXPECT_EQ(tree->currentItem(), nullptr) << "under a caption the row's key is another";

    // In the workspace the server matches the first word, the tree every further one.
    setSetting("Windows/Source Navigator/Group Symbols", "No");
    setSetting("Windows/Source Navigator/Scope", "Workspace");
    ASSERT_TRUE(refreshed.wait(60000));
    EXPECT_TRUE(search("geta").contains("Foo::getA")) << "a member is shown with its container";
    EXPECT_EQ(search("get value"), QStringList{"getValue"});

    // Going to a symbol moves the editor to it.
    tree->setCurrentItem(tree->topLevelItem(0));
    navigator->goToDefinitionAction()->activate();
    EXPECT_EQ(edit->caretPosition().line, 1);

    navigator->navigatorSearchBox()->lineEdit()->clear();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(tree->pendingRequestId(), -1);
}

} // namespace

namespace {

TEST_F(SymbolTreeTest, TheContextMenuOffersTheSymbolCommandsOnSymbolRowsOnly)
{
    auto *caption = new SymbolTreeItem(tree, QStringList{"Functions"});
    auto *symbol = new SymbolTreeSymbolItem(caption, "main");
    tree->expandAll();
    const struct {
        QTreeWidgetItem *row;
        QStringList entries;
    } cases[] = {
        {symbol, {"&Go To Definition", "Go To &Declaration", "&Find References", "", "&Refresh"}},
        {caption, {"&Refresh"}},
        {nullptr, {"&Refresh"}},
    };
    for (const auto &c : cases) {
        QStringList shown;
        closeWhenShown([&](QWidget *menu) {
            for (QAction *action : menu->actions())
                shown << action->text();
        });
        const QPoint at = c.row ? tree->visualItemRect(c.row).center() : QPoint(5, tree->viewport()->height() - 5);
        tree->customContextMenuRequested(at);
        EXPECT_EQ(shown, c.entries) << (c.row ? c.row->text(0).toStdString() : "empty space");
    }
}

} // namespace

namespace {

// A workspace symbol names its container; the tip tells the row's file and its one-based column and line.
TEST_F(SymbolTreeTest, AWorkspaceRowNamesItsContainerAndItsTipTellsFileColumnAndLine)
{
    const JSON::Value symbol(QStringLiteral(
        R"({"name":"f","kind":12,"containerName":"Ns","location":{"uri":"file:///src/a.c",)"
        R"("range":{"start":{"line":4,"character":2},"end":{"line":4,"character":3}}}})"));
    auto *row = new SymbolTreeSymbolItem(tree, QString());
    row->readSymbol(12, symbol.toObject(), 1);
    EXPECT_EQ(row->text(0), "Ns::f");
    EXPECT_EQ(row->uri(), "file:///src/a.c");
    EXPECT_EQ(tree->itemWidget(row, 0), nullptr) << "a workspace row draws its own text";
    EXPECT_EQ(row->data(0, Qt::ToolTipRole).toString(),
              "<center><p>/src/a.c</p><p><b>Column:</b> 3&nbsp;&nbsp;<b>Line:</b> 5</p></center>");
    EXPECT_FALSE(row->data(1, Qt::ToolTipRole).isValid());
}

} // namespace

namespace {

// At most 100 symbols are shown, the deepest first, so a struct whose members use up the budget
// keeps one mark for itself; a blank at the end asks nothing again; only the pending answer counts,
// and grouped it puts the kinds without a caption of their own under "Other".
TEST_F(SymbolTreeTest, AHundredSymbolsAtMostATrailingBlankAsksNothingAndOnlyThePendingAnswerCounts)
{
    qRegisterMetaType<uint32_t>("uint32_t");
    EXPECT_EQ(tree->emptyMessage(), "No search filter specified");
    LanguageServer::Server *server = startClangd();
    ASSERT_NE(server, nullptr);
    QByteArray text = "struct Foo {\n";
    for (int i = 0; i < 99; ++i)
        text += "  int get" + QByteArray::number(i) + ";\n";
    text += "};\n";
    for (int i = 99; i < 130; ++i)
        text += "int get" + QByteArray::number(i) + "(void) { return 0; }\n";
    CodeEdit *edit = open("many.c", text);
    ASSERT_NE(edit, nullptr);
    serve(edit, server);
    window->focusEdit(edit);

    QSignalSpy refreshed(tree, &SymbolTreeWidget::refreshed);
    const auto report = [&] { return QStringList{refreshed.last().at(0).toString(), refreshed.last().at(1).toString()}; };
    const QStringList shown = search("get");
    ASSERT_EQ(refreshed.count(), 1);
    EXPECT_EQ(report(), (QStringList{"100", "100"})) << "of 130 matching names";
    ASSERT_EQ(tree->topLevelItemCount(), 1) << "the functions after the struct find the budget spent";
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 99);
    EXPECT_EQ(tree->emptyMessage(), "");

    const int pending = tree->pendingRequestId();
    ASSERT_NE(pending, -1);
    navigator->navigatorSearchBox()->lineEdit()->setText("get ");
    EXPECT_EQ(tree->pendingRequestId(), pending) << "the same query and words: no second request";
    EXPECT_EQ(rows(), shown);

    const JSON::Value none(QStringLiteral("[]"));
    tree->resultReceived(QStringLiteral("textDocument/documentSymbol"), none, pending - 1);
    EXPECT_EQ(refreshed.count(), 1) << "an answer to an older request is ignored";
    EXPECT_EQ(rows(), shown);
    const JSON::Value notAList(QStringLiteral("{}"));
    tree->resultReceived(QStringLiteral("textDocument/documentSymbol"), notAList, pending);
    ASSERT_EQ(refreshed.count(), 2);
    EXPECT_EQ(report(), (QStringList{"0", "0"})) << "an answer that is no list shows nothing";
    EXPECT_EQ(tree->topLevelItemCount(), 0);

    // Grouped, the functions of two places share their caption and a module stands under "Other".
    tree->groupByKind = true;
    const JSON::Value grouped(QStringLiteral(R"([{"name":"getA","kind":12},{"name":"getM","kind":2},)"
                                             R"({"name":"getB","kind":12}])"));
    tree->resultReceived(QStringLiteral("textDocument/documentSymbol"), grouped, pending);
    EXPECT_EQ(rows(), (QStringList{"Functions", "  getA", "  getB", "Other", "  getM"}));
    ASSERT_EQ(refreshed.count(), 3);
    EXPECT_EQ(report(), (QStringList{"3", "5"}));
    tree->groupByKind = false;

    navigator->navigatorSearchBox()->lineEdit()->clear();
    ASSERT_EQ(refreshed.count(), 4);
    EXPECT_EQ(report(), (QStringList{"0", "0"}));
    EXPECT_EQ(tree->emptyMessage(), "No search filter specified");
}

} // namespace
