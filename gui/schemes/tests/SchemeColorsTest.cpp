/*
 * Checks which source a colour comes from: the scheme's entry, the widget's palette, or neither.
 * The scheme is shared state behind ColorSchemes::instance(), so the fixture resets it around each
 * test, and set() changes one entry at a time. Palette and scheme colours all differ, so a value
 * from the wrong source or role fails the comparison.
 */
#include <gui/schemes/SchemeColors.h>
#include <settings/ColorSchemes.h>

#include <QWidget>

#include <gtest/gtest.h>

namespace {
// Each test starts from an empty current scheme and leaves one behind.
class SchemeColors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        palette.setColor(QPalette::Base, QColor("#010101"));
        palette.setColor(QPalette::Text, QColor("#020202"));
        palette.setColor(QPalette::Highlight, QColor("#030303"));
        widget.setPalette(palette);
        ColorSchemes::instance().setCurrentScheme(ColorScheme());
    }
    void TearDown() override { ColorSchemes::instance().setCurrentScheme(ColorScheme()); }
    void set(int entry, const char *color)
    {
        // Works on a copy of the current scheme and puts it back, so the entries from several
        // calls within a test add up.
        ColorScheme scheme = ColorSchemes::instance().currentScheme();
        scheme.entries[entry].color = QColor(color);
        ColorSchemes::instance().setCurrentScheme(scheme);
    }

    QPalette palette;
    QWidget widget;
};
} // namespace

TEST_F(SchemeColors, PaletteFallbacks)
{
    EXPECT_EQ(editorBackgroundColor(&widget), QColor("#010101"));
    EXPECT_EQ(schemeTextColor(&widget), QColor("#020202"));
    EXPECT_EQ(schemeSelectionColor(&widget), QColor("#030303"));
    // Without a widget there is no palette to fall back on, so the unset entry comes back as it
    // is.
    EXPECT_FALSE(schemeTextColor(nullptr).isValid());
    EXPECT_FALSE(schemeSelectionColor(nullptr).isValid());
    EXPECT_FALSE(referenceHighlightColor().isValid());
    EXPECT_FALSE(cursorLineHighlightColor().isValid());
    // The palette's highlight #030303 with alpha 128.
    EXPECT_EQ(snippetHighlightColor(&widget), QColor(3, 3, 3, 128));

    set(ColorScheme::EditorSelection, "#ffeb9c");
    // The scheme's selection colour now replaces the palette's, still at alpha 128 because no
    // snippet colour is set yet.
    EXPECT_EQ(snippetHighlightColor(&widget), QColor(0xff, 0xeb, 0x9c, 128));
    set(ColorScheme::EditorBackground, "#101010");
    set(ColorScheme::EditorText, "#202020");
    set(ColorScheme::SnippetHighlight, "#404040");
    set(ColorScheme::ReferenceHighlight, "#505050");
    set(ColorScheme::CursorLineHighlight, "#606060");
    EXPECT_EQ(editorBackgroundColor(&widget), QColor("#101010"));
    // A set entry needs no widget.
    EXPECT_EQ(schemeTextColor(nullptr), QColor("#202020"));
    EXPECT_EQ(schemeSelectionColor(&widget), QColor("#ffeb9c"));
    // The snippet entry wins over the selection and stays opaque.
    EXPECT_EQ(snippetHighlightColor(&widget), QColor("#404040"));
    EXPECT_EQ(referenceHighlightColor(), QColor("#505050"));
    EXPECT_EQ(cursorLineHighlightColor(), QColor("#606060"));
}

TEST_F(SchemeColors, TerminalKinds)
{
    set(ColorScheme::TerminalBlack, "#000001");
    set(ColorScheme::TerminalWhite, "#000002");
    set(ColorScheme::TerminalBrightBlack, "#000003");
    set(ColorScheme::TerminalBrightRed, "#000004");
    EXPECT_EQ(terminalSchemeColor(&widget, 0, false), QColor("#000001"));
    EXPECT_EQ(terminalSchemeColor(&widget, 7, false), QColor("#000002"));
    EXPECT_EQ(terminalSchemeColor(&widget, 0, true), QColor("#000003"));
    EXPECT_EQ(terminalSchemeColor(&widget, 1, true), QColor("#000004"));
    // Green was never set, and kinds 0 to 7 do not fall back to the palette even when a widget is
    // given.
    EXPECT_FALSE(terminalSchemeColor(&widget, 2, false).isValid());
    // Kinds 8 and 9 come from the palette, so the bright flag makes no difference.
    EXPECT_EQ(terminalSchemeColor(&widget, 8, true), QColor("#020202"));
    EXPECT_EQ(terminalSchemeColor(&widget, 9, false), QColor("#010101"));
    // Kinds outside 0 to 9 read as 0, and the bright flag still counts: 12 gives black, -3 bright
    // black.
    EXPECT_EQ(terminalSchemeColor(&widget, 12, false), QColor("#000001"));
    EXPECT_EQ(terminalSchemeColor(&widget, -3, true), QColor("#000003"));
}
