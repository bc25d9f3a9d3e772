// The stack-usage call graph built from a scripted symbol reader: shared subtrees linked and
// copied on opening, cycles, unknown frame sizes, the depth limit and roots without a size.
#include <debugwindows/CallGraphListViewItem.h>
#include <debugwindows/CallGraphSource.h>
#include <debugwindows/CallGraphWindow.h>

#include <gui/lists/CorvelTreeWidget.h>
#include <settings/ObjectFileInformation.h>

#include <QMenu>
#include <map>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Functions by name with their frame sizes (-1 unknown), and the calls each makes in order.
class ScriptedCallGraph : public CallGraphSource
{
public:
    SymbolInformation *function(const QString &name, int frameSize)
    {
        symbols.push_back(std::make_unique<SymbolInformation>(4101, name, 0x1000 + 0x10 * symbols.size(), 16, QString(),
                                                              ".text", QString(), 0, 0, frameSize));
        return symbols.back().get();
    }
    void call(SymbolInformation *from, SymbolInformation *to) { calls[from].push_back(to); }

    bool beginCallGraph(const QStringList &) override
    {
        cursor = 0;
        return !roots.empty();
    }
    SymbolInformation *nextCallGraphRoot() override { return cursor < roots.size() ? roots[cursor++] : nullptr; }
    std::vector<CallGraphCall> callees(SymbolInformation *function, int) override
    {
        std::vector<CallGraphCall> made;
        for (SymbolInformation *callee : calls[function])
            made.push_back({callee, 12, Path("/src/app.c"), function->start() + 4});
        return made;
    }
    QString callGraphError() override { return QStringLiteral("Not Implemented"); }

    std::vector<std::unique_ptr<SymbolInformation>> symbols;
    std::map<SymbolInformation *, std::vector<SymbolInformation *>> calls;
    std::vector<SymbolInformation *> roots;
    size_t cursor = 0;
};

CallGraphListViewItem *child(QTreeWidgetItem *item, int index)
{
    return static_cast<CallGraphListViewItem *>(item->child(index));
}

// The tree sorts by its sort column: rows are found by their text.
CallGraphListViewItem *named(QTreeWidgetItem *item, const QString &name)
{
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

    ScriptedCallGraph graph;
    CallGraphWindow window{nullptr};
};

TEST_F(CallGraphWindowTest, SharedSubtreesAreBuiltOnceAndCopiedWhenOpened)
{
    SymbolInformation *f = graph.function("f", 8), *g = graph.function("g", 16), *h = graph.function("h", 4),
                      *k = graph.function("k", 32);
    graph.call(f, g);
    graph.call(f, h);
    graph.call(h, g);
    graph.call(g, k);
    graph.roots = {f};
    window.rebuild(&graph);
    ASSERT_EQ(window.tree()->topLevelItemCount(), 1);
    auto *top = static_cast<CallGraphListViewItem *>(root(0));
    EXPECT_EQ(top->text(0), "f");
    EXPECT_EQ(top->sumFrameSize, 8u + 4 + 16 + 32) << "the deepest path runs through h";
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
    EXPECT_EQ(viaH->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(viaH->text(2), "48 ");
    window.tree()->expandItem(named(top, "h"));
    window.tree()->expandItem(viaH);
    ASSERT_EQ(viaH->childCount(), 1);
    EXPECT_EQ(child(viaH, 0)->text(0), "k");
    EXPECT_EQ(child(viaH, 0)->text(2), "32 ");
    EXPECT_EQ(viaH->linkedItem, nullptr);
}

TEST_F(CallGraphWindowTest, ExpandOpensEverythingBelowAndCollapseCopiesNothing)
{
    SymbolInformation *f = graph.function("f", 8), *g = graph.function("g", 16), *h = graph.function("h", 4),
                      *k = graph.function("k", 32), *m = graph.function("m", 2);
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
    window.setExpandedRecursively(h1, false);
    EXPECT_EQ(child(h1, 0)->childCount(), 0) << "collapsing copies nothing";
    window.tree()->setCurrentItem(h1);
    window.expand();
    CallGraphListViewItem *copiedG = child(h1, 0);
    ASSERT_EQ(copiedG->childCount(), 1);
    ASSERT_EQ(child(copiedG, 0)->childCount(), 1) << "the copy goes all the way down";
    EXPECT_EQ(child(child(copiedG, 0), 0)->text(0), "m");
    EXPECT_TRUE(child(copiedG, 0)->isExpanded());
    window.collapse();
    EXPECT_FALSE(h1->isExpanded());
    EXPECT_FALSE(copiedG->isExpanded());
}

TEST_F(CallGraphWindowTest, CyclesUnknownSizesAndRootsWithoutStack)
{
    SymbolInformation *f = graph.function("f", 8), *g = graph.function("g", -1), *k = graph.function("k", 20),
                      *quiet = graph.function("idle", -1);
    graph.call(f, f);
    graph.call(f, g);
    graph.call(g, k);
    graph.roots = {quiet, f};
    window.rebuild(&graph);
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

TEST_F(CallGraphWindowTest, DeepChainsStopAtTheDepthLimitAndAnEmptyGraphExplainsItself)
{
    std::vector<SymbolInformation *> chain;
    for (int i = 0; i < 105; ++i)
        chain.push_back(graph.function(QStringLiteral("f%1").arg(i), 1));
    for (int i = 0; i + 1 < 105; ++i)
        graph.call(chain[i], chain[i + 1]);
    graph.roots = {chain[0]};
    window.rebuild(&graph);
    QTreeWidgetItem *row = root(0);
    int depth = 0;
    while (row->childCount()) {
        row = row->child(0);
        ++depth;
    }
    EXPECT_EQ(depth, 101);
    EXPECT_EQ(row->text(0), "f101");
    EXPECT_EQ(row->text(2), "") << "the last level has a name but no sizes";
    EXPECT_EQ(static_cast<CallGraphListViewItem *>(root(0))->sumFrameSize, 101u);

    ScriptedCallGraph empty;
    window.rebuild(&empty);
    EXPECT_EQ(window.tree()->topLevelItemCount(), 0);
    EXPECT_EQ(window.tree()->emptyMessage(), "Not Implemented");
}

TEST_F(CallGraphWindowTest, AHiddenWindowRebuildsWhenShown)
{
    EXPECT_FALSE(window.isBuilt());
    window.markOutOfDate();
    EXPECT_FALSE(window.isBuilt()) << "hidden";
    window.show();
    EXPECT_TRUE(window.isBuilt());
    window.invalidate();
    EXPECT_TRUE(window.isBuilt()) << "a visible window rebuilds at once";
}

TEST_F(CallGraphWindowTest, TheContextMenuOffersCallSitesBelowRootsOnly)
{
    SymbolInformation *f = graph.function("f", 8), *g = graph.function("g", 16);
    graph.call(f, g);
    graph.roots = {f};
    window.rebuild(&graph);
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
    window.tree()->setCurrentItem(root(0));
    QMenu menu;
    window.fillContextMenu(&menu);
    EXPECT_TRUE(menu.actions()[1]->isEnabled()) << "a row with callees collapses";
    EXPECT_FALSE(menu.actions()[0]->isEnabled()) << "no source file to go to";
    window.tree()->setCurrentItem(nullptr);
    QMenu none;
    window.fillContextMenu(&none);
    EXPECT_TRUE(none.isEmpty());
}
