// The pop-ups' list follows the colour scheme with its own style sheet, unless the application
// runs under a style sheet of its own.
#include <popups/CorvelListWidget.h>

#include <gui/paint/ToolkitLook.h>

#include <gtest/gtest.h>

TEST(CorvelListWidget, TakesTheSchemeColoursOnlyWithoutAnApplicationStyleSheet)
{
    CorvelListWidget plain;
    EXPECT_TRUE(plain.styleSheet().startsWith("QListWidget{outline:0;} QListWidget::item:selected{color:#"))
        << plain.styleSheet().toStdString();
    EXPECT_TRUE(plain.styleSheet().endsWith(";} QListWidget::item:hover{background: transparent;}"));
    QPalette palette = plain.palette();
    palette.setColor(QPalette::Highlight, QColor(0x12, 0x34, 0x56));
    plain.setPalette(palette);
    plain.updateStyleSheet();
    EXPECT_EQ(plain.styleSheet().count(";background: #123456;}"), 2) << plain.styleSheet().toStdString();

    themeStyleSheetActive = true;
    CorvelListWidget themed;
    themeStyleSheetActive = false;
    EXPECT_TRUE(themed.styleSheet().isEmpty());
}
