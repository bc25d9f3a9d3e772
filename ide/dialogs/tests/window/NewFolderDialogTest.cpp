// The new-folder question: accepted untouched it gives "New Folder" and no dynamic-folder
// settings; its fields carry their names and hints, and the name has the focus.
#include <ide/dialogs/NewFolderDialog.h>

#include <WindowScreenshot.h>
#include <gui/dialogs/DisclosurePanel.h>
#include <gui/dialogs/DisclosureWidget.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/labels/TitleLabel.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(NewFolderDialog, AcceptedUntouchedGivesNewFolderAndNoDynamicSettings)
{
    // The dialog is a local object, so its fields can still be read after exec() has returned.
    NewFolderDialog dialog(nullptr);
    EXPECT_EQ(dialog.objectName(), "NewFolderDialog");
    EXPECT_EQ(dialog.headerLabel()->text(), "Create new project folder");
    EXPECT_EQ(dialog.folderNameEdit()->objectName(), "NewFolderNameFilter:flat");
    EXPECT_EQ(dialog.filterEdit()->objectName(), "NewDynamicFolderFilter:flat");
    EXPECT_EQ(dialog.excludeEdit()->objectName(), "DynamicFolderEditorFilter:flat");
    EXPECT_EQ(dialog.sourceFolderSelector()->mode(), 1) << "chooses a directory";
    bool focused = false;
    // exec() blocks in its own event loop, so the checks on the open dialog are queued beforehand
    // and run inside that loop. The captured locals outlive it.
    QTimer::singleShot(0, &dialog, [&] {
        // A widget reports the focus only in the active window, so activation has to come before
        // hasFocus().
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        focused = dialog.folderNameEdit()->hasFocus();
        // The whole default name is selected, ready to be replaced by typing.
        EXPECT_EQ(dialog.folderNameEdit()->selectedText(), "New Folder");
        EXPECT_GE(dialog.width(), 400);
        EXPECT_EQ(dialog.extensionPanel()->disclosureWidget()->label()->indent(), 0)
            << "the options title starts at the labels' edge";
        saveWindowScreenshot(&dialog);
        // This click ends exec(); without it the test would wait forever.
        dialog.button(CorvelDialog::Ok)->click();
    });
    // The checks below describe an accepted dialog, so any other result stops the test here.
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(focused);
    EXPECT_EQ(dialog.folderNameEdit()->text(), "New Folder");
    // Four untouched dynamic-folder fields must read as empty or off, since the caller has no
    // other sign that a plain folder is wanted.
    EXPECT_TRUE(dialog.sourceFolderSelector()->fileName().isEmpty());
    EXPECT_TRUE(dialog.filterEdit()->text().isEmpty());
    EXPECT_TRUE(dialog.excludeEdit()->text().isEmpty());
    EXPECT_FALSE(dialog.recurseBox()->isChecked());
}
