// Link buttons: sizes, the link colour and underline under the mouse, eliding before a trailing
// pixmap, a click that is no drag, and the buttons that lead to a bookmark and drag it.
#include <gui/buttons/LinkButton.h>
#include <gui/buttons/PlainLinkButton.h>
#include <gui/help/BookmarkDragObject.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/paint/ToolkitLook.h>

#include <QDrag>
#include <QMimeData>
#include <QSignalSpy>
#include <WindowScreenshot.h>

namespace {

// Columns of the link colour in a row: an underline fills a row of them.
int linkPixels(const QImage &image, int y)
{
    // Only exact matches of #003380 count; the blended pixels at the edges of letters do not.
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += image.pixel(x, y) == QColor(0, 51, 128).rgb() ? 1 : 0;
    return n;
}

// Renders the widget and returns the highest count found in one row. Without an underline that is
// merely the densest row of the text, so the number says something only when compared with another
// for the same text.
int longestUnderline(QWidget *w)
{
    const QImage image = w->grab().toImage();
    int best = 0;
    for (int y = 0; y < image.height(); ++y)
        best = qMax(best, linkPixels(image, y));
    return best;
}

QPixmap square(int size, const QColor &colour)
{
    QPixmap pm(size, size);
    // A new QPixmap has undefined contents until it is filled.
    pm.fill(colour);
    return pm;
}

// Presses at x, moves past the drag distance and releases. The offscreen platform ends a drag at
// once; the drag object stays with the button.
const QDrag *dragFrom(QWidget *button, int x)
{
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(x, 12));
    // Two pixels more than the start distance, with the left button reported as held. The event is
    // sent directly, so the move has been handled when the next line releases the button.
    QMouseEvent move(QEvent::MouseMove, QPointF(x + QApplication::startDragDistance() + 2, 12), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(x + 20, 12));
    // Null if no drag began, which callers must check before using the result.
    return button->findChild<QDrag *>();
}

} // namespace

