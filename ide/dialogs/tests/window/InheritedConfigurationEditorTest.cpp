// A double click on a configuration row flips its check box; rows without one stay as they are.
#include <ide/dialogs/InheritedConfigurationEditor.h>
#include <gui/lists/CorvelListViewItem.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <WindowScreenshot.h>

TEST(InheritedConfigurationEditor, DoubleClickFlipsOnlyRowsWithACheckBox)
{
    // Without a value the editor has no configurations to list, so the rows are added by hand.
    InheritedConfigurationEditor editor(nullptr, nullptr);
    CorvelListView *view = editor.listView();
    auto *debug = new CorvelListViewItem(view, nullptr, "Debug");
    debug->setHasCheckBox(true);
    // This row gets no check box, the case in which a double click must change nothing.
    auto *title = new CorvelListViewItem(view, debug, "Common");
    showAndWait(editor, editor.sizeHint());

    auto doubleClick = [&](Q3ListViewItem *row) {
        // The viewport receives the mouse events of a scrolled view, and the row's position is
        // known only once the editor has been shown.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(120, rowMiddle(*view, row)));
    };
    doubleClick(debug);
    EXPECT_TRUE(debug->isChecked());
    saveWindowScreenshot(&editor);
    // A second double click must clear the check again, which tells flipping from mere setting.
    doubleClick(debug);
    EXPECT_FALSE(debug->isChecked());
    doubleClick(title);
    EXPECT_FALSE(title->isChecked());
    EXPECT_FALSE(title->hasCheckBox());
}
