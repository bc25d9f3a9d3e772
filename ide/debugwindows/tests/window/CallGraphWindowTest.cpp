// The stack-usage call graph built from a scripted symbol reader: shared subtrees linked and
// copied on opening, cycles, unknown frame sizes, the depth limit and roots without a size; the
// window's strip and the deepest call path.
#include <debugwindows/CallGraphListViewItem.h>
#include <debugwindows/CallGraphSource.h>
#include <debugwindows/CallGraphWindow.h>

#include <gui/actions/CorvelAction.h>
#include <gui/groups/ShellHost.h>
#include <gui/lists/CorvelTreeWidget.h>
#include <settings/ObjectFileInformation.h>

#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Functions by name with their frame sizes (-1 unknown), and the calls each makes in order.
class ScriptedCallGraph : public CallGraphSource
{
public:
    // The address argument reads the count before the push, so functions get 0x1000, 0x1010,
    // 0x1020 and so on, all distinct. Each symbol is its own heap object owned by the graph, so a
    // returned pointer stays valid while the vector grows.
    SymbolInformation *function(const QString &name, int frameSize)
    {
        symbols.push_back(std::make_unique<SymbolInformation>(4101, name, 0x1000 + 0x10 * symbols.size(), 16, QString(),
                                                              ".text", QString(), 0, 0, frameSize));
        return symbols.back().get();
    }
    // The order of these calls is the order in which callees() reports them, which decides which
    // of two rows for a function is built first. A test that doesn't care about lines gets 12.
    void call(SymbolInformation *from, SymbolInformation *to, int line = 12) { calls[from].push_back({to, line}); }

    // Resetting the cursor lets one graph be rebuilt more than once. Without roots it answers
    // false, and the window is then expected to show callGraphError() in place of rows.
    bool beginCallGraph(const QStringList &) override
    {
        cursor = 0;
        return !roots.empty();
    }
    // Null after the last root ends the enumeration, so a null must not be put into roots itself.
    SymbolInformation *nextCallGraphRoot() override { return cursor < roots.size() ? roots[cursor++] : nullptr; }
    // The depth-like second argument is ignored: the script never cuts a chain short, so a limit
    // seen in a test is the window's own. A function without scripted calls yields an empty list.
    // Calls of one function share one call address and differ by line only.
    std::vector<CallGraphCall> callees(SymbolInformation *function, int) override
    {
        std::vector<CallGraphCall> made;
        for (const auto &[callee, line] : calls[function])
            made.push_back({callee, line, Path("/src/app.c"), function->address() + 4});
        return made;
    }
    QString callGraphError() override { return QStringLiteral("Not Implemented"); }

    std::vector<std::unique_ptr<SymbolInformation>> symbols;
    std::map<SymbolInformation *, std::vector<std::pair<SymbolInformation *, int>>> calls;
    std::vector<SymbolInformation *> roots;
    size_t cursor = 0;
};

// The cast is unchecked, so every row below `item` must be a call graph row. An index out of range
// gives null, which is why tests assert childCount() before going through the result.
CallGraphListViewItem *child(QTreeWidgetItem *item, int index)
{
    return static_cast<CallGraphListViewItem *>(item->child(index));
}

// Records the texts that exports open in editors.
class ExportedTexts : public ShellHost
{
public:
    // Installs itself for its own lifetime and leaves no host behind, so two of these must not
    // overlap.
    ExportedTexts() { ShellHost::install(this); }
    ~ExportedTexts() override { ShellHost::install(nullptr); }
    void openTextInEditor(const QString &title, const QStringList &lines) override { opened.append({title, lines}); }
    QList<QPair<QString, QStringList>> opened;
};

// The tree sorts by its sort column: rows are found by their text.
CallGraphListViewItem *named(QTreeWidgetItem *item, const QString &name)
{
    // Looks at direct children only and compares the whole text: "g" does not find "g (cycle
    // detected)". `item` is used unchecked, so in a nested call the inner row must exist.
    for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->text(0) == name)
            return child(item, i);
    return nullptr;
}

} // namespace

