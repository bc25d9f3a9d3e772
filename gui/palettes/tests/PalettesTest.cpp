// The standard colours and the colour button's menu built from them, the palette colours, their
// swatches and strips, and the bookmark rows that show a swatch.
#include <gui/buttons/ColorToolButton.h>
#include <gui/lists/BookmarkItem.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/paint/FillStyle.h>
#include <gui/palettes/PaletteStrip.h>
#include <gui/palettes/StandardColors.h>
#include <gui/q3/Q3PopupMenu.h>
#include <settings/PaletteColors.h>

#include <QBoxLayout>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTimer>
#include <QWidgetAction>
#include <QToolButton>
#include <WindowScreenshot.h>

namespace {

// The main window as the colour button looks it up, by class name.
class Q3MainWindow : public QMainWindow
{
    Q_OBJECT
};

QList<QToolButton *> stripButtons(const PaletteStrip &strip)
{
    return strip.findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
}

// The rows of the strip's layout and how many widgets each holds.
QList<int> rowSizes(const PaletteStrip &strip)
{
    QList<int> sizes;
    auto *outer = static_cast<QBoxLayout *>(strip.layout());
    for (int i = 0; i < outer->count(); ++i)
        if (QLayout *row = outer->itemAt(i)->layout())
            sizes << row->count();
    return sizes;
}

} // namespace

TEST(StandardColors, TableByIndexAndName)
{
    const QList<const QColor *> &colors = standardColorList();
    ASSERT_EQ(colors.size(), 40);
    EXPECT_EQ(colors.first(), standardColorAt(0));
    EXPECT_EQ(*standardColorAt(1), QColor(153, 51, 0));
    EXPECT_EQ(*standardColorAt(23), QColor(153, 153, 153));
    EXPECT_EQ(*standardColorAt(39), QColor(Qt::white));
    EXPECT_EQ(standardColorAt(40), nullptr);
    EXPECT_EQ(standardColorByName("Gray-80%"), QColor(51, 51, 51));
    EXPECT_EQ(standardColorByName("Grey-50%"), QColor(128, 128, 128));
    EXPECT_FALSE(standardColorByName("Gray-50%").isValid()) << "each name in its own spelling";
    EXPECT_EQ(colorDisplayName(*standardColorAt(9)), "#ff6600");
    for (const QColor *c : colors)
        EXPECT_EQ(c->alpha(), 255);
}

TEST(ColorButtons, ColourChangesChecksAndTips)
{
    ColorToolButton button(QColor(), nullptr);
    EXPECT_EQ(button.text(), "Color");
    EXPECT_EQ(button.toolTip(), "Color");
    QSignalSpy changed(&button, &ColorToolButton::colorChanged);
    button.setColor(QColor());
    EXPECT_EQ(changed.count(), 0) << "the colour it already has";

    button.menuAboutToShow();
    const QList<StaticColorToolButton *> cells = button.colorGrid()->findChildren<StaticColorToolButton *>();
    ASSERT_EQ(cells.size(), 40);
    EXPECT_EQ(cells[1]->toolTip(), "#993300") << "Brown shows its display name";
    EXPECT_EQ(cells[1]->text(), "#993300");
    StaticColorToolButton *automatic = button.noColorCell();
    EXPECT_EQ(automatic->text(), "Automatic");
    EXPECT_TRUE(automatic->isChecked());

    cells[5]->click();
    EXPECT_EQ(button.color(), *standardColorAt(5));
    EXPECT_TRUE(cells[5]->isChecked());
    EXPECT_FALSE(automatic->isChecked());
    automatic->click();
    EXPECT_FALSE(button.color().isValid());
    EXPECT_TRUE(automatic->isChecked());
    int checked = 0;
    for (StaticColorToolButton *cell : cells)
        checked += cell->isChecked();
    EXPECT_EQ(checked, 0);
    automatic->setChecked(false);
    automatic->click();
    EXPECT_TRUE(automatic->isChecked()) << "automatic again stays checked";
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(button.toolTip(), "Color") << "outside a main window the tip stays";

    Q3MainWindow window;
    auto *inBar = new ColorToolButton(QColor(), &window);
    inBar->setText("Foreground");
    inBar->setColor(QColor(Qt::red));
    EXPECT_EQ(inBar->toolTip(), "Foreground (#ff0000)");
}

TEST(PaletteColors, NamesHuesAndIds)
{
    const QStringList names = paletteColorNames();
    ASSERT_EQ(names.size(), 25);
    EXPECT_EQ(names.first(), "Red");
    EXPECT_EQ(paletteColorIndex("Dark Maroon"), 25);
    EXPECT_EQ(paletteColorIndex("Steel"), 11);
    EXPECT_EQ(paletteColorIndex("steel"), 0);
    EXPECT_EQ(paletteColorNames().size(), 25) << "a query does not extend the table";
    const QStringList hues = paletteHueNames();
    ASSERT_EQ(hues.size(), 20);
    EXPECT_EQ(hues.mid(9, 2), (QStringList{"Maroon", "Dark Red"}));
    EXPECT_FALSE(hues.contains("Charcoal"));
}

