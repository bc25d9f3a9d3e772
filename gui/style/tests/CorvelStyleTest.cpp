// The IDE's style: what it draws itself for the Qt 3 support widgets and the toolkit's frames,
// checked by sampling pixels in a light and a dark palette, its metrics, hit tests and disabled icons.
#include <gui/edits/CorvelLineEdit.h>
#include <gui/icons/SVGIconEngine.h>
#include <gui/icons/StyleImages.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3Header.h>
#include <gui/q3/Q3ListViewItem.h>
#include <gui/q3/Q3PopupMenu.h>
#include <gui/q3/Q3StyleOptionQ3ListView.h>
#include <gui/q3/Q3TitleBar.h>
#include <gui/style/CorvelStyle.h>

#include <QFrame>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>
#include <WindowScreenshot.h>
#include <memory>

namespace {

// The name goes into failure messages and screenshot names, to tell which palette failed.
struct Look {
    const char *name;
    QPalette palette;
};

QPalette makePalette(const QColor &window, const QColor &base, const QColor &text, const QColor &highlight)
{
    // QPalette derives the button, light, mid and dark shades from this one colour. The tests read
    // those shades back from the palette instead of fixing their values.
    QPalette p(window);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// Light text on dark and dark text on light: a colour taken from the wrong role may pass in one
// palette but should show in the other.
std::vector<Look> looks()
{
    return {{"light", makePalette(QColor("#eff0f1"), Qt::white, QColor("#232629"), QColor("#3daee9"))},
            {"dark", makePalette(QColor("#31363b"), QColor("#232629"), QColor("#eff0f1"), QColor("#2a6fa0"))}};
}

QImage canvas(const QSize &size, const QColor &fill)
{
    // In this format pixel() returns plain colour values that compare directly with QColor::rgb().
    QImage image(size, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// The leftmost and rightmost columns holding a pixel of the colour, within the row band.
std::pair<int, int> columnsOf(const QImage &image, const QColor &color, int top, int bottom)
{
    // Without a match these starting values come back, so a right edge of -1 means the colour was
    // not found. Only exact matches count, so blended edge pixels are ignored.
    int left = image.width(), right = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color.rgb()) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    return {left, right};
}

// A row of no height, as a collapsed group row.
struct FlatItem : Q3ListViewItem {
    using Q3ListViewItem::Q3ListViewItem;
    void setup() override
    {
        // The base setup() runs first, so that the zero is the last height set.
        Q3ListViewItem::setup();
        setHeight(0);
    }
};

// Each test gets a fresh style, and it outlives the widgets created in the test body, which
// matters because QWidget::setStyle() takes no ownership. The disabled-icon mode is not part of
// the object and carries over from one test to the next.
struct Style : ::testing::Test {
    CorvelStyle style;
};

} // namespace

TEST_F(Style, PixelMetricsOfToolButtonsAndFlatLineEdits)
{
    QToolButton button;
    CorvelLineEdit flat(nullptr, "memory-address-line-edit:flat");
    CorvelLineEdit otherCase(nullptr, "memory-address-line-edit:FLAT");
    CorvelLineEdit framed(nullptr, "memory-address-line-edit");
    // Has the right suffix but the wrong class, so both conditions are needed for a zero width.
    QWidget plain;
    plain.setObjectName("x:flat");
    EXPECT_EQ(style.pixelMetric(QStyle::PM_ButtonShiftHorizontal, nullptr, &button), 0);
    EXPECT_EQ(style.pixelMetric(QStyle::PM_ButtonShiftVertical, nullptr, &button), 0);
    EXPECT_EQ(style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &flat), 0);
    const int base = style.baseStyle()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &framed);
    // The flat edit's 0 proves something only if the base style gives a frame width above 0.
    EXPECT_GT(base, 0);
    EXPECT_EQ(style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &otherCase), base);
    EXPECT_EQ(style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &plain), base) << "only the toolkit's edits";
    // Without a widget there is no class to test, so the base style answers.
    EXPECT_EQ(style.pixelMetric(QStyle::PM_ButtonShiftHorizontal, nullptr, nullptr),
              style.baseStyle()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, nullptr, nullptr));
}