class CallGraphWindowTest : public testing::Test
{
protected:
    QTreeWidgetItem *root(int index) { return window.tree()->topLevelItem(index); }
    // f calls g and h, h calls g too, and g calls k: the deepest path runs through h.
    void buildSharedSubtree()
    {
        // Sums from the bottom up: k 32, g 16 + 32 = 48, h 4 + 48 = 52, and f 8 + max(48, 52) =
        // 60.
        SymbolInformation *f = graph.function("f", 8), *g = graph.function("g", 16), *h = graph.function("h", 4),
                          *k = graph.function("k", 32);
        // The direct call to g comes before the one to h, so the g under f is the row built in
        // full and the one below h is the link.
        graph.call(f, g);
        graph.call(f, h);
        graph.call(h, g);
        graph.call(g, k);
        graph.roots = {f};
        window.rebuild(&graph);
    }

    // Declared before the window and therefore destroyed after it: the symbols outlive the rows
    // made from them.
    ScriptedCallGraph graph;
    CallGraphWindow window{"Stack &Usage", QIcon(), "CallGraphWindow", nullptr, "$ide_stack_usage_window"};
};

TEST_F(CallGraphWindowTest, SharedSubtreesAreBuiltOnceAndCopiedWhenOpened)
{
    buildSharedSubtree();
    ASSERT_EQ(window.tree()->topLevelItemCount(), 1);
    auto *top = static_cast<CallGraphListViewItem *>(root(0));
    EXPECT_EQ(top->text(0), "f");
    EXPECT_EQ(top->sumFrameSize, 8u + 4 + 16 + 32) << "the deepest path runs through h";
    // Size cells end in a space, which belongs to the expected text.
    EXPECT_EQ(top->text(1), "8 ");
    EXPECT_EQ(top->text(2), "60 ");
    CallGraphListViewItem *firstG = named(top, "g"), *viaH = named(named(top, "h"), "g");
    ASSERT_TRUE(firstG && viaH);
    EXPECT_EQ(firstG->childCount(), 1);
    EXPECT_EQ(firstG->callSiteLine, 12);
    EXPECT_EQ(named(top, "h")->sumFrameSize, 4u + 48) << "h's sum counts g's subtree";
    // The second g stands for the first until it is opened.
    EXPECT_EQ(viaH->linkedItem, firstG);
    EXPECT_EQ(viaH->childCount(), 0);
    // Qt by default draws the opening mark only for rows with children. A linked row has none yet,
    // so it must force the mark or nobody could open it.
    EXPECT_EQ(viaH->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(viaH->text(2), "48 ");
    window.tree()->expandItem(named(top, "h"));
    window.tree()->expandItem(viaH);
    ASSERT_EQ(viaH->childCount(), 1);
    EXPECT_EQ(child(viaH, 0)->text(0), "k");
    EXPECT_EQ(child(viaH, 0)->text(2), "32 ");
    // Once opened, the row holds its own copy of k and no longer refers to the first g.
    EXPECT_EQ(viaH->linkedItem, nullptr);
}

// A cycle in a shared subtree stays marked in its copy: the copy has no calls and adds nothing either.
TEST_F(CallGraphWindowTest, ACopiedRecursiveCallKeepsItsMark)
{
    SymbolInformation *r = graph.function("r", 4), *g = graph.function("g", 16), *k = graph.function("k", 8),
                      *h = graph.function("h", 2);
    // Building r, g, k, g closes the cycle in the first k row. The k below h links to that row. On
    // the path r, h, k the function g has not occurred yet, but the copy is taken from the
    // finished row and keeps the mark instead of working out the cycle again.
    graph.call(r, g);
    graph.call(g, k);
    graph.call(k, g);
    graph.call(r, h);
    graph.call(h, k);
    graph.roots = {r};
    window.rebuild(&graph);
    CallGraphListViewItem *viaH = named(named(root(0), "h"), "k");
    ASSERT_TRUE(viaH && viaH->linkedItem);
    window.tree()->expandItem(named(root(0), "h"));
    window.tree()->expandItem(viaH);
    ASSERT_EQ(viaH->childCount(), 1);
    EXPECT_EQ(child(viaH, 0)->text(0), "g (cycle detected)");
    EXPECT_EQ(child(viaH, 0)->childCount(), 0);
    // Like the row it copies, it has no sizes.
    EXPECT_EQ(child(viaH, 0)->text(1), QString());
    EXPECT_EQ(child(viaH, 0)->text(2), QString());
}

TEST_F(CallGraphWindowTest, HeaderClicksSortRootsByNameCallsByLineAndSizesByNumber)
{
    SymbolInformation *upper = graph.function("B", 512), *lower = graph.function("a", 1024),
                      *caller = graph.function("c", 8), *late = graph.function("alpha", 4),
                      *early = graph.function("zeta", 2);
    // Names and lines are set against each other: alpha comes first by name, zeta by line (12
    // before 30). A sort of calls by name would give the opposite order and fail.
    graph.call(caller, late, 30);
    graph.call(caller, early, 12);
    graph.roots = {upper, lower, caller};
    // The clicks below need a header that has been laid out. Showing comes before the rebuild
    // because the first show builds by itself and would replace the scripted rows.
    window.show();
    window.rebuild(&graph);
    QHeaderView *header = window.tree()->header();
    // Clicks a little inside the section, away from its resize edge, and returns the direction the
    // header ended up with, so no test line has to assume which one a first click gives.
    const auto clickColumn = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
        EXPECT_EQ(header->sortIndicatorSection(), column);
        return header->sortIndicatorOrder() == Qt::AscendingOrder;
    };
    // Reads a descending list backwards, so expectations can always be written in ascending order.
    const auto order = [](QTreeWidgetItem *parent, bool ascending) {
        QStringList names;
        for (int i = 0; i < parent->childCount(); ++i)
            names << parent->child(i)->text(0);
        if (!ascending)
            std::reverse(names.begin(), names.end());
        return names.join(',');
    };
    bool ascending = clickColumn(0);
    // The invisible root has the top-level rows as its children, so the same helper reads both
    // levels.
    QTreeWidgetItem *top = window.tree()->invisibleRootItem();
    EXPECT_EQ(order(top, ascending), "a,B,c") << "names whatever their case";
    // Looked up by text because the click has moved the rows. value(0) gives null when nothing
    // matches.
    QTreeWidgetItem *callerRow = window.tree()->findItems("c", Qt::MatchExactly).value(0);
    ASSERT_NE(callerRow, nullptr);
    EXPECT_EQ(order(callerRow, ascending), "zeta,alpha") << "by call-site line";
    ascending = clickColumn(1);
    // Compared as text, "1,024 " would come before "512 " and "8 ", so this order shows that
    // numbers are compared.
    EXPECT_EQ(order(top, ascending), "c,B,a") << "8 before 512 before 1,024";
    ascending = clickColumn(2);
    // The sum of c is 8 + max(4, 2) = 12, still the smallest.
    EXPECT_EQ(order(top, ascending), "c,B,a") << "sums 12, 512, 1,024";
    // A second click on the same column turns the direction round. If the rows stayed as they
    // were, reading them backwards would give "a,B,c".
    ascending = clickColumn(2);
    EXPECT_EQ(order(top, ascending), "c,B,a") << "either way round";
}

