// The calendar: its size by period, the date helpers, keys that follow the selection and the
// arrow zones that repeat while held.
#include <gui/calendar/DateSelector.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <WindowScreenshot.h>

#include <QTimer>

// Expected sizes are multiples of the digit "0" in the widget's own font, so they hold for
// whatever font the platform supplies.
TEST(DateSelector, SizesAndDateHelpers)
{
    DateSelector selector(QDate(2026, 1, 31), nullptr, "calendar");
    const QSize digit = selector.fontMetrics().size(Qt::TextSingleLine, "0");
    const int w = digit.width();
    const int h = digit.height();
    EXPECT_EQ(selector.displayPeriod(), DateSelector::OneYear);
    // One month takes 24 digit widths by 10 digit heights, so a year of 96 by 30 is a grid of 4 by
    // 3 months.
    EXPECT_EQ(selector.sizeHint(), QSize(96 * w, 30 * h));
    selector.setDisplayPeriod(DateSelector::SixMonths);
    EXPECT_EQ(selector.sizeHint(), QSize(72 * w, 20 * h)) << "3 x 2 months";
    EXPECT_EQ(selector.sizeIncrement(), QSize(24 * w, 10 * h));
    // Goes through the meta-object property with a plain int, which must convert to the registered
    // enum before the setter runs.
    selector.setProperty("displayPeriod", int(DateSelector::ThreeMonths));
    EXPECT_EQ(selector.sizeHint(), QSize(72 * w, 10 * h));

    // 1900 divides by 100 but not by 400, so it is no leap year; 2000 divides by 400 and is one.
    EXPECT_EQ(DateSelector::daysInMonth(QDate(1900, 2, 1)), 28);
    EXPECT_EQ(DateSelector::daysInMonth(QDate(2000, 2, 1)), 29);
    EXPECT_EQ(DateSelector::daysInMonth(QDate()), -1);
    EXPECT_EQ(DateSelector::monthsAfter(QDate(2026, 1, 31), 1), QDate(2026, 2, 1));
    // November plus three months crosses the year's end, and the 5th is dropped for the 1st.
    EXPECT_EQ(DateSelector::monthsAfter(QDate(2026, 11, 5), 3), QDate(2027, 2, 1));
    EXPECT_EQ(DateSelector::monthsBefore(QDate(2026, 1, 31), 1), QDate(2025, 12, 1));
    // A shift of zero months returns the date untouched, so the 31st survives here although a real
    // shift would give the 1st.
    EXPECT_EQ(DateSelector::monthsBefore(QDate(2026, 1, 31), 0), QDate(2026, 1, 31));
}

