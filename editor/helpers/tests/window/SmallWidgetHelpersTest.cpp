// The column-count check, putting remembered texts back into combo boxes, the shape flags, and
// selecting and dragging shapes.
#include <helpers/ColumnValidator.h>
#include <helpers/SelectComboBoxText.h>
#include <helpers/ShapeObject.h>
#include <helpers/ShapeView.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

TEST(ColumnValidator, EmptyAndZeroTo256AreAcceptable)
{
    QObject owner;
    auto *validator = new ColumnValidator(&owner);
    EXPECT_EQ(validator->bottom(), 0);
    EXPECT_EQ(validator->top(), 256);
    struct {
        const char *text;
        bool acceptable;
    } const cases[] = {{"", true}, {"0", true}, {"256", true}, {"17", true}, {"257", false}, {"-1", false}, {"-300", false}};
    for (const auto &c : cases) {
        QString text = QString::fromLatin1(c.text);
        int position = 99;
        EXPECT_EQ(validator->validate(text, position) == QValidator::Acceptable, c.acceptable) << c.text;
    }
}

TEST(SelectComboBoxText, FirstExactItemOrTheTypedTextWhenUnlisted)
{
    QComboBox scope;
    scope.addItems({"Current Document", "Entire Solution", "Entire Solution"});
    scope.setCurrentIndex(2);
    selectComboBoxText(&scope, "", false);
    EXPECT_EQ(scope.currentIndex(), 2) << "an empty text changes nothing";
    selectComboBoxText(&scope, "Entire Solution", false);
    EXPECT_EQ(scope.currentIndex(), 1) << "the lower of two equal items";
    selectComboBoxText(&scope, "entire solution", false);
    EXPECT_EQ(scope.currentIndex(), 1) << "letter case counts";

    QComboBox pattern;
    pattern.setEditable(true);
    pattern.addItems({"*.c;*.h", "*.s"});
    pattern.setCurrentIndex(1);
    pattern.setEditText("typed");
    selectComboBoxText(&pattern, "", true);
    EXPECT_EQ(pattern.currentText(), "typed") << "the edit text is not cleared";
    selectComboBoxText(&pattern, "*.C;*.H", true);
    EXPECT_EQ(pattern.currentIndex(), 1);
    EXPECT_EQ(pattern.lineEdit()->text(), "*.C;*.H");
    selectComboBoxText(&pattern, "*.c;*.h", true);
    EXPECT_EQ(pattern.currentIndex(), 0);
}

TEST(ShapeObject, NewShapesAreMovableWithTheSecondFlagAtTheirPosition)
{
    ShapeObject plain;
    EXPECT_TRUE(plain.isMovable());
    EXPECT_TRUE(plain.secondFlag());
    EXPECT_EQ(plain.position(), QPoint(0, 0));
    ShapeObject placed(QPoint(3, -4));
    EXPECT_EQ(placed.position(), QPoint(3, -4));
    placed.setMovable(false);
    placed.setSecondFlag(false);
    EXPECT_FALSE(placed.isMovable());
    EXPECT_FALSE(placed.secondFlag());
}

TEST(ShapeView, AClickSelectsTheTopmostShapeAndOnlyAMovableOneFollowsTheMouse)
{
    ShapeView view(nullptr);
    view.resize(200, 200);
    ShapeObject box(QPoint(10, 10)), connector(QPoint(40, 40));
    box.setSize(QSize(60, 60));
    connector.setSize(QSize(20, 20));
    connector.setMovable(false);
    view.addShape(&box);
    view.addShape(&connector);
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    };

    drag({45, 45}, {95, 95});
    EXPECT_EQ(view.selectedShape(), &connector) << "the topmost shape under the pointer";
    EXPECT_EQ(connector.position(), QPoint(40, 40));
    EXPECT_EQ(box.position(), QPoint(10, 10));

    drag({15, 15}, {25, 35});
    EXPECT_EQ(view.selectedShape(), &box);
    EXPECT_EQ(box.position(), QPoint(20, 30));

    drag({150, 150}, {160, 160});
    EXPECT_EQ(view.selectedShape(), nullptr);
}