TEST_F(CallGraphWindowTest, ExpandOpensEverythingBelowAndCollapseCopiesNothing)
{
    SymbolInformation *f = graph.function("f", 8), *g = graph.function("g", 16), *h = graph.function("h", 4),
                      *k = graph.function("k", 32), *m = graph.function("m", 2);
    // The call from k to m makes the shared subtree two levels deep, so a copy of only the first
    // level would be noticed.
    graph.call(f, g);
    graph.call(f, h);
    graph.call(h, g);
    graph.call(g, k);
    graph.call(k, m);
    graph.roots = {f};
    // Shown first: the first show builds from the (missing) active project.
    window.show();
    window.rebuild(&graph);
    CallGraphListViewItem *h1 = named(root(0), "h");
    // The g below h is still a link here. Closing goes through the same recursive method as
    // opening, and must not trigger the copy that opening does.
    window.setExpandedRecursively(h1, false);
    EXPECT_EQ(child(h1, 0)->childCount(), 0) << "collapsing copies nothing";
    // expand() and collapse() work on the current row.
    window.tree()->setCurrentItem(h1);
    window.expand();
    CallGraphListViewItem *copiedG = child(h1, 0);
    ASSERT_EQ(copiedG->childCount(), 1);
    ASSERT_EQ(child(copiedG, 0)->childCount(), 1) << "the copy goes all the way down";
    EXPECT_EQ(child(child(copiedG, 0), 0)->text(0), "m");
    EXPECT_TRUE(child(copiedG, 0)->isExpanded());
    // Closing keeps the copied rows, so copiedG can still be asked for its state.
    window.collapse();
    EXPECT_FALSE(h1->isExpanded());
    EXPECT_FALSE(copiedG->isExpanded());
}

