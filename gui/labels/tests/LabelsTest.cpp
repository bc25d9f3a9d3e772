// The self-painting labels: their size hints, what each setter repaints, and what they draw.
#include <gui/labels/CorvelLabel.h>
#include <gui/labels/MenuTitle.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/labels/MessageLabel.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/labels/TitleLabel.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <QSignalSpy>
#include <QVBoxLayout>
#include <WindowScreenshot.h>

namespace {

QPixmap square(int size, const QColor &colour)
{
    QPixmap pm(size, size);
    pm.fill(colour);
    return pm;
}

// Counts paint events, to tell a repaint from none.
struct Painted : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

int columnsWith(const QImage &image, int y, const QColor &colour)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += image.pixel(x, y) == colour.rgb() ? 1 : 0;
    return n;
}

} // namespace

TEST(Labels, TextIconLabelSizeHintAndSlots)
{
    QWidget window;
    TextIconLabel label(&window, "readout");
    label.setText(0, "Ln 12");
    const QFontMetrics fm(label.font());
    EXPECT_EQ(label.sizeHint(), QSize(2 + 4 + fm.horizontalAdvance("Ln 12") + 2, fm.height()));
    label.setText(20, "x");
    label.setText(-1, "x");
    EXPECT_EQ(label.sizeHint().width(), 2 + 4 + fm.horizontalAdvance("Ln 12") + 2) << "out-of-range slots ignored";

    label.setText(0, QString());
    label.setIconSpacing(4);
    label.setIcon(0, square(10, Qt::red));
    label.setIcon(2, square(12, Qt::blue));
    EXPECT_EQ(label.sizeHint(), QSize(2 + 4 + 10 + 4 + 12, 12)) << "spacing once, before the second item";
    label.setVerticalMargin(3);
    EXPECT_EQ(label.sizeHint().height(), 18);

    label.setBold(1, true);
    label.setText(1, "Col");
    QFont bold = label.font();
    bold.setWeight(QFont::Bold);
    EXPECT_EQ(label.sizeHint().width(), 2 + 4 + 10 + QFontMetrics(bold).horizontalAdvance("Col") + 2 + 4 + 12);

    window.resize(200, 30);
    label.setGeometry(0, 0, 200, 30);
    showAndWait(window, QSize(200, 30));
    Painted counter;
    label.installEventFilter(&counter);
    label.setText(1, "Col");
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0) << "the same text neither repaints nor relayouts";
    label.setIconSpacing(4);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1) << "the same spacing still repaints";
    counter.paints = 0;
    label.setMargin(2);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0) << "the same margin changes nothing";

    QImage image = label.grab().toImage();
    // Placement 1: icon 0 at x 2, spacing 4 after every slot, then text 1, spacing, icon 2.
    EXPECT_EQ(QColor(image.pixel(2, 15)), QColor(Qt::red));
    label.setIconPlacement(TextIconLabel::RightEdge);
    image = label.grab().toImage();
    EXPECT_EQ(columnsWith(image, 15, Qt::red), 0) << "no icon in the row; the last drawn covers the first";
    EXPECT_EQ(QColor(image.pixel(200 - 5 - 6, 15)), QColor(Qt::blue)) << "all icons at the right edge, last on top";
    saveWindowScreenshot(&window);

    label.setText(19, "last");
    label.clear();
    for (int i : {0, 1, 2, 19})
        EXPECT_TRUE(label.text(i).isEmpty() && label.icon(i).isNull() && !label.isBold(i)) << "pane " << i;
    EXPECT_EQ(label.sizeHint().width(), 2 + 4) << "nothing but the margin is left";
}

TEST(Labels, TextIconLabelBoldFontIsTakenAtConstruction)
{
    QWidget window;
    TextIconLabel label(&window, nullptr);
    const QFont original = label.font();
    QFont big = original;
    big.setPointSize(original.pointSize() * 3);
    label.setFont(big);
    label.setBold(0, true);
    label.setText(0, "Ln 12");
    QFont bold = original;
    bold.setWeight(QFont::Bold);
    EXPECT_EQ(label.sizeHint(), QSize(2 + 4 + QFontMetrics(bold).horizontalAdvance("Ln 12") + 2,
                                      QFontMetrics(big).height()))
        << "the bold text keeps the old font's width, the row takes the widget's font height";
}

