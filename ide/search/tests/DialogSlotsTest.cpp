// The IDE dialogs' button-enabling slots and the new-project wizard's search box.
#include <ide/history/BookmarkEditDialog.h>
#include <ide/newproject/NewProjectDialog.h>
#include <ide/search/FindFilesDialog.h>

#include <gui/combos/FindComboBox.h>
#include <gui/combos/PropertyHistoryComboBox.h>
#include <gui/dialogs/ExtendedEnumerationEditor.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/narrowing/TargetSelectionWidget.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/find/FindDialog.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/q3/Q3Accel.h>
#include <gui/q3/Q3ListBox.h>
#include <gui/q3/Q3ListBoxItem.h>
#include <project/diagnostics/Bookmark.h>
#include <settings/PropertyType.h>

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <WindowScreenshot.h>

#include <functional>
#include <memory>

namespace {

// The find box wraps an editable combo box. Keys have to reach the line edit inside it, because
// the buttons follow the text of that edit. The caller asserts that the result is not null before
// typing.
QLineEdit *findEdit(FindComboBox *box)
{
    return box->historyComboBox()->lineEdit();
}

} // namespace

// Each row pairs a way to build a dialog with a way to find its text field and the button codes
// that must follow the text. The casts in the field functions hold only because the same row
// builds that type, so change both together.
TEST(DialogSlots, TextFieldsEnableTheirButtonsOnlyWithText)
{
    // Declared before the dialogs, so it is destroyed after them. The other tests here keep the
    // same order.
    MemoryEnvironmentStore store;
    struct Case {
        const char *dialog;
        std::function<CorvelDialog *()> make;
        std::function<QLineEdit *(CorvelDialog *)> field;
        std::vector<int> codes;
    } cases[] = {
        {"find", [] { return new FindDialog(nullptr, nullptr); },
         [](CorvelDialog *d) { return findEdit(static_cast<FindDialog *>(d)->findBox()); },
         {CorvelDialog::Prev, CorvelDialog::Next}},
        {"find in files", [] { return new FindFilesDialog(nullptr); },
         [](CorvelDialog *d) { return findEdit(static_cast<FindFilesDialog *>(d)->findBox()); },
         {CorvelDialog::Ok}},
    };
    for (const Case &c : cases) {
        // The dialogs have no parent, so the pointer owns them and deletes each one before the
        // next round shows its own.
        std::unique_ptr<CorvelDialog> dialog(c.make());
        QLineEdit *field = c.field(dialog.get());
        ASSERT_TRUE(field) << c.dialog;
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        // Reads the buttons anew on each call, in the order of the codes, so the same lambda
        // serves before typing, after typing and after deleting.
        auto states = [&] {
            std::vector<bool> enabled;
            for (int code : c.codes)
                enabled.push_back(dialog->button(code)->isEnabled());
            return enabled;
        };
        // One expected value per code: two for the find dialog, one for find in files.
        EXPECT_EQ(states(), std::vector<bool>(c.codes.size(), false)) << c.dialog << ": empty at first";
        QTest::keyClicks(field, "x");
        EXPECT_EQ(states(), std::vector<bool>(c.codes.size(), true)) << c.dialog << ": one character";
        // Takes away the single "x", so the field passes from filled back to empty and the buttons
        // must go off again, not only start that way.
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(states(), std::vector<bool>(c.codes.size(), false)) << c.dialog << ": empty again";
    }
    FindDialog find(nullptr, nullptr);
    EXPECT_EQ(find.previousButton()->text(), "< &Prev");
    EXPECT_EQ(find.nextButton()->text(), "&Next >");
}