TEST(DateSelector, MonthHeaderInTheForegroundColour)
{
    DateSelector selector(QDate(2026, 1, 1), nullptr, "calendar");
    QPalette palette = selector.palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    selector.setPalette(palette);
    selector.setDisplayPeriod(DateSelector::OneMonth);
    showAndWait(selector, selector.sizeHint());
    const QImage image = selector.grab().toImage();
    // Only the top two digit heights are scanned, so red pixels further down cannot satisfy the
    // test.
    const int headerBottom = 2 * selector.fontMetrics().size(Qt::TextSingleLine, "0").height();
    bool red = false;
    for (int y = 0; y < headerBottom && !red; ++y)
        for (int x = 0; x < image.width() && !red; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The thresholds leave room for antialiasing, which blends the pen's red with the
            // background.
            red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_TRUE(red) << "the month name is written with the widget's foreground pen";
}

TEST(DateSelector, KeysMoveTheSelectionAndTheViewFollows)
{
    DateSelector selector(QDate(2026, 1, 31), nullptr, "calendar");
    selector.setDisplayPeriod(DateSelector::ThreeMonths);
    showAndWait(selector, selector.sizeHint());
    ASSERT_EQ(selector.visibleColumns(), 3);
    ASSERT_EQ(selector.visibleRows(), 1);
    EXPECT_EQ(selector.startDate(), QDate(2026, 1, 31)) << "the given date starts the view";
    const DateSelector::DayStyle style = selector.dayStyle(QDate(2026, 1, 31));
    EXPECT_FALSE(style.bold || style.italic);
    EXPECT_EQ(style.text, selector.palette().color(QPalette::Text));
    EXPECT_EQ(style.background, selector.palette().color(QPalette::Base));
    EXPECT_EQ(style.selectedText, selector.palette().color(QPalette::Light));
    EXPECT_EQ(style.selectedBackground, selector.palette().color(QPalette::Button));
    EXPECT_EQ(style.todayMarker, QColor(128, 0, 0));
    saveWindowScreenshot(&selector);

    // Page keys keep the day where the target month has it and otherwise take its last day: 31
    // January goes to 28 February in 2026 and to 29 February in 2028. Up and Down move by seven
    // days, so 25 February 2026 plus a week is 4 March. A key without a meaning here leaves the
    // date alone.
    struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QDate from;
        QDate to;
    } moves[] = {{Qt::Key_PageDown, {}, {2026, 1, 31}, {2026, 2, 28}},
                 {Qt::Key_PageDown, {}, {2028, 1, 31}, {2028, 2, 29}},
                 {Qt::Key_PageDown, Qt::ControlModifier, {2026, 1, 31}, {2027, 1, 31}},
                 {Qt::Key_PageUp, {}, {2026, 3, 31}, {2026, 2, 28}},
                 {Qt::Key_Left, {}, {2026, 3, 1}, {2026, 2, 28}},
                 {Qt::Key_Down, {}, {2026, 2, 25}, {2026, 3, 4}},
                 {Qt::Key_Up, {}, {2026, 3, 4}, {2026, 2, 25}},
                 {Qt::Key_A, {}, {2026, 3, 4}, {2026, 3, 4}}};
    for (const auto &m : moves) {
        // A fresh selector for each row keeps one move from affecting the next.
        DateSelector one(m.from, nullptr, "one");
        QTest::keyClick(&one, m.key, m.mods);
        EXPECT_EQ(one.selectedDate(), m.to) << m.from.toString(Qt::ISODate).toStdString();
    }

    // Only the view moves to 1 January; the selection is still the 31st. The two presses below
    // take it to 28 February and then 28 March, because the day lost in February does not come
    // back.
    selector.setStartDate(QDate(2026, 1, 1));
    DateSelector &s = selector;
    QTest::keyClick(&s, Qt::Key_PageDown);
    QTest::keyClick(&s, Qt::Key_PageDown);
    EXPECT_EQ(s.selectedDate(), QDate(2026, 3, 28));
    EXPECT_EQ(s.startDate(), QDate(2026, 1, 1)) << "still visible: the view stays";
    // 28 March plus seven days is 4 April, and one more is the 5th. April lies past the January to
    // March view, which therefore shifts just far enough to end with it.
    QTest::keyClick(&s, Qt::Key_Down);
    QTest::keyClick(&s, Qt::Key_Right);
    EXPECT_EQ(s.selectedDate(), QDate(2026, 4, 5));
    EXPECT_EQ(s.startDate(), QDate(2026, 2, 1)) << "the new month becomes the last one shown";
    // A year back from 5 April 2025's successor lies before the view, so the view restarts at the
    // first of that month.
    QTest::keyClick(&s, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(s.startDate(), QDate(2025, 4, 1)) << "an earlier selection starts the view";
}

TEST(DateSelector, ArrowZonesScrollAndRepeatWhileHeld)
{
    DateSelector selector(QDate(2026, 6, 1), nullptr, "calendar");
    selector.setDisplayPeriod(DateSelector::ThreeMonths);
    showAndWait(selector, selector.sizeHint());
    // A click is a press and a release, so the view moves by the press's single step and the
    // release ends the repeat.
    QTest::mouseClick(&selector, Qt::LeftButton, {}, selector.forwardZone().center());
    EXPECT_EQ(selector.startDate(), QDate(2026, 7, 1));
    QTest::mouseClick(&selector, Qt::RightButton, {}, selector.backZone().center());
    EXPECT_EQ(selector.startDate(), QDate(2026, 7, 1)) << "only the left button";
    QTest::mouseClick(&selector, Qt::LeftButton, {}, QPoint(selector.width() / 2, selector.height() / 2));
    EXPECT_EQ(selector.startDate(), QDate(2026, 7, 1)) << "outside the zones nothing moves";

    // The repeat is driven by the timer's intervals, so the test fires its slot instead of waiting.
    auto *timer = selector.findChild<QTimer *>("date scroll timer");
    ASSERT_NE(timer, nullptr);
    QTest::mousePress(&selector, Qt::LeftButton, {}, selector.backZone().center());
    EXPECT_EQ(selector.startDate(), QDate(2026, 6, 1)) << "one month at once";
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    // The first repeat also shortens the interval from 500 to 100 ms, so a short press scrolls
    // once and a held one speeds up.
    selector.scroll();
    EXPECT_EQ(selector.startDate(), QDate(2026, 5, 1));
    EXPECT_EQ(timer->interval(), 100) << "then every 100 ms";
    selector.scroll();
    EXPECT_EQ(selector.startDate(), QDate(2026, 4, 1));
    QTest::mouseRelease(&selector, Qt::LeftButton, {}, selector.backZone().center());
    EXPECT_FALSE(timer->isActive()) << "the release stops it";
    // A tick that arrives after the release must not move the view.
    selector.scroll();
    EXPECT_EQ(selector.startDate(), QDate(2026, 4, 1));
    saveWindowScreenshot(&selector);
}