TEST(Labels, CorvelLabelFillEventsAndMessageBoxTitle)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *label = new CorvelLabel("Connected", &window, "status");
    label->setFillStyle(FillStyle(35));
    auto *title = new MessageBoxTitleLabel("Build failed", &window, true);
    title->setIcon(square(32, Qt::darkRed));
    auto *message = new MessageLabel("Click to hide", &window);
    layout->addWidget(label);
    layout->addWidget(title);
    layout->addWidget(message);
    showAndWait(window, QSize(300, 160));

    EXPECT_EQ(label->palette().color(QPalette::WindowText), FillStyle(35).textColor());
    const QImage image = label->grab().toImage();
    const QColor corner = image.pixelColor(1, 1);
    EXPECT_GT(corner.green(), corner.red() + 40) << "the fill is painted under the text";
    QSignalSpy doubled(label, &CorvelLabel::doubleClicked);
    QSignalSpy menu(label, &CorvelLabel::contextMenuRequested);
    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_EQ(doubled.count(), 1);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), QPoint(103, 203));
    QApplication::sendEvent(label, &event);
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(menu.at(0).at(0).toPoint(), QPoint(103, 203));

    EXPECT_EQ(title->indent(), 52) << "a 32-pixel icon moves the text to 52";
    EXPECT_EQ(title->sizeHint().width(), title->QLabel::minimumSizeHint().width() + 52);
    EXPECT_EQ(QColor(title->grab().toImage().pixel(12, title->height() / 2)), QColor(Qt::darkRed));
    saveWindowScreenshot(&window);
    QTest::mouseClick(message, Qt::LeftButton);
    EXPECT_FALSE(message->isVisible());
}

TEST(Labels, TitleLabelRuleSecondTextAndPlacement)
{
    QWidget window;
    auto *title = new TitleLabel("Registers", &window);
    title->setGeometry(0, 0, 300, 24);
    title->setSecondText("(12 groups)");
    const QFontMetrics fm = title->fontMetrics();
    const int full = 6 + fm.horizontalAdvance("Registers") + 2 + fm.horizontalAdvance("(12 groups)") + 2;
    EXPECT_EQ(title->sizeHint().width(), full);
    title->setSecondTextShown(false);
    EXPECT_EQ(title->sizeHint().width(), full) << "a hidden second text keeps its room";
    title->setSecondTextShown(true);
    showAndWait(window, QSize(300, 24));

    const QColor rule(Qt::magenta);
    EXPECT_EQ(columnsWith(title->grab().toImage(), 12, rule), 0) << "no rule without a line colour";
    title->setLineColor(rule);
    const int ruleColumns = columnsWith(title->grab().toImage(), 12, rule);
    EXPECT_GT(ruleColumns, 50);
    const int afterTexts = title->indent() + fm.horizontalAdvance("Registers") + fm.horizontalAdvance(" ") +
                           fm.horizontalAdvance("(12 groups)") + fm.horizontalAdvance("  ");
    EXPECT_EQ(ruleColumns, 300 - 5 - afterTexts + 1) << "from after the second text to 5 pixels before the end";
    saveWindowScreenshot(&window);
    title->setIconPlacement(TitleLabel::RightEdge);
    EXPECT_EQ(columnsWith(title->grab().toImage(), 12, rule), 0) << "placement 2 draws no rule";

    // A fill is painted with the next paint, like every other change of the heading.
    Painted painted;
    title->installEventFilter(&painted);
    title->setFillStyle(FillStyle(53));
    EXPECT_EQ(painted.paints, 0) << "no paint from within the setter";
    QCoreApplication::processEvents();
    EXPECT_GE(painted.paints, 1);

    TitleLabel scaled(square(16, Qt::red), "Big", &window, 2.0);
    EXPECT_EQ(scaled.font().pointSize(), int(title->font().pointSize() * 2.0));
    EXPECT_EQ(scaled.sizeHint().height(), qMax(16, scaled.fontMetrics().height()));
}

TEST(Labels, MenuTitleBadge)
{
    QWidget window;
    auto *plain = new MenuTitle("Window", &window);
    EXPECT_EQ(plain->sizeHint(), QSize(plain->QLabel::minimumSizeHint().width() + 30,
                                       plain->QLabel::minimumSizeHint().height()));
    auto *badged = new MenuTitle("Recent", &window);
    badged->setTitle("3 new");
    QFont small = badged->font();
    small.setPointSize(int(small.pointSize() * 0.8));
    EXPECT_EQ(badged->sizeHint().width(),
              badged->QLabel::minimumSizeHint().width() + 30 + QFontMetrics(small).horizontalAdvance("3 new") + 10);
    EXPECT_EQ(badged->margin(), 3);
    plain->setGeometry(0, 0, 200, 26);
    badged->setGeometry(0, 30, 200, 26);
    showAndWait(window, QSize(200, 60));
    const QImage image = plain->grab().toImage();
    EXPECT_EQ(image.pixel(100, 2), plain->palette().color(QPalette::Mid).rgb()) << "the rounded panel";
    EXPECT_NE(image.pixel(0, 0), plain->palette().color(QPalette::Mid).rgb()) << "its corner stays clear";
    saveWindowScreenshot(&window);
}
