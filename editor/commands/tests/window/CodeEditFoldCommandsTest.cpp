// Folding commands: the region at the caret, nested regions, all, by level and the toggles.
#include <widget/tests/window/CodeEditWidgetSupport.h>

namespace {

using P = CodeEditBufferPosition;

// Each test starts from the same ten rows, with fold headers on rows 0, 1, 5 and 6, so the row
// numbers expected below follow from that text.
class CodeEditFoldCommandsTest : public CodeEditWidgetTest
{
protected:
    void SetUp() override
    {
        CodeEditWidgetTest::SetUp();
        // Two outer regions, each holding one inner region.
        setFoldedSource({"a {", " b {", "  c;", " }", "}", "d {", " e {", "  f;", " }", "}"});
        // Stops here if folding is off, since the expected rows would then mean nothing.
        ASSERT_TRUE(edit->foldingAvailable());
    }
    bool collapsed(int line) { return edit->lines.isCollapsed(line, 0); }
    // Gives the whole set of collapsed headers, so a comparison also catches a region that
    // collapsed when it should not have.
    QList<int> collapsedLines() const { return QList<int>(edit->lines.collapsed[0].begin(), edit->lines.collapsed[0].end()); }
};

TEST_F(CodeEditFoldCommandsTest, CollapsingAtTheCaretMovesItToTheHeader)
{
    edit->setCaretPosition({2, 1});
    edit->collapseFold();
    // Row 2 lies in both region 0 and region 1, and only the innermost one closes. The caret's row
    // is now hidden, so the caret goes to the end of " b {", column 4.
    EXPECT_EQ(collapsedLines(), QList<int>({1}));
    EXPECT_EQ(edit->caretPosition(), P(1, 4));
    // On a collapsed header the enclosing region goes next.
    edit->collapseFold();
    EXPECT_EQ(collapsedLines(), QList<int>({0, 1}));
    EXPECT_EQ(edit->caretPosition(), P(0, 3));
    edit->expandAllFolds();
    edit->setCaretPosition({5, 0});
    edit->collapseFoldRecursively();
    // The recursive form closes the region at the caret and the one nested in it, leaving rows 0
    // and 1 open.
    EXPECT_EQ(collapsedLines(), QList<int>({5, 6}));
    edit->setCaretPosition({0, 0});
    edit->toggleFold();
    EXPECT_TRUE(collapsed(0));
    edit->toggleFold();
    EXPECT_FALSE(collapsed(0));
}

TEST_F(CodeEditFoldCommandsTest, AllLevelsAndToggles)
{
    edit->collapseLevel2Folds();
    EXPECT_EQ(collapsedLines(), QList<int>({1, 6}));
    edit->expandAllFolds();
    edit->collapseAllFolds();
    EXPECT_EQ(collapsedLines(), QList<int>({0, 1, 5, 6}));
    edit->expandAllFolds();
    edit->collapseFoldAt(0, edit->lines.line(0), 0, true);
    edit->toggleAllFolds();
    // Only outer regions toggle: row 0 opens, row 5 closes, and inner headers 1 and 6 stay open.
    EXPECT_EQ(collapsedLines(), QList<int>({5}));
}

TEST_F(CodeEditFoldCommandsTest, WithoutTheFoldMarginNothingCollapses)
{
    ScopedSetting gutter("Text Editor/Fold Gutter", "No");
    ASSERT_FALSE(edit->foldingAvailable());
    edit->setCaretPosition({2, 0});
    for (const char *slot : {"collapseFold", "collapseFoldRecursively", "collapseAllFolds", "collapseLevel1Folds",
                             "toggleFold", "toggleAllFolds"})
        QMetaObject::invokeMethod(edit.get(), slot);
    EXPECT_TRUE(collapsedLines().isEmpty());
}

} // namespace
