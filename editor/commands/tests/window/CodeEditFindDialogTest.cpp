// The find and replace dialog: its controls and captions, the options summary, and the buttons
// that drive the editor's search.
#include "CommandTable.h"

#include <commands/CodeEditFindDialog.h>

#include <base/core/MacroMaps.h>

#include <gui/combos/FindComboBox.h>
#include <gui/combos/PropertyHistoryComboBox.h>
#include <gui/dialogs/DisclosurePanel.h>
#include <gui/dialogs/DisclosureWidget.h>
#include <gui/labels/TitleLabel.h>

#include <WindowScreenshot.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using P = CodeEditBufferPosition;

// Tests the dialog in two ways. Some tests build it directly, connect its signals to the editor
// themselves and inspect its controls. Others let the editor open it, which blocks until the
// dialog closes, so their steps are queued in a zero timer beforehand and end by rejecting the
// dialog. The dialog and the editor share the find settings and the history, and the editor's
// selection and read-only state decide the title and which buttons can be used.
class CodeEditFindDialogTest : public CommandTableTest
{
protected:
    QStringList checkBoxes(QWidget *dialog)
    {
        QStringList names;
        for (const QCheckBox *box : dialog->findChildren<QCheckBox *>())
            names << box->text();
        return names;
    }
};

TEST_F(CodeEditFindDialogTest, FindModeStartsWithTheWordAndFindsThroughTheEditor)
{
    load("alpha beta\nbeta");
    // Column 7 lies inside "beta", which covers 6 to 10, so the dialog takes the whole word
    // without a selection.
    edit->setCaretPosition({0, 7});
    CodeEditFindDialog dialog(edit.get(), false);
    EXPECT_EQ(dialog.windowTitle(), "Find");
    EXPECT_EQ(dialog.objectName(), "find-dialog");
    EXPECT_EQ(dialog.findText(), "beta");
    EXPECT_EQ(dialog.findBox()->historyComboBox()->lineEdit()->selectedText(), "beta") << "typing replaces it";
    EXPECT_EQ(dialog.findBox()->objectName(), "code-edit-find-dialog-find-combo:flat");
    EXPECT_EQ(dialog.findBox()->width(), 360);
    EXPECT_NE(dialog.button("Mark All"), nullptr);
    EXPECT_EQ(dialog.button("find-dialog-replace"), nullptr);
    EXPECT_TRUE(dialog.button("find-dialog-find")->isDefault());
    EXPECT_EQ(checkBoxes(&dialog), QStringList({"Match &whole word only", "Match &case", "Re&gular expression"}));
    // The button just emits a signal; as the dialog is built here and not opened by the editor,
    // the test has to supply the connection that runs the search.
    QObject::connect(&dialog, &CodeEditFindDialog::findNext, edit.get(), [this] { edit->findNext(); });
    dialog.button("find-dialog-find")->click();
    // The click also puts the text first in the history, so the findNext() it leads to looks for
    // "beta".
    EXPECT_EQ(dialog.findBox()->historyComboBox()->findText("beta"), 0);
    EXPECT_EQ(edit->selection().earlier(), P(1, 0));
    dialog.button("find-dialog-find")->click();
    EXPECT_EQ(edit->selection().earlier(), P(0, 6));

    // The closed options panel sums the options up.
    ScopedSetting matchCase("Text Editor/Find/Match Case", "Yes");
    ScopedSetting regExp("Text Editor/Find/Use RegExp", "Yes");
    dialog.optionsPanel()->disclosureWidget()->conceal();
    EXPECT_EQ(dialog.optionsPanel()->disclosureWidget()->label()->text(), "Fin&d options: match case, regexp");
    dialog.optionsPanel()->disclosureWidget()->reveal();
    EXPECT_EQ(dialog.optionsPanel()->disclosureWidget()->label()->text(), "Fin&d options:");
    // The panel is the dialog's extension, whose toggle slot also retitles it.
    EXPECT_EQ(dialog.optionsPanel(), dialog.extensionPanel());
    dialog.optionsPanel()->disclosureWidget()->conceal();
    {
        // The option changes while the panel is closed. It then appears between the other two, so
        // the summary follows a fixed order and not the order of setting.
        ScopedSetting wholeWord("Text Editor/Find/Match Whole Word", "Yes");
        dialog.toggleExtension();
        EXPECT_EQ(dialog.optionsPanel()->disclosureWidget()->label()->text(),
                  "Fin&d options: match case, whole word, regexp");
    }
    dialog.optionsPanel()->disclosureWidget()->reveal();
    // Clearing the text is enough to disable the button; no update is called by hand.
    dialog.findBox()->historyComboBox()->setEditText(QString());
    EXPECT_FALSE(dialog.button("find-dialog-find")->isEnabled());
}

