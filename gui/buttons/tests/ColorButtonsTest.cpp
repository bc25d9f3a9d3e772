// Colour buttons: geometry of the swatch and arrow zones, swatch painting, and the grid of named
// colours that checks the current cell and closes its menu.
#include <gui/buttons/ColorToolButton.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/q3/Q3PopupMenu.h>

#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <WindowScreenshot.h>

TEST(ColorButtons, ZonesSizesAndSwatch)
{
    QWidget window;
    auto *button = new ColorToolButton(QColor(Qt::red), &window);
    button->setIconSize(QSize(22, 22));
    // Ten more icon pixels, 22 to 32, add sixteen to both sides of the hint (31 to 47, 20 to 36),
    // so the hint is not the icon plus a fixed margin.
    EXPECT_EQ(button->sizeHint(), QSize(31, 20));
    button->setIconSize(QSize(32, 32));
    EXPECT_EQ(button->sizeHint(), QSize(47, 36));
    button->setGeometry(5, 5, 47, 36);
    auto *plain = new ColorToolButton(QColor(), &window);
    plain->setMenu(nullptr);
    plain->setGeometry(60, 5, 36, 36);
    EXPECT_EQ(plain->sizeHint(), QSize(20, 20));
    showAndWait(window, QSize(110, 50));

    // The two zones meet without a gap: 38 columns of swatch, then 9 of arrow from x 38, together
    // the button's 47.
    EXPECT_EQ(button->buttonRect(), QRect(0, 0, 38, 36));
    EXPECT_EQ(button->dropdownRect(), QRect(38, 0, 9, 36));
    EXPECT_TRUE(plain->dropdownRect().isNull());
    EXPECT_EQ(plain->buttonRect(), plain->rect());
    QImage image = button->grab().toImage();
    // The middle of the 38 x 36 swatch zone.
    EXPECT_EQ(QColor(image.pixel(19, 18)), QColor(Qt::red));
    EXPECT_EQ(image.pixel(3, 3), button->palette().color(QPalette::Mid).rgb()) << "the swatch's outline";
    // Column 4 is the middle of the 9 arrow columns; row 19 lies just under half the height.
    EXPECT_EQ(image.pixel(38 + 4, 18 + 1), button->palette().color(QPalette::Text).rgb()) << "the arrow's tip";
    button->setPopupDelay(300);
    EXPECT_TRUE(button->dropdownRect().isNull()) << "with a delay the whole button is the swatch";
    button->setPopupDelay(0);

    image = plain->grab().toImage();
    int black = 0, white = 0;
    // Scans the middle row and leaves out 4 pixels at each end, so the outline is not counted.
    for (int x = 4; x < 32; ++x) {
        const QRgb c = image.pixel(x, 18);
        black += c == qRgb(0, 0, 0);
        white += c == qRgb(255, 255, 255);
    }
    EXPECT_GT(black, 2) << "no colour: a hatch";
    EXPECT_GT(white, 10) << "over white";
    saveWindowScreenshot(&window);
}

TEST(ColorButtons, GridChecksTheCurrentCellAndClosesItsMenu)
{
    ColorToolButton button(QColor(Qt::red), nullptr);
    // Called directly, so the grid can be examined before a menu is shown.
    button.menuAboutToShow();
    ColorGrid *grid = button.colorGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columns(), 8);
    const QList<StaticColorToolButton *> cells = grid->findChildren<StaticColorToolButton *>();
    ASSERT_EQ(cells.size(), 40);
    int checked = 0;
    for (StaticColorToolButton *cell : cells)
        checked += cell->isChecked();
    EXPECT_EQ(checked, 1) << "red is one of the named colours";
    EXPECT_EQ(cells[0]->sizeHint(), QSize(18, 18));

    QSignalSpy changed(grid, &ColorGrid::colorChanged);
    grid->setColor(QColor(1, 2, 3));
    checked = 0;
    for (StaticColorToolButton *cell : cells)
        checked += cell->isChecked();
    EXPECT_EQ(checked, 0) << "a colour no cell has unchecks all";
    EXPECT_EQ(changed.count(), 1) << "and still reports it";

    QSignalSpy buttonChanged(&button, &ColorToolButton::colorChanged);
    QMenu *menu = button.menu();
    // exec runs its own event loop and returns only when the menu closes, so the click has to be
    // queued beforehand. The captured locals stay alive while exec runs. A cell that left the menu
    // open would hang the test here.
    QTimer::singleShot(100, [&] {
        EXPECT_TRUE(menu->isVisible());
        cells[13]->click();
    });
    menu->exec(QPoint(0, 0));
    EXPECT_FALSE(menu->isVisible()) << "choosing a cell closes the menu that holds the grid";
    EXPECT_EQ(button.color(), cells[13]->color());
    EXPECT_EQ(buttonChanged.count(), 1);

    // The same route for the cell outside the 40 colours.
    QTimer::singleShot(100, [&] { button.noColorCell()->click(); });
    menu->exec(QPoint(0, 0));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(button.color().isValid()) << "the cell for no colour";
    EXPECT_TRUE(button.noColorCell()->isChecked());
}
