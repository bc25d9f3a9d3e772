// Refreshing a disassembly listing from the debugger, now or when the editor is shown again.
#include <disassembly/DisassemblyCodeEdit.h>

#include <QApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
QStringList listing(int count, const QString &tag)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1 %2: nop").arg(tag).arg(i, 8, 16, QLatin1Char('0'));
    return lines;
}

// The debugger's side: its listing and its state.
template <typename Editor> class Listed : public Editor
{
public:
    Listed() : Editor(nullptr)
    {
        this->resize(500, 200);
        this->show();
        QApplication::processEvents();
    }
    QStringList lines;
    int state = 3;
    int refreshes = 0;

protected:
    QStringList listingLines() override
    {
        ++refreshes;
        return lines;
    }
    int debugState() const override { return state; }
};
} // namespace

TEST(DisassemblyCodeEditTest, ANewListingStartsAtTheTopOnlyInTheDisassemblyWindow)
{
    Listed<DisassemblyCodeEdit> window;
    Listed<ObjdumpDisassemblyCodeEdit> dump;
    for (CodeEdit *edit : std::initializer_list<CodeEdit *>{&window, &dump}) {
        edit->setLines(listing(300, "a"));
        edit->setTopLine(100);
    }
    window.lines = listing(300, "b");
    dump.lines = listing(300, "b");
    window.requestListingRefresh();
    dump.requestListingRefresh();
    EXPECT_EQ(window.text(), listing(300, "b").join('\n'));
    EXPECT_EQ(window.topLine(), 0);
    EXPECT_EQ(dump.text(), listing(300, "b").join('\n'));
    EXPECT_EQ(dump.topLine(), 100);
}

TEST(DisassemblyCodeEditTest, TheSameListingChangesNothingAndAHiddenRefreshWaitsForTheShow)
{
    Listed<DisassemblyCodeEdit> edit;
    edit.setLines(listing(300, "a"));
    edit.setTopLine(50);
    edit.lines = listing(300, "a");
    QSignalSpy finished(&edit, &CodeEdit::finished);
    edit.requestListingRefresh();
    EXPECT_EQ(edit.topLine(), 50);
    EXPECT_EQ(finished.count(), 0) << "no edit group, no repaint";
    EXPECT_FALSE(edit.isListingRefreshPending());

    edit.hide();
    edit.lines = listing(10, "c");
    const int before = edit.refreshes;
    edit.requestListingRefresh();
    EXPECT_EQ(edit.refreshes, before);
    EXPECT_TRUE(edit.isListingRefreshPending());
    edit.state = 0;
    edit.show();
    EXPECT_TRUE(edit.isListingRefreshPending()) << "no debug session: nothing to show";
    edit.hide();
    edit.state = 2;
    edit.show();
    EXPECT_FALSE(edit.isListingRefreshPending());
    EXPECT_EQ(edit.text(), listing(10, "c").join('\n'));
}
