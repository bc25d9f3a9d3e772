// The line edit's hint, badge and progress fill, and the focusing click that keeps the selection.
#include <gui/edits/CorvelLineEdit.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <QSignalSpy>
#include <WindowScreenshot.h>
#include <memory>

namespace {

// Places the edit beside a second field that takes the focus, so each test begins with the edit
// unfocused and can move the focus away again. The window owns both fields.
struct LineEdit : ::testing::Test {
    QWidget window;
    CorvelLineEdit *edit = new CorvelLineEdit(&window, "find-lineedit");
    QLineEdit *other = new QLineEdit(&window);
    void SetUp() override
    {
        edit->setGeometry(10, 10, 260, 26);
        other->setGeometry(10, 50, 260, 26);
        showAndWait(window, QSize(280, 90));
        other->setFocus();
    }
    // Pixels of the edit's own drawing.
    QImage shot() const { return edit->grab().toImage(); }
    // How many pixels of a row are darker than the field's base colour.
    int inkIn(const QImage &image, const QRect &area) const
    {
        // Counts pixels with a grey value below 200 on the scale from 0 to 255. QRect's bottom and
        // right are the last pixels inside, hence the inclusive loops.
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 200)
                    ++ink;
        return ink;
    }
};

} // namespace

// Measures the hint by its dark pixels through a series of focus changes, then types a letter to
// make it go.
TEST_F(LineEdit, HintShowsWhileEmptyAndFollowsTheFocusRule)
{
    edit->setHintText("Search symbols");
    EXPECT_EQ(edit->objectName(), "find-lineedit");
    EXPECT_FALSE(edit->dragEnabled());
    // Stays 4 pixels clear of the top left corner, so the edit's border is not counted as text.
    const QRect hintArea(4, 4, 120, 18);
    // Kept as the measure for the typed letter further down.
    const int hinted = inkIn(shot(), hintArea);
    EXPECT_GT(hinted, 20) << "the hint is drawn while the field is empty";
    saveWindowScreenshot(&window, "hint");

    edit->setFocus();
    EXPECT_TRUE(edit->isHintShownWhileFocused()) << "the first constructor keeps the hint while focused";
    EXPECT_GT(inkIn(shot(), hintArea), 20);
    edit->setHintShownWhileFocused(false);
    EXPECT_LT(inkIn(shot(), hintArea), 5) << "hidden while focused";
    other->setFocus();
    EXPECT_GT(inkIn(shot(), hintArea), 20) << "focus-out shows it again";

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), "a");
    other->setFocus();
    // The typed "a" leaves dark pixels of its own, so the limit is half of the hint's count and
    // not nearly zero.
    EXPECT_LT(inkIn(shot(), hintArea), hinted / 2) << "one typed character hides the hint";

    // Built on the stack after the window, so it is destroyed before its parent. The null name
    // leaves objectName empty.
    CorvelLineEdit withText("abc", &window, nullptr);
    EXPECT_FALSE(withText.isHintShownWhileFocused()) << "a field built with a text hides its hint while focused";
    EXPECT_TRUE(withText.objectName().isEmpty());
}

// Reads colours from the drawn image: first the darkest pixel of the hint, then the green of the
// progress fill.
TEST_F(LineEdit, HintIsHalfTransparentTextColourAndProgressFillsItsShare)
{
    // A long row of wide letters gives many full strokes, so the search meets pixels in the hint's
    // undiluted colour.
    edit->setHintText("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    QImage image = shot();
    QColor darkest(Qt::white);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < qGray(darkest.rgb()))
                darkest = image.pixel(x, y);
    // Black at alpha 128 over white comes out near 127; the limit of 90 leaves room for rendering
    // differences while solid dark text would fail.
    EXPECT_GT(qGray(darkest.rgb()), 90) << "text colour at alpha 128 over white is no darker than mid grey";

    edit->setProgress(0.5);
    image = shot();
    // The fill is measured against the contents width less 6 pixels. At a contents width of 260
    // that is 254, so half ends at 127 and the probes below fall at 124 and 131.
    const int hintWidth = edit->contentsRect().width() - 6;
    // Asks for green at least 41 above red and blue, so the exact shade is free. The image is
    // captured by reference, so later shots are read too.
    auto isFill = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.green() > c.red() + 40 && c.green() > c.blue() + 40;
    };
    EXPECT_TRUE(isFill(2, 1) && isFill(2, image.height() - 2)) << "full height from the left edge";
    // Eight pixels below the middle, to probe the fill away from the main strokes of the hint.
    EXPECT_TRUE(isFill(hintWidth / 2 - 3, image.height() / 2 + 8));
    EXPECT_FALSE(isFill(hintWidth / 2 + 4, image.height() / 2 + 8)) << "only half of the hint area is filled";
    saveWindowScreenshot(&window, "progress");

    edit->setProgress(0.0);
    image = shot();
    EXPECT_FALSE(isFill(2, 1));
}