TEST(StyleOverWindows, PressedToolButtonKeepsItsTextInPlace)
{
    // Over a base style that shifts pressed buttons, so that keeping them still is the style's doing.
    CorvelStyle corvel;
    // The proxy takes ownership of its base style, which is why the comparison below creates a
    // second instance.
    corvel.setBaseStyle(QStyleFactory::create("Windows"));
    std::unique_ptr<QStyle> windows(QStyleFactory::create("Windows"));
    // If this base style did not shift pressed buttons, the test could not tell the override from
    // the default.
    ASSERT_GT(windows->pixelMetric(QStyle::PM_ButtonShiftHorizontal, nullptr, nullptr), 0);
    // Returns how far the text moves when the button is pressed: the top left corner of its
    // bounding box when down, less that when released.
    auto shift = [](QStyle *style) {
        QToolButton button;
        button.setStyle(style);
        button.setText("Go");
        showAndWait(button, QSize(60, 26));
        const QColor text = button.palette().color(QPalette::ButtonText);
        auto textBox = [&] {
            const QImage shot = button.grab().toImage();
            // Starts as a null rectangle, so the first matching pixel becomes the box and later
            // ones extend it.
            QRect box;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (shot.pixel(x, y) == text.rgb())
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        const QRect released = textBox();
        button.setDown(true);
        // grab() renders the button anew, so the pressed state shows without waiting for a paint
        // event.
        return textBox().topLeft() - released.topLeft();
    };
    EXPECT_EQ(shift(&corvel), QPoint(0, 0));
    EXPECT_NE(shift(windows.get()), QPoint(0, 0)) << "the base style alone shifts it";
}

TEST_F(Style, LineEditFramesAreDarkLinesAndFlatOnesHaveNone)
{
    for (const Look &look : looks()) {
        QWidget window;
        window.setPalette(look.palette);
        auto *layout = new QVBoxLayout(&window);
        auto *framed = new CorvelLineEdit(&window, "address");
        auto *flat = new CorvelLineEdit(&window, "address:flat");
        for (QWidget *w : {static_cast<QWidget *>(framed), static_cast<QWidget *>(flat)}) {
            // A style set on a widget does not reach its children, so each edit gets it directly;
            // the palette does come down from the window.
            w->setStyle(&style);
            layout->addWidget(w);
        }
        showAndWait(window, QSize(200, 70));
        saveWindowScreenshot(&window, look.name);
        const QColor dark = look.palette.color(QPalette::Dark);
        const QImage shot = framed->grab().toImage();
        // The middle of each of the four sides, so that a missing line on any one of them is
        // noticed.
        for (QPoint at : {QPoint(0, shot.height() / 2), QPoint(shot.width() / 2, 0),
                          QPoint(shot.width() - 1, shot.height() / 2), QPoint(shot.width() / 2, shot.height() - 1)})
            EXPECT_EQ(shot.pixel(at), dark.rgb()) << look.name << " at " << at.x() << "," << at.y();
        const QImage bare = flat->grab().toImage();
        EXPECT_NE(bare.pixel(0, bare.height() / 2), dark.rgb()) << look.name;

        // A frame option of another kind draws nothing.
        QImage image = canvas(QSize(20, 20), Qt::white);
        QPainter p(&image);
        // A plain option has the default type, not SO_Frame. The widget is still a line edit, so
        // the call enters the style's own branch and must leave the image white.
        QStyleOption other;
        other.rect = image.rect();
        other.palette = look.palette;
        style.drawPrimitive(QStyle::PE_FrameLineEdit, &other, &p, framed);
        p.end();
        EXPECT_EQ(image.pixel(0, 10), QColor(Qt::white).rgb());
    }
}

TEST_F(Style, HeaderSectionsAndLabelPrefixes)
{
    for (const Look &look : looks()) {
        Q3Header header;
        header.setPalette(look.palette);
        // Magenta is in neither palette, so a pixel the style did not paint is easy to recognise.
        QImage image = canvas(QSize(200, 24), Qt::magenta);
        QPainter p(&image);
        QStyleOptionHeader option;
        option.initFrom(&header);
        option.rect = image.rect();
        option.palette = look.palette;
        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        style.drawControl(QStyle::CE_HeaderSection, &option, &p, &header);
        p.end();
        EXPECT_EQ(image.pixel(100, 12), look.palette.color(QPalette::Button).rgb()) << look.name;
        // A raised panel has its light edge on the left; a sunken one would show the dark shade
        // there.
        EXPECT_EQ(image.pixel(0, 12), look.palette.color(QPalette::Light).rgb()) << "raised shade " << look.name;

        const QColor text = look.palette.color(QPalette::ButtonText);
        // Draws one label and returns the columns its text covers.
        auto labelColumns = [&](const QString &label, Qt::Alignment own) {
            QImage shot = canvas(QSize(200, 24), look.palette.color(QPalette::Button));
            QPainter painter(&shot);
            // Smoothed glyph edges would be blends of text and background, which the exact colour
            // search misses, so both the painter and the font have antialiasing turned off.
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            QFont font = painter.font();
            font.setStyleStrategy(QFont::NoAntialias);
            painter.setFont(font);
            QStyleOptionHeader o = option;
            o.text = label;
            o.textAlignment = own;
            style.drawControl(QStyle::CE_HeaderLabel, &o, &painter, &header);
            painter.end();
            return columnsOf(shot, text, 0, 24);
        };
        // The header's own alignment is the opposite of what the prefix asks for, so a prefix that
        // was ignored would put the text at the wrong end.
        const auto left = labelColumns("<Name", Qt::AlignRight);
        const auto right = labelColumns(">Name", Qt::AlignLeft);
        const auto centre = labelColumns("=Name", Qt::AlignLeft);
        const auto own = labelColumns("Name", Qt::AlignRight | Qt::AlignVCenter);
        // Fails when no text pixel was found, since the search then returns 200 and -1 and the
        // position checks below would mean nothing.
        ASSERT_LE(left.first, left.second) << look.name;
        // A few pixels are allowed for the space a font leaves beside its first letter.
        EXPECT_LT(left.first, 4);
        EXPECT_GT(right.second, 195);
        EXPECT_NEAR((centre.first + centre.second) / 2, 100, 4);
        EXPECT_EQ(own, right) << "without a prefix the header's own alignment holds";
        // A prefix left in the text would widen only its own label, and "<" and ">" stand at
        // opposite ends.
        EXPECT_NEAR(right.second - right.first, left.second - left.first, 1) << "the prefix itself is not drawn";
        EXPECT_EQ(labelColumns("", Qt::AlignLeft).second, -1) << "an empty text draws nothing";
    }
}

TEST_F(Style, MenuItemBadgesAndSwitches)
{
    Q3PopupMenu menu;
    // Draws one item straight through the style, without a popup window, so the positions depend
    // on the 240 by 24 image alone.
    auto draw = [&](const QString &text, bool enabled) {
        QImage image = canvas(QSize(240, 24), Qt::white);
        QPainter p(&image);
        QStyleOptionMenuItem option;
        option.initFrom(&menu);
        option.rect = image.rect();
        option.text = text;
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
        option.maxIconWidth = 0;
        style.drawControl(QStyle::CE_MenuItem, &option, &p, &menu);
        return image;
    };
    const QChar mark(0x21E5);
    const QImage label = draw("Label", true);
    // Whole images are compared, so neither the mark nor an empty badge may leave a pixel behind.
    EXPECT_EQ(draw(QString("Label") + mark, true), label) << "nothing after the mark shows the label only";
    const QImage on = draw(QString("Label") + mark + "+++", true);
    const QImage off = draw(QString("Label") + mark + "---", true);
    const QImage switchOn = switchOnPixmap()->toImage();
    // The switch pixmaps are 26 by 16 and sit 10 from the right edge, which gives x = 204 and y =
    // 4.
    const int x = 240 - 26 - 10, y = (24 - 16) / 2;
    // The probes at columns 6 and 20 lie in the left and right half of the switch.
    EXPECT_EQ(on.pixel(x + 6, y + 8), switchOn.pixel(6, 8)) << "the switch 10 pixels from the right edge";
    EXPECT_EQ(off.pixel(x + 20, y + 8), switchOffPixmap()->toImage().pixel(20, 8));
    EXPECT_NE(on.pixel(x + 6, y + 8), off.pixel(x + 6, y + 8));
    // Everything left of the switch must equal the plain label, so the characters "+++" are not
    // drawn as text.
    EXPECT_EQ(on.copy(0, 0, x - 1, 24), label.copy(0, 0, x - 1, 24)) << "the badge is not part of the label";

    const QImage badge = draw(QString("Label") + mark + "New", true);
    const QImage greyBadge = draw(QString("Label") + mark + "New", false);
    // Columns 180 to 229 end where the 10-pixel margin begins, so this strip is where a
    // right-aligned badge falls.
    EXPECT_NE(badge.copy(180, 0, 50, 24), label.copy(180, 0, 50, 24)) << "a badge at the right end";
    EXPECT_EQ(badge.pixel(235, 12), label.pixel(235, 12)) << "kept 10 pixels off the edge";
    EXPECT_NE(badge.copy(180, 0, 50, 24), greyBadge.copy(180, 0, 50, 24)) << "disabled items take another style";
}

// Here the real popup builds the options, so the text with its mark has to pass from the action to
// the style unchanged.
TEST_F(Style, PopupMenuShowsItsItemsBadgesAndSwitches)
{
    Q3PopupMenu menu;
    menu.setStyle(&style);
    const QChar mark(0x21E5);
    QAction *on = menu.addAction(QString("Show Line Numbers") + mark + "+++");
    QAction *badged = menu.addAction(QString("Build") + mark + "F7 pending");
    menu.popup(QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    saveWindowScreenshot(&menu);
    const QImage shot = menu.grab().toImage();
    const QRect onRow = menu.actionGeometry(on);
    const QImage switchOn = switchOnPixmap()->toImage();
    // The same sum as in drawMenuItem, starting from the action's rectangle, plus the probe at (6,
    // 8) inside the switch.
    const QPoint at(onRow.left() + onRow.width() - 26 - 10 + 6, onRow.top() + (onRow.height() - 16) / 2 + 8);
    EXPECT_EQ(shot.pixel(at), switchOn.pixel(6, 8)) << "the on switch at the item's right end";
    const QRect badgeRow = menu.actionGeometry(badged);
    // The badge strip runs from 40 to 11 pixels off the right edge, outside the margin. The strip
    // from the other row ends 50 pixels off that edge, left of the switch, which begins 36 off it.
    EXPECT_NE(shot.copy(badgeRow.right() - 40, badgeRow.top(), 30, badgeRow.height()),
              shot.copy(onRow.right() - 80, onRow.top(), 30, onRow.height()))
        << "the badge is drawn where the switch row is blank";
    menu.close();
}

TEST_F(Style, AMenuTallerThanTheScreenScrollsInOneColumn)
{
    Q3PopupMenu menu;
    menu.setStyle(&style);
    QAction *first = nullptr;
    // Enough entries to be taller than an ordinary screen, so the menu has to scroll or split into
    // columns.
    for (int i = 0; i < 80; ++i) {
        QAction *action = menu.addAction(QString("Entry %1").arg(i));
        first = first ? first : action;
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    menu.popup(screen.topLeft());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    saveWindowScreenshot(&menu);
    EXPECT_LE(menu.height(), screen.height());
    // The first action's width is that of one column, so a menu with two columns would be at least
    // twice as wide.
    EXPECT_LT(menu.width(), 2 * menu.actionGeometry(first).width()) << "one column, not several";
    menu.close();
}

TEST_F(Style, RaisedBoxFramesAreMidAndSunkenOnesTheBaseStyles)
{
    for (const Look &look : looks()) {
        // The style draws only the box that is not sunken; the sunken one shows that the state
        // check hands it on to the base style.
        for (bool sunken : {false, true}) {
            QFrame frame;
            frame.setPalette(look.palette);
            frame.setFrameStyle(QFrame::Box | (sunken ? QFrame::Sunken : QFrame::Raised));
            frame.setLineWidth(1);
            QImage image = canvas(QSize(40, 30), Qt::magenta);
            QPainter p(&image);
            QStyleOptionFrame option;
            option.initFrom(&frame);
            option.rect = image.rect();
            option.palette = look.palette;
            option.frameShape = QFrame::Box;
            option.lineWidth = 1;
            // Added to the state taken from the frame, because the style decides by the option's
            // state and not by the widget.
            option.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
            style.drawControl(QStyle::CE_ShapedFrame, &option, &p, &frame);
            p.end();
            const QColor mid = look.palette.color(QPalette::Mid);
            // One pixel from each side. A shaded box differs from Mid on at least one of them, so
            // this is false for the base style's sunken frame.
            const bool allMid = image.pixel(0, 15) == mid.rgb() && image.pixel(39, 15) == mid.rgb() &&
                                image.pixel(20, 0) == mid.rgb() && image.pixel(20, 29) == mid.rgb();
            EXPECT_EQ(allMid, !sunken) << look.name << (sunken ? " sunken" : " raised");
            // Holds for both frames: neither may paint over the contents.
            EXPECT_EQ(image.pixel(20, 15), QColor(Qt::magenta).rgb()) << "no fill";
        }
    }
}

TEST_F(Style, ListViewBranchesAreMarkersWithoutLines)
{
    for (const Look &look : looks()) {
        QWidget window;
        window.setPalette(look.palette);
        auto *view = new CorvelListView(&window, "Tree");
        view->setStyle(&style);
        view->addColumn("Name", 200);
        // A negative column turns sorting off, so the rows keep the order given by the "after"
        // arguments.
        view->setSorting(-1);
        // Decorating the root gives the top-level item a tree step of its own and pushes its
        // children's markers into the second step.
        view->setRootIsDecorated(true);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        auto *root = new Q3ListViewItem(view, "root");
        auto *leaf = new Q3ListViewItem(root, "leaf");
        auto *expandable = new Q3ListViewItem(root, leaf, "expandable");
        // Has no children, so its marker can only come from the Expandable flag.
        expandable->setExpandable(true);
        auto *open = new Q3ListViewItem(root, expandable, "open");
        new Q3ListViewItem(open, "child");
        // Has a child but no height, the case in which the child count alone must not produce a
        // marker. It is the last child of the root, so only its place lies below the open item's
        // child.
        auto *flatParent = new FlatItem(root, open, "zero height");
        new Q3ListViewItem(flatParent, "hidden child");
        root->setOpen(true);
        open->setOpen(true);
        ASSERT_TRUE(view->styleDrawsBranches());
        showAndWait(window, QSize(260, 200));
        saveWindowScreenshot(&window, look.name);

        const QImage shot = view->viewport()->grab().toImage();
        // Taken from the pixmap itself, so the test follows a change of the marker's colour. The
        // search for the open marker uses the same colour.
        const QColor marker = branchClosedPixmap().toImage().pixelColor(1, 4);
        const int step = view->treeStepSize();
        // The markers of the root's children sit in the second tree step.
        auto markerIn = [&](Q3ListViewItem *item) {
            const QRect r = view->itemRect(item);
            // Cuts out the second step, then looks only at the item's rows. The band's end is
            // exclusive, hence the 1 added to bottom().
            return columnsOf(shot.copy(step, 0, step, shot.height()), marker, r.top(), r.bottom() + 1).second >= 0;
        };
        EXPECT_TRUE(markerIn(expandable)) << look.name << ": an expandable item without children";
        EXPECT_TRUE(markerIn(open)) << look.name;
        EXPECT_FALSE(markerIn(leaf)) << look.name;
        const int belowChild = view->itemRect(open->firstChild()).bottom() + 1;
        EXPECT_EQ(columnsOf(shot.copy(step, 0, step, shot.height()), marker, belowChild, shot.height()).second, -1)
            << look.name << ": an item with children and no height gets no marker";
        const QRect openRow = view->itemRect(open);
        const QRect expandableRow = view->itemRect(expandable);
        // The cut starts at the offsets drawListViewBranches uses, 2 left of the column's centre
        // and 4 above the row's middle, and covers the 6 by 9 pixels of a marker.
        EXPECT_NE(shot.copy(step + step / 2 - 2, openRow.top() + openRow.height() / 2 - 4, 6, 9),
                  shot.copy(step + step / 2 - 2, expandableRow.top() + expandableRow.height() / 2 - 4, 6, 9))
            << "open and closed markers differ";
        // No dotted connecting lines: the branch column between the rows shows only the base colour.
        const QRect leafRow = view->itemRect(leaf);
        // A connecting line would pass through the centre of the branch column at the top of the
        // leaf's row.
        EXPECT_EQ(shot.pixel(step + step / 2, leafRow.top() + 1), look.palette.color(QPalette::Base).rgb()) << look.name;
    }
}

TEST_F(Style, ListViewWithoutTheStyleKeepsItsOwnBranches)
{
    // No style is set on this view, so it uses the application's. This holds only while that is
    // not a CorvelStyle, so a test that replaces the application style has to put it back.
    CorvelListView view(nullptr, "Tree");
    EXPECT_FALSE(view.styleDrawsBranches()) << "the application style is not the IDE's";
}

TEST_F(Style, TitleBarGradientCloseButtonAndHitTest)
{
    for (const Look &look : looks()) {
        Q3TitleBar bar;
        bar.setStyle(&style);
        bar.setPalette(look.palette);
        bar.setWindowTitle("Watch 1");
        QSignalSpy closed(&bar, &Q3TitleBar::doClose);
        showAndWait(bar, QSize(240, 22));
        saveWindowScreenshot(&bar, look.name);
        const QImage shot = bar.grab().toImage();
        const QColor early = shot.pixel(0, 1);
        // Three quarters of the way along the 240-pixel bar, where the colour should be much
        // nearer to Base than to Highlight.
        const QColor late = shot.pixel(180, 1);
        const QColor base = look.palette.color(QPalette::Base);
        const QColor highlight = look.palette.color(QPalette::Highlight);
        EXPECT_NEAR(early.blue(), highlight.blue(), 2) << look.name << ": the gradient starts at Highlight";
        // In the light palette red goes from 61 to 255, so about 48 of the 194 steps should remain
        // here. In the dark one the whole distance is only 7.
        EXPECT_LT(qAbs(late.red() - base.red()), qAbs(highlight.red() - base.red())) << "the gradient runs to Base";
        // The caption is drawn in the highlighted-text colour from x = 8.
        EXPECT_GE(columnsOf(shot, look.palette.color(QPalette::HighlightedText), 0, 22).first, 8);

        QStyleOptionTitleBar option;
        option.initFrom(&bar);
        option.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton;
        // QCommonStyle lays out the close button only if the system-menu hint is set; without it
        // the rectangle below would be empty.
        option.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
        // Asks the same function that the style draws and hit-tests with, so the expected
        // rectangle cannot drift away from the real one.
        const QRect close = style.QCommonStyle::subControlRect(QStyle::CC_TitleBar, &option,
                                                               QStyle::SC_TitleBarCloseButton, &bar);
        ASSERT_TRUE(close.isValid());
        EXPECT_EQ(bar.subControlAt(close.center()), QStyle::SC_TitleBarCloseButton);
        EXPECT_EQ(bar.subControlAt(close.topLeft()), QStyle::SC_TitleBarCloseButton) << "edges included";
        EXPECT_EQ(bar.subControlAt(QPoint(5, 5)), QStyle::SC_TitleBarLabel);
        // Further left along the bar, where a title bar with more buttons would have the next one.
        EXPECT_EQ(bar.subControlAt(QPoint(close.left() - 30, close.center().y())), QStyle::SC_TitleBarLabel)
            << "no other buttons";
        // A click on the label must not close the bar. The spy keeps counting, so the 1 expected
        // after the second click belongs to the close button alone.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(40, 10));
        EXPECT_EQ(closed.count(), 0);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, close.center());
        EXPECT_EQ(closed.count(), 1);
    }
}

TEST_F(Style, WrongOptionKindsDrawNothing)
{
    Q3Header header;
    CorvelListView view(nullptr, "v");
    Q3TitleBar bar;
    QImage image = canvas(QSize(30, 30), Qt::magenta);
    QPainter p(&image);
    // The widgets have the right classes, so each call reaches the style's own drawing code; only
    // the option's kind is wrong.
    QStyleOption plainOption;
    plainOption.rect = image.rect();
    QStyleOptionComplex complexOption;
    complexOption.rect = image.rect();
    style.drawControl(QStyle::CE_HeaderLabel, &plainOption, &p, &header);
    style.drawComplexControl(QStyle::CC_TitleBar, &complexOption, &p, &bar);
    style.drawComplexControl(Q3Style::CC_Q3ListView, &complexOption, &p, &view);
    p.end();
    // A grid of 25 points, enough to notice a fill or a title bar; the first painted point ends
    // the test.
    for (int y = 0; y < 30; y += 7)
        for (int x = 0; x < 30; x += 7)
            ASSERT_EQ(image.pixel(x, y), QColor(Qt::magenta).rgb());
}

TEST_F(Style, DisabledIconsTintedOrFaded)
{
    QImage source(2, 1, QImage::Format_ARGB32);
    // White and black are the two ends of the brightness scale: the tint keeps all of the white
    // pixel's opacity and the least of the black one's.
    source.setPixel(0, 0, qRgba(255, 255, 255, 255));
    source.setPixel(1, 0, qRgba(0, 0, 0, 255));
    const QPixmap pm = QPixmap::fromImage(source);
    QStyleOption option;
    const QImage normal = style.generatedIconPixmap(QIcon::Normal, pm, &option).toImage();
    EXPECT_EQ(normal.pixel(0, 0), source.pixel(0, 0));

    setDisabledIconTint(QColor("#606060"));
    EXPECT_EQ(disabledIconMode(), 1);
    QImage tinted = style.generatedIconPixmap(QIcon::Disabled, pm, &option).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(tinted.pixel(0, 0), qRgba(0x60, 0x60, 0x60, 255));
    EXPECT_EQ(qAlpha(tinted.pixel(1, 0)), 30) << "black keeps 30/255 of its opacity";
    // At alpha 30 the channel 96 is stored as 11, and 11 * 255 / 30 comes back as about 93, hence
    // the tolerance of 4.
    EXPECT_NEAR(qRed(tinted.pixel(1, 0)), 0x60, 4) << "pixmaps store colours premultiplied";

    // The SVG engine passes its pixmaps through the application's style.
    QPointer<QStyle> previous = QApplication::style();
    // Read before the new style is set, because QApplication deletes the style it replaces and the
    // pointer is then null.
    const QString previousName = previous->objectName();
    QApplication::setStyle(new CorvelStyle);
    // An opaque white icon has full brightness, so after tinting it should show exactly the tint
    // colour at full opacity.
    const QIcon icon = makeSvgIcon(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
<rect width="8" height="8" fill="#ffffff"/></svg>)",
                                   false);
    const QImage disabled = icon.pixmap(QSize(8, 8), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(disabled.pixel(4, 4), qRgba(0x60, 0x60, 0x60, 255));

    setDisabledIconOpacity(0.5);
    EXPECT_EQ(disabledIconMode(), 2);
    // Goes through the fixture's style, not the application's: the setter's change applies to
    // both.
    const QImage faded = style.generatedIconPixmap(QIcon::Disabled, pm, &option).toImage().convertToFormat(QImage::Format_ARGB32);
    // 255 * 0.5 is 127.5, and the conversion to int drops the fraction.
    EXPECT_EQ(qAlpha(faded.pixel(0, 0)), 127);
    EXPECT_EQ(qRed(faded.pixel(0, 0)), 255) << "fading keeps the colour";
    // Later tests count on the application's former style. One without a name cannot be created
    // again, so Fusion takes its place.
    QApplication::setStyle(QStyleFactory::create(previousName.isEmpty() ? QStringLiteral("Fusion") : previousName));
}

TEST(CorvelStyleImages, BranchMarkersAndSwitchesHaveTheirSizes)
{
    // drawListViewBranches centres the markers with fixed offsets of 2 and 4, which fit only this
    // size, so a new image of another size needs new offsets there.
    EXPECT_EQ(branchClosedPixmap().size(), QSize(6, 9));
    EXPECT_EQ(branchOpenPixmap().size(), QSize(6, 9));
    const QImage open = branchOpenPixmap().toImage();
    EXPECT_GT(open.pixelColor(3, 3).alpha(), 0) << "the open marker points down from its top";
    // A shape that narrows downwards leaves the lower left corner empty.
    EXPECT_EQ(open.pixelColor(0, 7).alpha(), 0);
}
