// The clipboard: the kind of the last copy, appending, and blank text with "Cut Blank Lines".
#include <gui/clipboard/CorvelClipboard.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The steps share one clipboard and its kind, so each expectation depends on the copies before it.
TEST(CorvelClipboard, KindsAppendingAndBlankLines)
{
    QTemporaryDir root, release;
    EnvironmentSettings settings(false, root.path(), release.path(), {});
    CorvelClipboard *clipboard = CorvelClipboard::instance();
    EXPECT_EQ(CorvelClipboard::instance(), clipboard);

    // The system clipboard may hold text from elsewhere, which the first append would otherwise
    // extend.
    QApplication::clipboard()->clear();
    CorvelClipboard::copy("first", true, 1);
    EXPECT_EQ(clipboard->text(), "first") << "appending to an empty clipboard";
    EXPECT_EQ(clipboard->kind(), 1);
    CorvelClipboard::copy(" second", true, 2);
    EXPECT_EQ(clipboard->text(), "first second");
    EXPECT_EQ(clipboard->kind(), 2);

    settings.builtinValue("Text Editor/Cut Blank Lines")->setValue(QStringLiteral("No"));
    // Spaces, tab and line end simplify to nothing, so the copy is refused and the earlier text
    // stays.
    CorvelClipboard::copy("   \t\n", false, 1);
    EXPECT_EQ(clipboard->text(), "first second") << "blanks are not copied";
    settings.builtinValue("Text Editor/Cut Blank Lines")->setValue(QStringLiteral("Yes"));
    CorvelClipboard::copy("   ", false, 1);
    EXPECT_EQ(clipboard->text(), "   ");
    EXPECT_EQ(clipboard->kind(), 1);

    // Bypassing CorvelClipboard leaves only the clipboard's change signal to act, and that resets
    // the kind from 1 to 0.
    QApplication::clipboard()->setText("from another program");
    EXPECT_EQ(clipboard->kind(), 0) << "someone else's text is ordinary text";
}
