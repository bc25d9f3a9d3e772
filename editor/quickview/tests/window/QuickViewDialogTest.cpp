// The quick view: the file's text in a locked editor under the file's name, with one close button.
#include <quickview/QuickCodeEdit.h>
#include <quickview/QuickViewDialog.h>

#include <base/core/Path.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(QuickViewDialog, ShowsTheFileLockedReadOnly)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("notes.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // No newline ends the text, so it makes two lines and index 1 is the last.
    file.write("one\ntwo");
    // Closing flushes the buffered text to disk before the dialog loads it.
    file.close();
    // Without a parent the dialog lives on the stack and takes its child editor with it.
    QuickViewDialog dialog(nullptr, Path(file.fileName()));
    EXPECT_EQ(dialog.objectName(), "Quick View Dialog");
    EXPECT_EQ(dialog.windowTitle(), "notes.txt");
    QuickCodeEdit *edit = dialog.editor();
    EXPECT_EQ(edit->dialog(), &dialog);
    EXPECT_EQ(edit->lines.lineCount(), 2);
    EXPECT_EQ(edit->lines.lineText(1), "two");
    EXPECT_EQ(edit->readOnly, Edit::LockedReadOnly);
    EXPECT_FALSE(edit->canEdit());
    // The lock must outlast a plain request to make the editor editable again.
    edit->setReadOnly(Edit::Editable, false);
    EXPECT_TRUE(edit->isReadOnly()) << "locked";
    ASSERT_EQ(dialog.buttonCount(), 1);
    EXPECT_EQ(dialog.buttonAt(0)->text(), "C&lose");
    EXPECT_EQ(dialog.focusProxy(), edit);
}