TEST_F(CodeEditFindDialogTest, ReplaceModeReplacesInTheSelectionOnly)
{
    load("a a\na a\na a");
    edit->selectRange({0, 2}, {1, 3}, true);
    CodeEditFindDialog dialog(edit.get(), true);
    dialog.show();
    saveWindowScreenshot(&dialog);
    EXPECT_EQ(dialog.windowTitle(), "Replace in Selection");
    dialog.optionsPanel()->disclosureWidget()->conceal();
    EXPECT_EQ(dialog.optionsPanel()->disclosureWidget()->label()->text(), "Fin&d options: , in selection")
        << "the selection's part follows the trimmed flags as it stands";
    // The toggle is pinned, so it shows without the pointer over it: the built-in plus at its own
    // size, not a button's worth.
    EXPECT_FALSE(dialog.optionsPanel()->disclosureWidget()->button()->isHidden());
    EXPECT_EQ(dialog.optionsPanel()->disclosureWidget()->button()->iconSize(), QSize(16, 16));
    saveWindowScreenshot(&dialog, "toggle");
    EXPECT_TRUE(dialog.replaceInSelection());
    // A selection over several lines is not offered as the text to find.
    EXPECT_NE(dialog.findText(), "a\na");
    EXPECT_EQ(dialog.findChild<QLabel *>("code-Edit-find-dialog-replace-label")->text(), "R&eplace with:");
    // Both texts are set before the button states are checked, because without a find text the
    // buttons would be off for that reason alone.
    dialog.findBox()->historyComboBox()->setEditText("a");
    dialog.replaceBox()->historyComboBox()->setEditText("b");
    EXPECT_TRUE(dialog.button("find-dialog-replace-all")->isDefault()) << "Return replaces in the selection";
    EXPECT_FALSE(dialog.button("find-dialog-find")->isDefault());
    EXPECT_FALSE(dialog.button("find-dialog-find")->isEnabled());
    EXPECT_TRUE(dialog.button("find-dialog-replace-all")->isEnabled());
    QObject::connect(&dialog, &CodeEditFindDialog::replaceAll, edit.get(), [this] { edit->replaceAll(); });
    // Three of the six a's lie in the range and change. The editor's own flag is off again
    // afterwards, so a later replace all is not held to a selection.
    dialog.button("find-dialog-replace-all")->click();
    EXPECT_EQ(edit->text(), "a b\nb b\na a");
    EXPECT_FALSE(edit->replaceInSelection);
}

TEST_F(CodeEditFindDialogTest, ButtonsNeedAFindTextAndReplacingAnEditableEditor)
{
    load("alpha beta");
    // The state is set before the dialog is built, so the first button states already take it into
    // account.
    edit->readOnly = CodeEdit::ReadOnlyFile;
    CodeEditFindDialog dialog(edit.get(), true);
    // Returns the names of the usable buttons in a fixed order, so one comparison covers both
    // those that are on and those that are off.
    const auto enabled = [&] {
        QStringList names;
        for (const char *name : {"find-dialog-find", "find-dialog-prev", "find-dialog-replace", "find-dialog-replace-all"})
            if (dialog.button(name)->isEnabled())
                names << name;
        return names;
    };
    dialog.findBox()->historyComboBox()->setEditText(QString());
    EXPECT_EQ(enabled(), QStringList()) << "no find text: nothing to do";
    dialog.findBox()->historyComboBox()->setEditText("beta");
    EXPECT_EQ(enabled(), QStringList({"find-dialog-find", "find-dialog-prev"})) << "a read-only editor is searched only";
    edit->readOnly = CodeEdit::Writable;
    // Writing the readOnly member tells the dialog nothing, so the update is called by hand;
    // modeChanged() below refreshes the buttons as well.
    dialog.updateButtons();
    EXPECT_EQ(enabled().size(), 4);
    edit->readOnly = CodeEdit::ReadOnlyFile;
    dialog.modeChanged();
    EXPECT_EQ(enabled(), QStringList({"find-dialog-find", "find-dialog-prev"})) << "the editor became read-only";
    edit->readOnly = CodeEdit::Writable;

    // Making a text current picks a history entry only when it matches exactly.
    FindComboBox *box = dialog.findBox();
    box->historyComboBox()->addItem("Beta");
    box->historyComboBox()->addItem("gamma");
    // "gamma" equals an entry and makes it current. "GAMMA" differs in case, so it stands as typed
    // text and the entry keeps its spelling.
    box->setText("gamma");
    EXPECT_EQ(box->historyComboBox()->currentIndex(), box->historyComboBox()->findText("gamma"));
    box->setText("GAMMA");
    EXPECT_EQ(box->currentText(), "GAMMA");
    EXPECT_EQ(box->historyComboBox()->itemText(box->historyComboBox()->findText("gamma")), "gamma");
}