TEST(LinkButtons, SizesUnderlineAndBackground)
{
    QWidget window;
    PlainLinkButton empty(&window, QString(), QString());
    const QFontMetrics fm = empty.fontMetrics();
    // An empty text gives width 0, but the height keeps its lower limit of 18.
    EXPECT_EQ(empty.minimumSizeHint(), QSize(0, qMax(18, fm.lineSpacing() + 2)));
    EXPECT_EQ(empty.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(empty.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);

    auto *plain = new PlainLinkButton(&window, "Release notes", "https://example.invalid/notes");
    plain->setGeometry(5, 5, 200, 22);
    showAndWait(window, QSize(220, 60));
    // The text's own densest row, as the base value for the comparison under the mouse.
    const int textRun = longestUnderline(plain);
    // Sets the state by hand, so the test does not depend on where the pointer is.
    plain->setAttribute(Qt::WA_UnderMouse, true);
    const int underlined = longestUnderline(plain);
    // A margin of 20 columns, so that a small difference in the text does not pass for an
    // underline.
    EXPECT_GT(underlined, textRun + 20) << "underlined under the mouse";
    saveWindowScreenshot(&window, "hover");
    plain->setNoUnderline(true);
    EXPECT_LT(longestUnderline(plain), underlined) << "the no-underline flag";
    plain->setAttribute(Qt::WA_UnderMouse, false);
    // x 190 lies near the right edge of the 200 pixels, clear of the short text, so this pixel
    // shows the background.
    EXPECT_EQ(plain->grab().toImage().pixel(190, 2), plain->palette().color(QPalette::Base).rgb());
    plain->setAttribute(Qt::WA_NoSystemBackground, true);
    QPixmap canvas(plain->size());
    canvas.fill(Qt::magenta);
    // DrawChildren without DrawWindowBackground keeps Qt from filling the canvas itself. Whatever
    // replaced the magenta would have come from the button's own painting.
    plain->render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(canvas.toImage().pixel(190, 2), QColor(Qt::magenta).rgb()) << "no background filled";
}

TEST(LinkButtons, LinkButtonElidesBeforeItsTrailingPixmapAndClicks)
{
    QWidget window;
    auto *button = new LinkButton(&window, "A rather long link text that cannot fit", "https://example.invalid",
                                  square(16, Qt::darkGreen));
    // Text, the leading pixmap's 16 and 15 for the gaps; no trailing pixmap is set yet.
    EXPECT_EQ(button->minimumSizeHint().width(),
              button->fontMetrics().horizontalAdvance("A rather long link text that cannot fit") + 16 + 15);
    button->setTrailingPixmap(square(10, Qt::red));
    button->setGeometry(5, 5, 180, 24);
    showAndWait(window, QSize(200, 40));
    // repaint paints at once and does not queue, so the positions read below belong to this size
    // and this pixmap.
    button->repaint();
    // 133 pixels, too few for this text, which the assertion on the dots confirms before the
    // layout is checked.
    const int room = 180 - 6 - 15 - 26;
    const QString shown = elideText("A rather long link text that cannot fit", button->fontMetrics(), room);
    ASSERT_TRUE(shown.endsWith("..."));
    // right() is the last column inside the rectangle: 178 of 0 to 179, which leaves one column
    // free.
    EXPECT_EQ(button->trailingPixmapRect().right(), 180 - 2) << "a shortened text never pushes it off the edge";
    EXPECT_EQ(QColor(button->grab().toImage().pixel(button->trailingPixmapRect().center())), QColor(Qt::red));
    // Integer division: 15 / 2 is 7, so the pixmap takes rows 7 to 16 of 24.
    EXPECT_EQ(button->trailingPixmapRect().top(), (24 - 10 + 1) / 2);
    const QImage image = button->grab().toImage();
    // Eight columns into the 16 of the pixmap, at half the height of the button.
    EXPECT_EQ(image.pixel(5 + 8, 12), QColor(Qt::darkGreen).rgb()) << "leading pixmap at x 5";
    saveWindowScreenshot(&window);

    auto *shortOne = new LinkButton(&window, "Docs", "https://example.invalid", square(16, Qt::darkGreen));
    shortOne->setTrailingPixmap(square(10, Qt::red));
    shortOne->setGeometry(5, 5, 180, 24);
    shortOne->show();
    shortOne->repaint();
    // With room to spare the trailing pixmap follows the text and does not stick to the right
    // edge: a text 30 wide puts it at x 76.
    EXPECT_EQ(shortOne->trailingPixmapRect().left(), 26 + shortOne->fontMetrics().horizontalAdvance("Docs") + 20);
    shortOne->hide();

    QSignalSpy clicked(button, &QToolButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(40, 12));
    EXPECT_EQ(clicked.count(), 1) << "a press and release without moving is a click";
}

TEST(LinkButtons, FontScaleTruncatesThePointSize)
{
    // The third case tells truncation from rounding: 9 x 0.85 is 7.65, which becomes 7 where
    // rounding would give 8. The first leaves the size alone.
    struct Case {
        int points;
        double scale;
        int expected;
    } cases[] = {{10, 1.0, 10}, {10, 1.2, 12}, {9, 0.85, 7}};
    for (const Case &c : cases) {
        QWidget parent;
        QFont font = parent.font();
        font.setPointSize(c.points);
        // Set before the buttons are made, since they take the parent's font and scale it on
        // construction.
        parent.setFont(font);
        LinkButton link(&parent, "Docs", "https://example.invalid", QPixmap(), c.scale);
        PlainLinkButton plain(&parent, "Docs", "https://example.invalid", c.scale);
        EXPECT_EQ(link.font().pointSize(), c.expected) << c.scale;
        EXPECT_EQ(plain.font().pointSize(), c.expected) << c.scale;
    }
}

TEST(LinkButtons, BookmarkGivesIconToolTipAndTarget)
{
    Bookmark mark("/src/main.c", 12, 3, "main", 2);
    EXPECT_TRUE(mark.icon(1).isNull()) << "no icon and no source";
    int asked = 0;
    // Counts how often it is asked and has a picture for column 1 only, so the test can tell a
    // kept picture from a fetched one.
    const auto source = [&](const Bookmark &b, int column) {
        ++asked;
        EXPECT_EQ(b.url(), "/src/main.c");
        return column == 1 ? square(16, Qt::darkGreen) : QPixmap();
    };
    EXPECT_FALSE(mark.icon(1, source).isNull());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(mark.icon(1).isNull()) << "reading the picture does not keep it";
    mark.setIcon(square(16, Qt::darkGreen), 1);
    EXPECT_FALSE(mark.icon(1, source).isNull());
    EXPECT_EQ(asked, 1) << "kept for its column id";
    // The source has nothing for column 0, so the result is null; being asked is still enough to
    // lose the picture kept for column 1.
    EXPECT_TRUE(mark.icon(0, source).isNull());
    EXPECT_EQ(asked, 2) << "another column id asks again";
    EXPECT_TRUE(mark.icon(1).isNull()) << "and drops the kept picture";
    mark.setIcon(square(16, Qt::darkGreen), 1);
    // Neither the column nor the value has to do with the icon.
    mark.setData(5, QVariant());
    EXPECT_TRUE(mark.icon(1).isNull()) << "every change by column drops it";
    // Set once more, because the change before dropped it and the buttons below take their picture
    // from the bookmark.
    mark.setIcon(square(16, Qt::darkGreen), 1);

    QWidget window;
    auto *button = new LinkButton(&window, "main.c:12", mark);
    auto *plain = new PlainLinkButton(&window, "main.c:12", mark);
    // Made from a link, as the counterpart for the size policy: this form has another one than the
    // bookmark form.
    const LinkButton other(nullptr, "x", QString("y"), QPixmap());
    EXPECT_EQ(button->toolTip(), "/src/main.c");
    EXPECT_EQ(button->bookmark().url(), "/src/main.c");
    EXPECT_EQ(button->bookmark().title(), "main");
    EXPECT_EQ(button->sizePolicy(), QToolButton().sizePolicy()) << "the bookmark form keeps the tool button's policy";
    EXPECT_NE(other.sizePolicy(), button->sizePolicy());
    EXPECT_TRUE(button->autoFillBackground());
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    // The bookmark's icon takes the place of a leading pixmap and counts with the same 16 + 15.
    EXPECT_EQ(button->minimumSizeHint().width(), button->fontMetrics().horizontalAdvance("main.c:12") + 16 + 15);
    EXPECT_EQ(plain->bookmark().url(), "/src/main.c");
    // The two kinds differ here: the same bookmark gives the other button its url as tool tip.
    EXPECT_TRUE(plain->toolTip().isEmpty());
    EXPECT_FALSE(plain->autoFillBackground());
    EXPECT_EQ(plain->sizePolicy(), QToolButton().sizePolicy());
    button->setGeometry(5, 5, 150, 24);
    plain->setGeometry(5, 30, 150, 24);
    showAndWait(window, QSize(170, 60));
    button->repaint();
    EXPECT_EQ(button->grab().toImage().pixel(5 + 8, 12), QColor(Qt::darkGreen).rgb()) << "the bookmark's icon";
    saveWindowScreenshot(&window);

    // Moving past the drag distance drags the bookmark itself, with the link picture, and clicks nothing. A
    // real display would hold the drag until a drop.
    if (QGuiApplication::platformName() != "offscreen")
        return;
    QSignalSpy clicked(button, &QToolButton::clicked);
    // The press at x 20 is inside the button, so without the move it would have ended as a click.
    const QDrag *drag = dragFrom(button, 20);
    ASSERT_NE(drag, nullptr);
    Bookmark dropped;
    ASSERT_TRUE(BookmarkDragObject::decode(drag->mimeData(), dropped));
    EXPECT_EQ(dropped.title(), "main");
    EXPECT_EQ(dropped.url(), "/src/main.c");
    // The path also travels as a file url, which other drop targets can read.
    EXPECT_EQ(drag->mimeData()->urls().value(0).toLocalFile(), "/src/main.c");
    EXPECT_FALSE(drag->pixmap().isNull());
    EXPECT_EQ(clicked.count(), 0);
}

TEST(LinkButtons, ButtonWithoutBookmarkDragsItsDefaultBookmark)
{
    if (QGuiApplication::platformName() != "offscreen")
        GTEST_SKIP() << "a real display holds the drag until a drop";
    QWidget window;
    auto *plain = new PlainLinkButton(&window, "Datasheet", QString("https://example.invalid/ds.pdf"));
    plain->setGeometry(5, 5, 150, 24);
    showAndWait(window, QSize(170, 40));
    QSignalSpy clicked(plain, &QToolButton::clicked);
    const QDrag *drag = dragFrom(plain, 10);
    ASSERT_NE(drag, nullptr);
    // Starts with a filled bookmark, so the null one found afterwards must have come out of the
    // decoding.
    Bookmark dropped = linkBookmark("stale");
    ASSERT_TRUE(BookmarkDragObject::decode(drag->mimeData(), dropped));
    EXPECT_TRUE(dropped.isNull()) << "the button's own bookmark, not one made from its link";
    EXPECT_EQ(dropped.url(), plain->bookmark().url());
    // The drag takes over the mouse, so the button must not stay pressed; nor may the release
    // count as a click.
    EXPECT_FALSE(plain->isDown()) << "the drag leaves the button released";
    EXPECT_EQ(clicked.count(), 0);
}