TEST(PaletteColors, SwatchesAreSharedPerId)
{
    const QPixmap *blue = FillStyle::pixmap(8);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(FillStyle::pixmap(8), blue);
    EXPECT_EQ(blue->size(), QSize(16, 16));
    EXPECT_EQ(FillStyle::pixmap(63), nullptr);
    const QImage image = blue->toImage();
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "rounded corners";
    EXPECT_EQ(qAlpha(image.pixel(8, 8)), 255);
    EXPECT_NE(image.pixel(8, 8), FillStyle::pixmap(1)->toImage().pixel(8, 8)) << "blue is not red";
    const QPixmap wide = FillStyle::renderPixmap(FillStyle(8), 30, 10, 0);
    EXPECT_EQ(wide.size(), QSize(30, 10));
}

TEST(PaletteStrips, RowsOfSwatchesAndClear)
{
    PaletteStrip hues(nullptr, "bookmark-palette", 1, true);
    QList<QToolButton *> buttons = stripButtons(hues);
    ASSERT_EQ(buttons.size(), 21);
    EXPECT_EQ(rowSizes(hues), (QList<int>{10, 10, 1}));
    EXPECT_EQ(buttons.last()->text(), "Clear");
    EXPECT_EQ(buttons.last()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(buttons[0]->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(buttons[0]->toolTip(), "Red");
    EXPECT_TRUE(buttons[0]->autoRaise());

    PaletteStrip full(nullptr, "project-palette", 0, false);
    EXPECT_EQ(stripButtons(full).size(), 25);
    EXPECT_EQ(rowSizes(full), (QList<int>{5, 5, 5, 5, 5}));
    showAndWait(hues, QSize(260, 80));
    saveWindowScreenshot(&hues);
}

TEST(PaletteStrips, ChoiceReportsIdAndNameAndClosesOnlyItsPopup)
{
    Q3PopupMenu menu;
    auto *strip = new PaletteStrip(&menu, nullptr, 1, true);
    auto *action = new QWidgetAction(&menu);
    action->setDefaultWidget(strip);
    menu.addAction(action);
    QSignalSpy ids(strip, qOverload<int>(&PaletteStrip::selected));
    QSignalSpy names(strip, qOverload<const QString &>(&PaletteStrip::selected));
    QTimer::singleShot(50, [&] {
        QToolButton *blue = nullptr;
        for (QToolButton *b : stripButtons(*strip))
            if (b->text() == "Blue")
                blue = b;
        ASSERT_NE(blue, nullptr);
        blue->click();
    });
    menu.exec(QPoint(10, 10));
    EXPECT_FALSE(menu.isVisible());
    ASSERT_EQ(ids.count(), 1);
    EXPECT_EQ(ids[0][0].toInt(), 8);
    EXPECT_EQ(names[0][0].toString(), "Blue");

    QWidget window;
    auto *inWindow = new PaletteStrip(&window, nullptr, 1, true);
    showAndWait(window, QSize(260, 80));
    QSignalSpy cleared(inWindow, qOverload<int>(&PaletteStrip::selected));
    stripButtons(*inWindow).last()->click();
    ASSERT_EQ(cleared.count(), 1);
    EXPECT_EQ(cleared[0][0].toInt(), 0);
    EXPECT_TRUE(window.isVisible()) << "a strip in a window's tool strip leaves the window open";
}

TEST(BookmarkRows, ColourSwatchInTheFirstColumn)
{
    CorvelListView view(nullptr, "Bookmarks");
    view.addColumn("File");
    view.addColumn("Line");
    BookmarkItem empty(&view, nullptr);
    EXPECT_EQ(empty.line(), -1);
    EXPECT_EQ(empty.number(), -1);
    EXPECT_TRUE(empty.path().isNull());
    EXPECT_EQ(empty.pixmap(0), nullptr) << "no colour, no swatch";
    BookmarkItem row(&view, &empty, "/src/main.c", 41, 3, 8);
    EXPECT_EQ(row.number(), 0);
    EXPECT_EQ(row.line(), 41);
    EXPECT_EQ(row.path(), "/src/main.c");
    EXPECT_TRUE(row.dragEnabled());
    EXPECT_EQ(row.pixmap(0), FillStyle::pixmap(8)) << "the shared swatch";
    EXPECT_EQ(row.pixmap(1), nullptr);
    row.setColor(paletteColorIndex("Red"));
    EXPECT_EQ(row.pixmap(0), FillStyle::pixmap(1));
}

#include "PalettesTest.moc"