// Follows one editor from a device to a group title and back to a device, trying on the title each
// way a user could accept it.
TEST(DialogSlots, AGroupTitleCannotBeAcceptedWithOkOrTheKeys)
{
    MemoryEnvironmentStore store;
    PropertyClass property("Project/Device", PropertyType::Enumeration, QStringList(), "Target", "General",
                           "Device", "The target device.", "LPC1768", 0, 0);
    // The device stands before "~~" and its group after it. The list sorts this into five rows: 0
    // NXP, 1 LPC1768, 2 STM32, 3 STM32F103, 4 STM32F407. The row numbers used below rest on that
    // order.
    property.setEnumeration({"STM32F103~~STM32", "STM32F407~~STM32", "LPC1768~~NXP"});
    EnvironmentPropertyValue value(&property, 1);
    ExtendedEnumerationEditor editor(&value, nullptr);
    Q3ListBox *list = editor.listBox();
    ASSERT_EQ(list->count(), 5u) << "two titles and three devices";
    // Here simplified() drops the white space around a row's text, so the check does not depend on
    // how device rows are indented.
    EXPECT_EQ(list->item(list->currentItem())->text().simplified(), "LPC1768") << "the value is current";
    EXPECT_EQ(list->text(0), "NXP") << "the categories in their order";
    QPushButton *ok = editor.button(CorvelDialog::Ok);
    EXPECT_TRUE(ok->isEnabled());
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    saveWindowScreenshot(&editor);

    list->setCurrentItem(2); // the "STM32" title
    EXPECT_FALSE(ok->isEnabled());
    // A disabled OK button does not stop the keyboard by itself, so every accelerator entry must
    // be off as well.
    for (int id = 0; id < editor.accelerator()->count(); ++id)
        EXPECT_FALSE(editor.accelerator()->isItemEnabled(id));
    // A title yields no value, so its text cannot end up in the property as if it were a device.
    EXPECT_EQ(editor.valueText(), "");
    // Tries the main Return key, the keypad's Enter and a click on the disabled button. The editor
    // still being visible afterwards shows that none of them accepted.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(list, key);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(editor.isVisible()) << "not accepted on a title";

    list->setCurrentItem(4);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(editor.valueText(), "STM32F407");
    // The list is narrowed by typing, as the device lists are.
    QTest::keyClicks(editor.selectionWidget()->lineEdit(), "f4");
    // Only STM32F407 contains "f4", in any case of letters. STM32F103 drops out, and NXP goes too
    // because none of its devices is left.
    ASSERT_EQ(list->count(), 2u) << "the STM32 title and the one device";
    EXPECT_EQ(list->text(1).simplified(), "STM32F407");
    // Narrowing renumbers the rows: row 1 was LPC1768 in the full list and is STM32F407 now.
    list->setCurrentItem(1);
    QTest::keyClick(list, Qt::Key_Enter);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(editor.valueText(), "STM32F407");
}

// The header is trimmed on both ways in: from the bookmark when the dialog is built, and from the
// title field when it changes. The space between the words stays.
TEST(DialogSlots, BookmarkHeaderShowsTheTrimmedTitle)
{
    MemoryEnvironmentStore store;
    const Bookmark bookmark("file:///work/app/startup.s", -1, -1, " Reset handler ", 0);
    BookmarkEditDialog dialog(nullptr, bookmark, nullptr);
    EXPECT_EQ(dialog.headerLabel()->text(), "Reset handler");
    // A change made by code and not by typing, which the header has to follow too. The leading tab
    // and the two trailing spaces are dropped.
    dialog.titleEdit()->setText("\tVector table  ");
    EXPECT_EQ(dialog.headerLabel()->text(), "Vector table");
}

TEST(DialogSlots, NewProjectSearchBoxOnlyOnTheProjectPage)
{
    MemoryEnvironmentStore store;
    // Asking where the project goes opens on the choice, without the template search.
    NewProjectDialog wizard(nullptr, nullptr, 2);
    // In Qt a child counts as visible only while its window is shown, so without this the checks
    // for a hidden search box would pass for the wrong reason.
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    EXPECT_EQ(wizard.searchBoxWidget()->objectName(), "new-project-search-box");
    EXPECT_EQ(wizard.currentPage(), wizard.choicePageWidget());
    EXPECT_FALSE(wizard.searchBoxWidget()->isVisible());
    wizard.addToSolutionToolButton()->click();
    EXPECT_EQ(wizard.currentPage(), wizard.templatePageWidget());
    EXPECT_TRUE(wizard.searchBoxWidget()->isVisible());
    saveWindowScreenshot(&wizard);
    // Going back must hide the box again, so its visibility follows the page in both directions
    // and not just the first step forward.
    wizard.back();
    EXPECT_EQ(wizard.currentPage(), wizard.choicePageWidget());
    EXPECT_FALSE(wizard.searchBoxWidget()->isVisible());
}
