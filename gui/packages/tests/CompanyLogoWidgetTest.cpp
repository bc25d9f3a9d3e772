// The company group rows of the package tree: the logo, the package-count badge that expands the
// group, the theme's white plate, and the order of the groups.
#include <gui/packages/PackageManagerCompanyLogoListViewItem.h>
#include <gui/packages/PackageManagerCompanyLogoWidget.h>
#include <gui/paint/ToolkitLook.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>
#include <WindowScreenshot.h>

namespace {

// The tree that the tests fill with group rows. Sorting is on before a row is added, so rows take
// their sorted places as they come.
struct Groups : ::testing::Test {
    QTreeWidget tree;
    void SetUp() override
    {
        tree.setColumnCount(3);
        tree.resize(520, 420);
        tree.setSortingEnabled(true);
        tree.sortByColumn(0, Qt::AscendingOrder);
    }
    PackageManagerCompanyLogoListViewItem *group(const QString &name, int packages)
    {
        auto *row = new PackageManagerCompanyLogoListViewItem(name, name == "Generic" ? 1 : 3);
        for (int i = 0; i < packages; ++i)
            new QTreeWidgetItem(row, QStringList{QString("%1 package %2").arg(name).arg(i)});
        tree.addTopLevelItem(row);
        return row;
    }
    void show()
    {
        tree.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
        QApplication::processEvents();
    }
    static void moveTo(QWidget *widget, const QPoint &position)
    {
        // Sent straight to the widget with no button held, so the hover code runs wherever the
        // real pointer is.
        QMouseEvent move(QEvent::MouseMove, position, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    static QPoint badgeCentre(PackageManagerCompanyLogoWidget *widget)
    {
        // The badge's rectangle is asked for only after a repaint, so that it answers for the
        // widget's present size and state.
        widget->repaint();
        return widget->badgeRect().center();
    }
};

} // namespace

TEST_F(Groups, GenericComesFirstAndCompaniesFollowByName)
{
    for (const char *name : {"Nordic Semiconductor", "Generic", "Atmel", "NXP", "atmel lowercase"})
        group(name, 1);
    QStringList order;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        order << static_cast<PackageManagerCompanyLogoListViewItem *>(tree.topLevelItem(i))->groupName();
    // Names compare by case: "NXP" precedes "Nordic Semiconductor" because 'X' sorts before 'o',
    // and a lower-case name follows all the capitalised ones.
    EXPECT_EQ(order, QStringList({"Generic", "Atmel", "NXP", "Nordic Semiconductor", "atmel lowercase"}));
}

TEST_F(Groups, TheBadgeCountsTheCollapsedGroupsPackagesAndExpandsIt)
{
    auto *nordic = group("Nordic Semiconductor", 12);
    auto *single = group("Unknown Silicon Works", 1);
    auto *empty = group("Empty", 0);
    // setup() comes before show(), and the logo widgets are looked at only after it.
    for (auto *row : {nordic, single, empty})
        row->setup(&tree, true);
    show();
    auto *widget = nordic->logoWidget();
    ASSERT_TRUE(widget);
    EXPECT_EQ(tree.itemWidget(nordic, 0), widget);
    EXPECT_TRUE(nordic->isFirstColumnSpanned());
    EXPECT_FALSE(widget->logo().isNull());
    // The row is 25 pixels higher than its logo.
    EXPECT_EQ(widget->minimumHeight(), widget->logo().height() + 25);
    // A company without a built-in logo gets its name drawn as one.
    EXPECT_GT(single->logoWidget()->logo().width(), single->logoWidget()->fontMetrics().horizontalAdvance("Unknown Silicon Works"));
    saveWindowScreenshot(&tree, "collapsed");

    const QFontMetrics metrics(widget->font());
    struct Case {
        PackageManagerCompanyLogoListViewItem *row;
        const char *text;
    } cases[] = {{nordic, "12 Packages"}, {single, "1 Package"}, {empty, "0 Packages"}};
    for (const Case &c : cases) {
        PackageManagerCompanyLogoWidget *w = c.row->logoWidget();
        badgeCentre(w);
        const QSize text = metrics.boundingRect(c.text).size();
        // The badge is the text with 16 pixels added to its width and 8 to its height. Its x
        // starts at width - text - 28, so its right edge keeps 12 pixels from the widget's.
        EXPECT_EQ(w->badgeRect(), QRect(w->width() - text.width() - 28, w->height() - 24 - metrics.ascent(),
                                        text.width() + 16, text.height() + 8))
            << c.text;
    }

    // The hand shows over the badge only, and only a click on the badge expands.
    const QPoint onBadge = badgeCentre(widget);
    moveTo(widget, onBadge);
    EXPECT_EQ(widget->cursor().shape(), Qt::PointingHandCursor);
    moveTo(widget, QPoint(5, 5));
    EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(nordic->isExpanded());
    // A right click on the badge is no request to expand; only the left button counts.
    QTest::mouseClick(widget, Qt::RightButton, {}, onBadge);
    EXPECT_FALSE(nordic->isExpanded());
    QTest::mouseClick(widget, Qt::LeftButton, {}, onBadge);
    EXPECT_TRUE(nordic->isExpanded());
    widget->repaint();
    // An expanded group paints no badge, and the null rectangle says so.
    EXPECT_TRUE(widget->badgeRect().isNull());
    // The place where the badge was is now plain: a click there does not collapse the group again.
    QTest::mouseClick(widget, Qt::LeftButton, {}, onBadge);
    EXPECT_TRUE(nordic->isExpanded());
    saveWindowScreenshot(&tree, "expanded");
}

TEST_F(Groups, UnderAThemeTheLogoSitsOnAWhitePlate)
{
    auto *plain = group("Atmel", 2);
    plain->setup(&tree, true);
    // The flag is global and is switched on between the two setups, so the first row is laid out
    // without the plate and the second with it.
    themeStyleSheetActive = true;
    auto *themed = group("Atmel", 2);
    themed->setup(&tree, true);
    QPalette dark = tree.palette();
    // A dark base colour tells the white plate from the background in the picture.
    dark.setColor(QPalette::Base, QColor(40, 40, 40));
    themed->logoWidget()->setPalette(dark);
    show();
    // The plate adds 20 pixels to the height of the same logo.
    EXPECT_EQ(themed->logoWidget()->minimumHeight(), plain->logoWidget()->minimumHeight() + 20);
    const QImage picture = themed->logoWidget()->grab().toImage();
    saveWindowScreenshot(themed->logoWidget(), "themed");
    // Reset once the picture is taken, or the tests that follow would run under the theme.
    themeStyleSheetActive = false;
    // Inside the plate but left of the logo: white; outside it: the palette's base.
    EXPECT_EQ(picture.pixelColor(15, 40), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(40, 40, 40));
}
