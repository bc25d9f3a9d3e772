// The widget helpers: auto box layout, look-ups, sizes, images, colours, tool tips and actions.
#include <base/qtx/ProcessQueries.h>
#include <gui/qtx/QTxAutoBoxLayout.h>
#include <gui/qtx/QTxPopupMenu.h>
#include <gui/qtx/QTxSingleWidgetAction.h>
#include <gui/qtx/QTxToolTip.h>
#include <gui/qtx/QTxWidgets.h>

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <gtest/gtest.h>

// Calls setGeometry directly, so the direction can be checked without showing the host.
TEST(QTxWidgets, AutoBoxLayoutTurnsVerticalBelowTheMinimumWidths)
{
    QWidget host;
    auto *layout = new QTx::AutoBoxLayout(&host);
    // With no margins or spacing, the items' minimum widths alone fill the row: 3 * 100 = 300.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        auto *w = new QWidget;
        w->setMinimumWidth(100);
        layout->addWidget(w);
    }
    layout->setGeometry(QRect(0, 0, 300, 50));
    EXPECT_EQ(layout->direction(), QBoxLayout::LeftToRight);
    // One pixel less than the sum of 300 is enough to turn the layout.
    layout->setGeometry(QRect(0, 0, 299, 50));
    EXPECT_EQ(layout->direction(), QBoxLayout::TopToBottom);
    // A set threshold replaces the sum: 250 is below 300 but not below 200, so the row returns.
    layout->setThreshold(200);
    layout->setGeometry(QRect(0, 0, 250, 50));
    EXPECT_EQ(layout->direction(), QBoxLayout::LeftToRight);
}

TEST(QTxWidgets, LookUpsSizesColoursAndImages)
{
    QDialog dialog;
    QWidget inner(&dialog);
    // The search from here passes over inner, a plain QWidget, before it reaches the outer dialog.
    QDialog nested(&inner);
    EXPECT_EQ(QTx::findAncestorObject(&nested, "QDialog"), &dialog) << "never the object itself";
    // The only ancestor is a QDialog, and deriving from QWidget does not make its class name
    // match.
    EXPECT_EQ(QTx::findAncestorObject(&inner, "QWidget"), nullptr);
    const QMetaObject *meta = &QPushButton::staticMetaObject;
    EXPECT_EQ(QTx::indexOfSlot(meta, "showMenu()", false), meta->indexOfSlot("showMenu()"));
    EXPECT_EQ(QTx::indexOfSlot(meta, "click()", false), -1) << "declared in a base class";
    EXPECT_GE(QTx::indexOfSlot(meta, "click()", true), 0);
    EXPECT_EQ(QTx::indexOfProperty(meta, "flat", false), meta->indexOfProperty("flat"));
    EXPECT_EQ(QTx::indexOfProperty(meta, "text", false), -1);

    // Both results are cut, not rounded: 800 / 1.778 = 449.9 and 100 * 1.333 = 133.3.
    EXPECT_EQ(QTx::sizeForWidth(800, 1), QSize(800, 449));
    EXPECT_EQ(QTx::sizeForHeight(100, 0), QSize(133, 100));
    EXPECT_EQ(QTx::contrastingTextColor(QColor(255, 255, 0)), QColor(0, 0, 0));
    EXPECT_EQ(QTx::contrastingTextColor(QColor(0, 0, 255)), QColor(255, 255, 255));
    // PaletteBackground and NoBackground both reach the default branch, while PaletteForeground
    // has a case of its own.
    EXPECT_EQ(QTx::backgroundRole(QTx::PaletteBackground), QPalette::Window);
    EXPECT_EQ(QTx::backgroundRole(QTx::PaletteForeground), QPalette::WindowText);
    EXPECT_EQ(QTx::backgroundRole(QTx::NoBackground), QPalette::Window);
    EXPECT_FALSE(QTx::isConsoleApplication());

    // With nothing to draw, the image must still have the requested size and stay transparent.
    const QImage blank = QTx::imageFromSvg("<svg xmlns='http://www.w3.org/2000/svg'/>", QSize(16, 8));
    EXPECT_EQ(blank.size(), QSize(16, 8));
    EXPECT_EQ(qAlpha(blank.pixel(8, 4)), 0);
    const QImage square = QTx::imageFromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10' fill='red'/></svg>",
        QSize(20, 10));
    // The square keeps its 10 by 10 size and covers x from 5 to 14, so x = 2 lies in the left
    // margin and x = 10 inside.
    EXPECT_EQ(qAlpha(square.pixel(2, 5)), 0) << "scaled to fit and centred";
    EXPECT_EQ(square.pixel(10, 5), QColor(Qt::red).rgba());
    // Four bytes that are no PNG make the load fail, which shows as a null image.
    EXPECT_TRUE(QTx::imageFromPng(reinterpret_cast<const unsigned char *>("nope"), 4).isNull());
}

namespace {
// Counts the requests but never calls tip, so the event has to be consumed by the filter itself,
// not by a shown text.
class SilentTip : public QTx::ToolTip
{
public:
    using QTx::ToolTip::ToolTip;
    int asked = 0;

protected:
    void maybeTip(const QPoint &) override { ++asked; }
};
} // namespace

TEST(QTxWidgets, ToolTipConsumesTheEventAndActionsReportClosing)
{
    QWidget widget;
    // This text would appear if the event got past the filter to the widget's own handling.
    widget.setToolTip("Qt's own tip");
    // The widget is the tip's parent and deletes it, so the test does not.
    auto *tip = new SilentTip(&widget);
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    EXPECT_TRUE(QApplication::sendEvent(&widget, &help)) << "consumed although nothing was shown";
    EXPECT_EQ(tip->asked, 1);
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_TRUE(tip->widget() == &widget);

    QTx::PopupMenu menu(nullptr, "menu");
    EXPECT_EQ(menu.objectName(), "menu");
    // Created without a parent; the action takes ownership when it makes the button its default
    // widget.
    auto *button = new QPushButton("inside");
    EXPECT_EQ(QTx::addWidgetAction(&menu, button, 42), 42);
    auto *action = qobject_cast<QTx::SingleWidgetAction *>(menu.actions().value(0));
    ASSERT_NE(action, nullptr);
    QSignalSpy closed(action, &QTx::SingleWidgetAction::widgetClosed);
    // Neither menu nor button has been shown, yet close still sends the event that the action's
    // filter waits for.
    button->close();
    EXPECT_EQ(closed.count(), 1);
}
