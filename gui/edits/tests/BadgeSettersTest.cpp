// Badge setters of line edits and search boxes compare style numbers only; the row badge styles.
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/paint/FillStyle.h>
#include <gui/paint/ToolkitLook.h>

namespace {

// Counts repaints, so that a setter that changes nothing shows it.
class CountingEdit : public CorvelLineEdit
{
public:
    using CorvelLineEdit::CorvelLineEdit;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        CorvelLineEdit::paintEvent(event);
    }
};

} // namespace

// Checks that a badge setter repaints and moves the margins when text or style number changes, and
// otherwise leaves the edit untouched.
TEST(BadgeSetters, OnlyTheStyleNumberCounts)
{
    QWidget window;
    auto *edit = new CountingEdit(&window, nullptr);
    edit->resize(200, 24);
    showAndWait(window, QSize(220, 40));
    const int before = edit->paints;
    edit->setBadgeText(QString());
    EXPECT_EQ(edit->paints, before) << "no badge yet: removing it does nothing";
    EXPECT_EQ(edit->textMargins().right(), 0);

    // Four odd margins, so that the next check shows the badge setter replacing all of them: left,
    // top and bottom become 0 and the right one makes room for the badge.
    edit->setTextMargins(3, 2, 1, 2);
    edit->setBadgeText("3 found", FillStyle(0x21));
    EXPECT_EQ(edit->textMargins(), QMargins(0, 0, edit->fontMetrics().horizontalAdvance("3 found") + 10, 0));
    const int shown = edit->paints;
    // No events are processed since the setter, so the paint must have happened inside it.
    EXPECT_GT(shown, before);
    edit->setBadgeText("3 found", FillStyle(0xF21));
    EXPECT_EQ(edit->paints, shown) << "other border bits, same style number: nothing changes";
    // The stored style is still the first one, so the second call was dropped whole and not just
    // left unpainted.
    EXPECT_EQ(edit->badgeFillStyle().style(), 0x21);
    edit->setBadgeText(QString());
    EXPECT_EQ(edit->textMargins(), QMargins()) << "removing the badge resets the margins";

    // A child of the window on the stack: declared later, it is destroyed first and leaves the
    // window before the window deletes its children.
    SearchBox box(&window, nullptr, SearchBox::NoButton);
    box.setBadgeText("Working");
    EXPECT_EQ(box.lineEdit()->badgeText(), "Working");
    EXPECT_EQ(box.lineEdit()->badgeFillStyle().styleNumber(), 33) << "the default badge style";
    box.setBadge("2", FillStyle(2), FillStyle(3));
    EXPECT_EQ(box.lineEdit()->badgeFillStyle().styleNumber(), 2);
    box.setBadgeText("2", FillStyle(5));
    EXPECT_EQ(box.lineEdit()->badgeFillStyle().styleNumber(), 5);
    EXPECT_EQ(box.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

TEST(BadgeSetters, RowBadgeStylesByState)
{
    EXPECT_EQ(itemStateFillStyle(true, true, false).style(), 0xF02);
    EXPECT_EQ(itemStateFillStyle(false, true, false).style(), 0xF1C);
    // Two different sets of flags lead to the same style, and the comparison covers the whole
    // FillStyle rather than just its number.
    EXPECT_EQ(itemStateFillStyle(false, true, false), itemStateFillStyle(true, false, true));
    EXPECT_EQ(itemStateFillStyle(false, false, false).style(), 0xF21);
    EXPECT_EQ(itemStateFillStyle(false, false, false).textColor(), QColor(48, 48, 48));
}