// Follows the badge rectangle and the right text margin while the badge is set, hidden by focus,
// shown again and removed.
TEST_F(LineEdit, BadgeSetsTheMarginAndHidesWhileFocusedOnRequest)
{
    edit->setBadgeText("12 matches");
    // The margin keeps typed text from running under the badge: the text's width plus 10 pixels.
    EXPECT_EQ(edit->textMargins().right(), edit->fontMetrics().horizontalAdvance("12 matches") + 10);
    EXPECT_FALSE(edit->badgeRect().isNull());
    EXPECT_EQ(edit->badgeRect().right(), edit->contentsRect().right()) << "at the right end";
    saveWindowScreenshot(&window);

    edit->setBadgeShownWhileFocused(false);
    edit->setFocus();
    // Paints at once rather than waiting for the event loop, so the rectangle read next belongs to
    // the focused state.
    edit->repaint();
    EXPECT_TRUE(edit->badgeRect().isNull()) << "hidden while focused";
    other->setFocus();
    EXPECT_FALSE(edit->badgeRect().isNull()) << "focus-out repaints it at once";

    edit->setBadgeText(QString());
    EXPECT_EQ(edit->textMargins().right(), 0);
    EXPECT_TRUE(edit->badgeRect().isNull());
}

// Sets the same badge first without and then with a hover style, which is what makes it react to
// the mouse.
TEST_F(LineEdit, ClickableBadgeEmitsAndHoversOnlyWithAHoverStyle)
{
    QSignalSpy clicked(edit, &CorvelLineEdit::badgeClicked);
    edit->setText("some text");
    edit->setBadge("3", FillStyle(33), FillStyle());
    QPoint onBadge = edit->badgeRect().center();
    // Focus is given beforehand, so the click that follows is not the focusing click, which the
    // edit treats differently.
    edit->setFocus();
    QTest::mouseClick(edit, Qt::LeftButton, {}, onBadge);
    QTest::mouseMove(edit, onBadge);
    EXPECT_EQ(clicked.count(), 0) << "a badge without hover style is not clickable";
    EXPECT_FALSE(edit->isBadgeHovered());
    EXPECT_EQ(edit->cursor().shape(), Qt::IBeamCursor);

    edit->setBadge("3", FillStyle(33), FillStyle(34));
    // Read again because the badge has been set anew.
    onBadge = edit->badgeRect().center();
    // The pointer was last on the badge; moving it away first makes the next move a real entry.
    QTest::mouseMove(edit, QPoint(5, 5));
    QTest::mouseMove(edit, onBadge);
    EXPECT_TRUE(edit->isBadgeHovered());
    EXPECT_EQ(edit->cursor().shape(), Qt::ArrowCursor);
    QTest::mousePress(edit, Qt::RightButton, {}, onBadge);
    // Counted before the release, so the signal comes with the press.
    EXPECT_EQ(clicked.count(), 1) << "any button";
    QTest::mouseRelease(edit, Qt::RightButton, {}, onBadge);
    QTest::mouseMove(edit, QPoint(5, 5));
    EXPECT_FALSE(edit->isBadgeHovered());
    QTest::mouseMove(edit, onBadge);
    // The pointer is over the badge again and hovering; the Leave event is sent by hand, so no
    // move outside the badge can have cleared the hover.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(edit, &leave);
    EXPECT_FALSE(edit->isBadgeHovered()) << "leaving the widget clears the hover";
}

// Clicks the same point twice: the first click brings the focus, the second acts as an ordinary
// click.
TEST_F(LineEdit, FocusingClickKeepsTheSelectionAndTheSecondPlacesTheCursor)
{
    edit->setText("hello world");
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(20, 13));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "hello world") << "the focusing click keeps what focus selected";
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(20, 13));
    EXPECT_FALSE(edit->hasSelectedText());
    // The point is 20 pixels from the left edge, so the cursor lands within the first letters of
    // "hello world".
    EXPECT_LT(edit->cursorPosition(), 5);
}