TEST_F(CodeEditFindDialogTest, MarkAllMarksTheTextJustTypedAndRecordsIt)
{
    load("foo\nbar\nbar foo");
    ScopedSetting history("Text Editor/Find/History", joinStringList({"foo"}));
    QList<int> marked;
    // findDialog() does not return while the dialog is open. The timer fires inside the dialog's
    // event loop, which is why it is set up first and why its last step must close the dialog.
    QTimer::singleShot(0, [&] {
        CodeEditFindDialog *dialog = edit->findDialogWindow();
        dialog->findBox()->historyComboBox()->setEditText("bar");
        QTest::mouseClick(dialog->button("Mark All"), Qt::LeftButton);
        // The marks are collected while the dialog is still open, so they come from the button and
        // not from anything done on closing.
        for (int line = 0; line < edit->lines.lineCount(); ++line)
            if (edit->lines.lineFlags(line) & CodeEditLine::Bookmark)
                marked << line;
        dialog->reject();
    });
    edit->findDialog();
    EXPECT_EQ(marked, QList<int>({1, 2})) << "the typed text, not the history's older one";
    EXPECT_EQ(EnvironmentSettings::current()->builtinValue("Text Editor/Find/History")->stringListValue().value(0), "bar");
}

TEST_F(CodeEditFindDialogTest, MarkAllKeepsToTheSelectionWhileTheDialogReplacesInIt)
{
    load("abc abc\nx abc\nabc");
    FindParameters parameters;
    parameters.findText = "abc";
    const auto marked = [this] {
        QList<int> lines;
        for (int line = 0; line < edit->lines.lineCount(); ++line)
            if (edit->lines.lineFlags(line) & CodeEditLine::Bookmark)
                lines << line;
        return lines;
    };
    // The selection starts past the first match and ends inside the match of its last line.
    edit->selectRange({0, 1}, {1, 3}, true);
    QList<int> inSelection;
    QTimer::singleShot(0, [&] {
        edit->markAll(parameters);
        inSelection = marked();
        edit->findDialogWindow()->reject();
    });
    edit->replace();
    EXPECT_EQ(inSelection, QList<int>({0}));
    // The same range is selected again, so the dialog being closed is the one difference from the
    // run above.
    edit->selectRange({0, 1}, {1, 3}, true);
    edit->markAll(parameters);
    EXPECT_EQ(marked(), QList<int>({0, 1, 2})) << "without the dialog the whole document";
}

TEST_F(CodeEditFindDialogTest, KeepingToASelectionThatIsGoneReplacesAndMarksNothing)
{
    load("x abc\nabc\nabc");
    QSignalSpy messages(edit.get(), &CodeEdit::message);
    // A selection within one line does not turn on replacing in the selection, so the box has to
    // be ticked by hand further down.
    edit->selectRange({0, 0}, {0, 1}, true);
    bool selectionDropped = false;
    QStringList reports;
    QTimer::singleShot(0, [&] {
        auto *dialog = edit->findDialogWindow();
        // Replace the one-line selection; the search for "zzz" after it finds nothing, so the
        // selection is gone while "Replace in selection" is then ticked.
        dialog->findBox()->historyComboBox()->setEditText("zzz");
        dialog->replaceBox()->historyComboBox()->setEditText("y");
        // The selected x becomes y although it is not the text searched for; the search that
        // follows fails and leaves no selection.
        dialog->button("find-dialog-replace")->click();
        selectionDropped = !edit->hasSelection();
        // The box is found by its caption, so the text here must match the dialog's, including the
        // mnemonic sign.
        for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
            if (box->text() == "Replace in &selection")
                box->setChecked(true);
        ASSERT_TRUE(dialog->replaceInSelection());
        FindParameters parameters;
        parameters.findText = "abc";
        edit->markAll(parameters);
        // The message is read right after each command, since last() would otherwise show the
        // later one twice.
        reports << messages.last()[0].toString();
        dialog->findBox()->historyComboBox()->setEditText("abc");
        dialog->button("find-dialog-replace-all")->click();
        reports << messages.last()[0].toString();
        dialog->reject();
    });
    edit->replace();
    // The rest proves nothing unless the selection was really gone, so the test stops here if it
    // was not.
    ASSERT_TRUE(selectionDropped);
    EXPECT_EQ(edit->text(), "y abc\nabc\nabc") << "nothing outside the selection was replaced";
    // Both commands report zero although "abc" occurs three times: a missing selection counts as
    // an empty range, not as the whole document.
    EXPECT_EQ(reports.join(" | ").toStdString(), "0 occurrences have been marked. | 0 occurrences have been replaced.");
    for (int line = 0; line < edit->lines.lineCount(); ++line)
        EXPECT_FALSE(edit->lines.lineFlags(line) & CodeEditLine::Bookmark) << line;
}

TEST_F(CodeEditFindDialogTest, TheEditorRunsTheDialogAndForgetsItWhenClosed)
{
    load("x");
    bool seen = false;
    // The pointer is checked before the title is read, so a missing dialog does not count as seen.
    // After the dialog is rejected, replace() returns and the editor's pointer must be null again.
    QTimer::singleShot(0, [this, &seen] {
        seen = edit->findDialogWindow() != nullptr && edit->findDialogWindow()->windowTitle() == "Replace";
        edit->findDialogWindow()->reject();
    });
    edit->replace();
    EXPECT_TRUE(seen);
    EXPECT_EQ(edit->findDialogWindow(), nullptr);
}

} // namespace
