// Eliding to a pixel width, grouped numbers and the grid-line colour.
#include <gui/paint/ToolkitLook.h>

#include <base/core/SizeTexts.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <gtest/gtest.h>

TEST(TextHelpers, ElideTextFitsTheWidthWithThreeDots)
{
    const QFontMetrics fm(QApplication::font());
    EXPECT_TRUE(elideText("", fm, 0).isNull());
    EXPECT_TRUE(elideText("abc", fm, -3).isNull());
    EXPECT_EQ(elideText("fits", fm, fm.horizontalAdvance("fits")), "fits");
    const QString longText = QString("reset_handler_and_more ").repeated(20);
    for (int width : {40, 80, 200}) {
        const QString elided = elideText(longText, fm, width);
        EXPECT_TRUE(elided.endsWith("...")) << width;
        EXPECT_LE(fm.horizontalAdvance(elided), width) << width;
        EXPECT_TRUE(longText.startsWith(elided.chopped(3)));
        const QString oneMore = longText.left(elided.size() - 2) + "...";
        EXPECT_GT(fm.horizontalAdvance(oneMore), width) << "the longest prefix that fits: " << width;
    }
    EXPECT_LE(elideText("abcdef", fm, 2).size(), 2) << "narrower than the dots";
}

TEST(TextHelpers, GroupedNumbersAndGridColour)
{
    struct {
        qint64 value;
        bool sign;
        const char *text;
    } cases[] = {{1234567, false, "1,234,567"}, {1000, false, "1,000"}, {999, true, "+999"}, {0, true, "0"},
                 {-5000, true, "-5,000"},       {5, false, "5"},       {1000000, true, "+1,000,000"},
                 {-5000, false, "-5000"},       {-999, false, "-999"}};
    for (const auto &c : cases)
        EXPECT_EQ(formatGroupedNumber(c.value, c.sign), c.text) << c.value;

    QPalette palette;
    palette.setColor(QPalette::Mid, Qt::darkGreen);
    EXPECT_EQ(gridLineColor(palette), QColor(0xE0, 0xE0, 0xE0));
    themeStyleSheetActive = true;
    EXPECT_EQ(gridLineColor(palette), QColor(Qt::darkGreen)) << "the palette's under a theme";
    themeStyleSheetActive = false;
}