TEST_F(CallGraphWindowTest, CyclesUnknownSizesAndRootsWithoutStack)
{
    SymbolInformation *f = graph.function("f", 8), *g = graph.function("g", -1), *k = graph.function("k", 20),
                      *quiet = graph.function("idle", -1);
    // The sum of f is 8 + max(nothing for the cycle, 0 + 20) = 28: an unknown frame counts as
    // zero, but the known sizes below it still count.
    graph.call(f, f);
    graph.call(f, g);
    graph.call(g, k);
    graph.roots = {quiet, f};
    window.rebuild(&graph);
    // The root left out stands first in the script, so leaving it out must not end the
    // enumeration, and f becomes row 0.
    ASSERT_EQ(window.tree()->topLevelItemCount(), 1) << "a root without any known size is left out";
    QTreeWidgetItem *top = root(0);
    CallGraphListViewItem *cycle = named(top, "f (cycle detected)"), *unknown = named(top, "g");
    ASSERT_TRUE(cycle && unknown);
    EXPECT_EQ(cycle->childCount(), 0);
    EXPECT_EQ(cycle->text(2), "");
    EXPECT_EQ(unknown->text(1), "") << "an unknown frame size";
    EXPECT_EQ(unknown->text(2), "20 ");
    EXPECT_EQ(static_cast<CallGraphListViewItem *>(top)->sumFrameSize, 28u);
}

// The recursive function's own row, complete, stands for it elsewhere, not the row that closes its cycle.
TEST_F(CallGraphWindowTest, ALaterCallOfARecursiveFunctionStandsForItsCompleteRow)
{
    SymbolInformation *r = graph.function("r", 4), *g = graph.function("g", 16), *h = graph.function("h", 2),
                      *k = graph.function("k", 8);
    // g comes to 16 + 8 = 24, its call to itself adding nothing, and h to 2 + 24 = 26.
    graph.call(r, g);
    graph.call(g, g);
    graph.call(g, k);
    graph.call(r, h);
    graph.call(h, g);
    graph.roots = {r};
    window.rebuild(&graph);
    CallGraphListViewItem *first = named(root(0), "g"), *later = named(named(root(0), "h"), "g");
    ASSERT_TRUE(first && later);
    EXPECT_EQ(first->sumFrameSize, 24u);
    EXPECT_EQ(later->sumFrameSize, 24u);
    // Linking to the row that closes the cycle would lose k: that row has neither calls nor sizes.
    EXPECT_EQ(later->linkedItem, first);
    EXPECT_EQ(named(root(0), "h")->sumFrameSize, 26u);
}

TEST_F(CallGraphWindowTest, RowSizesAreGroupedAndAnUnknownFrameSizeLeavesItsCellAsItIs)
{
    SymbolInformation *known = graph.function("known", 1234567), *unknown = graph.function("unknown", -1);
    // These rows live on the stack and belong to no tree, so no tree will delete them.
    CallGraphListViewItem knownRow(known, CallGraphListViewItem::Root), unknownRow(unknown, CallGraphListViewItem::Function);
    // The frame size comes from the row's symbol and the sum from the argument. The two are not
    // compared: 999 is accepted below a frame of 1,234,567.
    CallGraphWindow::setRowSizes(&knownRow, 999);
    EXPECT_EQ(knownRow.text(1), "1,234,567 ");
    EXPECT_EQ(knownRow.text(2), "999 ");
    // Text put in beforehand shows that the cell is left alone; an empty cell could not tell that
    // from being cleared.
    unknownRow.setText(1, "earlier");
    CallGraphWindow::setRowSizes(&unknownRow, 1234567);
    EXPECT_EQ(unknownRow.text(1), "earlier");
    EXPECT_EQ(unknownRow.text(2), "1,234,567 ");
    EXPECT_EQ(unknownRow.sumFrameSize, 1234567u);
}

TEST_F(CallGraphWindowTest, DeepChainsStopAtTheDepthLimitAndAnEmptyGraphExplainsItself)
{
    std::vector<SymbolInformation *> chain;
    // f0 to f104 with a frame size of 1 each, so a sum equals the number of levels counted. The
    // 104 calls make one chain longer than the limit.
    for (int i = 0; i < 105; ++i)
        chain.push_back(graph.function(QStringLiteral("f%1").arg(i), 1));
    for (int i = 0; i + 1 < 105; ++i)
        graph.call(chain[i], chain[i + 1]);
    graph.roots = {chain[0]};
    window.rebuild(&graph);
    QTreeWidgetItem *row = root(0);
    int depth = 0;
    // Each row has at most one child, so following the first one reaches the bottom.
    while (row->childCount()) {
        row = row->child(0);
        ++depth;
    }
    EXPECT_EQ(depth, 101);
    EXPECT_EQ(row->text(0), "f101");
    EXPECT_EQ(row->text(2), "") << "the last level has a name but no sizes";
    // f0 to f100 count, 101 levels of 1. The f101 row is named but adds nothing.
    EXPECT_EQ(static_cast<CallGraphListViewItem *>(root(0))->sumFrameSize, 101u);

    ScriptedCallGraph empty;
    // Rebuilding from a graph without roots must also remove the rows of the chain before it.
    window.rebuild(&empty);
    EXPECT_EQ(window.tree()->topLevelItemCount(), 0);
    EXPECT_EQ(window.tree()->emptyMessage(), "Not Implemented");
}

TEST_F(CallGraphWindowTest, AHiddenWindowRebuildsWhenShown)
{
    EXPECT_FALSE(window.isBuilt());
    // Marking a hidden window does no work; the build waits for show(). Without an active project
    // the result has no rows to show, yet it counts as built.
    window.markOutOfDate();
    EXPECT_FALSE(window.isBuilt()) << "hidden";
    window.show();
    EXPECT_TRUE(window.isBuilt());
    window.markOutOfDate();
    EXPECT_TRUE(window.isBuilt()) << "a visible window rebuilds at once";
}

TEST_F(CallGraphWindowTest, TheContextMenuOffersCallSitesBelowRootsOnly)
{
    SymbolInformation *f = graph.function("f", 8), *g = graph.function("g", 16);
    graph.call(f, g);
    graph.roots = {f};
    window.rebuild(&graph);
    // The menu is filled for the current row, so the row is made current first.
    const auto entries = [&](QTreeWidgetItem *item) {
        window.tree()->setCurrentItem(item);
        QMenu menu;
        window.fillContextMenu(&menu);
        QStringList texts;
        for (QAction *action : menu.actions())
            texts << action->text();
        return texts.join(",");
    };
    EXPECT_EQ(entries(root(0)), "Go To &Definition,Collapse,Expand,Go To Disassembly");
    EXPECT_EQ(entries(root(0)->child(0)),
              "Go To &Definition,Collapse,Expand,Go To Disassembly,Go To Call Site,Go To Disassembly Call Site");
    // Collapse applies to an open row, Expand to a closed one, however the row was opened.
    const auto collapseAndExpand = [&] {
        QMenu menu;
        window.fillContextMenu(&menu);
        // The positions follow the entries checked above: 0 is the definition, 1 Collapse, 2
        // Expand.
        EXPECT_TRUE(menu.actions()[0]->isEnabled()) << "offered for a row without source too";
        // Each flag becomes a digit, Collapse first: "01" means that only Expand is enabled, "10"
        // only Collapse.
        return QString("%1%2").arg(menu.actions()[1]->isEnabled()).arg(menu.actions()[2]->isEnabled());
    };
    window.tree()->setCurrentItem(root(0)->child(0));
    EXPECT_EQ(collapseAndExpand(), "01") << "a closed leaf";
    window.tree()->setCurrentItem(root(0));
    EXPECT_EQ(collapseAndExpand(), "01");
    window.expand();
    EXPECT_EQ(collapseAndExpand(), "10");
    // Opened and closed through the tree here, not by the window's commands, so the state has to
    // come from the row itself.
    window.tree()->collapseItem(root(0));
    EXPECT_EQ(collapseAndExpand(), "01");
    window.tree()->expandItem(root(0));
    EXPECT_EQ(collapseAndExpand(), "10");
    // Rebuilding drops the current row with the others: the commands follow at once.
    window.rebuild(&graph);
    // The pointers to rows taken before the rebuild are no longer valid; only the window's own
    // state is read from here on.
    EXPECT_EQ(window.tree()->currentItem(), nullptr);
    EXPECT_FALSE(window.expandAction()->isEnabled());
    EXPECT_FALSE(window.deepestPathButton()->isEnabled());
    EXPECT_TRUE(window.goToDefinitionAction()->isEnabled()) << "not one of the row-dependent commands";
    window.tree()->setCurrentItem(nullptr);
    QMenu none;
    window.fillContextMenu(&none);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(CallGraphWindowTest, TheStripHoldsTheNamedCommandsAndTheDeepestPathButton)
{
    EXPECT_EQ(window.defaultDockSite("Browse"), "*DockRightMiddle");
    EXPECT_EQ(window.defaultDockSite("Standard"), "DockRightMiddle");
    QStringList header;
    // Goes by the tree's own column count, so an added column fails the comparison as well.
    for (int column = 0; column < window.tree()->columnCount(); ++column)
        header << window.tree()->headerItem()->text(column);
    EXPECT_EQ(header, QStringList({"Call Path", "Frame Size", "Sum Frame Size"}));
    const struct {
        CorvelAction *action;
        const char *name, *tip;
    } commands[] = {
        {window.goToDefinitionAction(), "CallGraphWindowGoToDefinition", "Displays a symbol definition"},
        {window.collapseAction(), "CallGraphWindowCollapse", "Collapse open calls"},
        {window.expandAction(), "CallGraphWindowExpand", "Expand calls"},
        {window.exportAction(), "SymbolBrowserExportAsText", "Exports the contents of the Symbol Browser to a new text editor"},
    };
    for (const auto &c : commands) {
        EXPECT_EQ(c.action->objectName(), c.name);
        EXPECT_EQ(c.action->statusTip(), c.tip);
    }
    QToolButton *deepest = window.deepestPathButton();
    EXPECT_EQ(deepest->toolTip(), "Show Deepest Call Path.");
    EXPECT_TRUE(deepest->isCheckable());
    EXPECT_FALSE(deepest->isChecked());
    EXPECT_FALSE(deepest->isEnabled()) << "until a top-level row is current";
    EXPECT_TRUE(window.goToDefinitionAction()->isEnabled()) << "with or without a current row";
}

TEST_F(CallGraphWindowTest, TheDeepestPathShowsOneRootAndItsLargestCalleeAtEachLevel)
{
    SymbolInformation *main = graph.function("main", 8), *init = graph.function("init", 4),
                      *run = graph.function("run", 16), *small = graph.function("small", 4),
                      *big = graph.function("big", 64), *twin = graph.function("twin", 64),
                      *isr = graph.function("isr", 32);
    // run comes to 16 + 64 = 80 and main to 8 + 80 = 88. The path must leave out init, small and
    // one of the equal callees big and twin.
    graph.call(main, init);
    graph.call(main, run);
    graph.call(run, small);
    graph.call(run, big);
    graph.call(run, twin);
    // The second root is there to be hidden while the path of main is shown.
    graph.roots = {main, isr};
    window.rebuild(&graph);
    const auto rootNamed = [&](const QString &name) { return window.tree()->findItems(name, Qt::MatchExactly).value(0); };
    QTreeWidgetItem *top = rootNamed("main");
    ASSERT_NE(top, nullptr);
    window.tree()->setCurrentItem(named(top, "run"));
    EXPECT_FALSE(window.deepestPathButton()->isEnabled()) << "a callee row";
    window.tree()->setCurrentItem(top);
    ASSERT_TRUE(window.deepestPathButton()->isEnabled());

    // Of the two equal callees, the one the tree lists first.
    QTreeWidgetItem *runRow = named(top, "run");
    QString first;
    for (int i = 0; i < runRow->childCount() && first.isEmpty(); ++i)
        if (runRow->child(i)->text(0) != "small")
            first = runRow->child(i)->text(0);
    // Checking the button in code emits toggled just as a click does, so this runs the window's
    // own handling.
    window.deepestPathButton()->setChecked(true);
    QStringList shown;
    // The iterator's flag tests each row's own hidden state and still visits rows below a closed
    // parent, so the parent is checked as well.
    for (QTreeWidgetItemIterator it(window.tree(), QTreeWidgetItemIterator::NotHidden); *it; ++it)
        if (!(*it)->parent() || (*it)->parent()->isExpanded())
            shown << (*it)->text(0);
    EXPECT_EQ(shown, QStringList({"main", "run", first}));
    EXPECT_TRUE(named(top, "run")->isExpanded());

    // Unchecking closes the root and shows the hidden rows again. The rows are the same objects,
    // so `top` is still usable.
    window.deepestPathButton()->setChecked(false);
    EXPECT_FALSE(top->isExpanded());
    EXPECT_FALSE(rootNamed("isr")->isHidden());
    EXPECT_FALSE(named(named(top, "run"), "small")->isHidden());
}

TEST_F(CallGraphWindowTest, TheDeepestPathGoesOnThroughASharedSubtree)
{
    buildSharedSubtree();
    QTreeWidgetItem *top = root(0);
    window.tree()->setCurrentItem(top);
    window.deepestPathButton()->setChecked(true);
    // At f, h wins with 52 against 48, so the g that holds the built calls is hidden and the path
    // goes through the linked one. Only opening that row copies k below it; otherwise the path
    // would end at g.
    CallGraphListViewItem *viaH = named(named(top, "h"), "g");
    ASSERT_TRUE(viaH);
    EXPECT_TRUE(viaH->isExpanded()) << "the kept callee is opened even where its calls stand elsewhere";
    ASSERT_EQ(viaH->childCount(), 1);
    EXPECT_FALSE(child(viaH, 0)->isHidden());
    EXPECT_TRUE(named(top, "g")->isHidden());
}

TEST_F(CallGraphWindowTest, ExportOpensTheTreeInAnEditorEvenWhenItIsEmpty)
{
    // Must be installed before the export runs, since it is the host that receives the text.
    ExportedTexts editors;
    ScriptedCallGraph empty;
    window.rebuild(&empty);
    window.exportAction()->menuAction()->trigger();
    ASSERT_EQ(editors.opened.size(), 1) << "an empty tree still opens an editor";
    EXPECT_EQ(editors.opened[0].first, "Symbols");

    graph.roots = {graph.function("f", 8)};
    window.rebuild(&graph);
    window.exportAction()->menuAction()->trigger();
    // The list grows with each export, so the second text is at index 1.
    ASSERT_EQ(editors.opened.size(), 2);
    EXPECT_TRUE(editors.opened[1].second.join('\n').contains("f")) << editors.opened[1].second.join('\n').toStdString();
}
