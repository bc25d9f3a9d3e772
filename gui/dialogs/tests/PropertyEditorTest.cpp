// The property editor dialogs: which editor a value's type opens, the frame every editor shares,
// the texts the list editors store, the colour text, and the wizard's properties chooser.
#include <dialogs/EditPropertyWithDialog.h>
#include <dialogs/EnumerationEditor.h>
#include <dialogs/ExtendedEnumerationEditor.h>
#include <dialogs/FileSystemLocationEditor.h>
#include <dialogs/PropertiesChooserDialog.h>
#include <dialogs/PropertyEditorDelegate.h>
#include <dialogs/PropertyListView.h>
#include <dialogs/PropertyListViewItem.h>
#include <dialogs/QPathListEdit.h>
#include <dialogs/StringEditor.h>
#include <dialogs/StringListPropertyEditor.h>

#include <ModalSteps.h>

#include <gui/lists/tests/ListTestSupport.h>
#include <gui/narrowing/TargetSelectionWidget.h>
#include <gui/q3/Q3ListBox.h>

#include <gui/combos/FileSystemLocationSelectorComboBox.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/lists/CorvelComboBox.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValueList.h>
#include <settings/SimplePropertyValue.h>

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QTest>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Builds a class that differs between tests only in type and name; the fixed texts matter because
// later checks read them back. "Option" reappears in the heading "Set Option", "What the option
// does." in the description label, and the default name "option" in a geometry key. The values
// below take the raw pointer from get(), so the returned owner has to stay in scope as long as the
// value and its editor.
std::unique_ptr<PropertyClass> makeClass(int type, const char *name = "option")
{
    return std::make_unique<PropertyClass>(QString::fromLatin1(name), type, QStringLiteral("Page"),
                                           QStringLiteral("Group"), QStringLiteral("Option"),
                                           QStringLiteral("What the option does."), QString(), 0);
}
} // namespace

TEST(PropertyEditor, EachTypeOpensItsEditorOrNothing)
{
    // The class name is compared with what the dialog's meta object reports, so a renamed editor
    // class has to be renamed here too. An empty name marks a type for which no dialog may open.
    const struct {
        int type;
        const char *editor;
    } cases[] = {
        {PropertyType::Boolean, "EnumerationEditor"},
        {PropertyType::Integer, "IntegerEditor"},
        {PropertyType::IntegerHex, "StringEditor"},
        {PropertyType::String, "StringEditor"},
        {PropertyType::CommandLine, "StringEditor"},
        {PropertyType::FileName, "FileSystemLocationEditor"},
        {PropertyType::DirPath, "FileSystemLocationEditor"},
        {PropertyType::StringList, "StringListPropertyEditor"},
        {PropertyType::JavaScript, "JavaScriptPropertyEditor"},
        {PropertyType::COMPort, "COMPortEditor"},
        {PropertyType::DirPathList, ""},
        {PropertyType::Custom, ""},
    };
    for (const auto &c : cases) {
        std::unique_ptr<PropertyClass> propertyClass = makeClass(c.type);
        SimplePropertyValue value(propertyClass.get(), QStringLiteral("text"));
        QString opened, heading;
        // The step has to be in place before the call below, because that call comes back after
        // the dialog has ended. If no dialog appears the step does not run and opened stays empty,
        // which is what the rows with an empty name expect.
        ModalSteps steps({[&](QWidget *dialog) {
            opened = QString::fromLatin1(dialog->metaObject()->className());
            heading = dialog->windowTitle();
            static_cast<QDialog *>(dialog)->reject();
        }});
        // Both results start at the opposite of what is expected. A type without an editor must
        // therefore clear the text and reset the flag itself; leaving the arguments untouched
        // would show as "stale" and true.
        QString text = QStringLiteral("stale");
        bool accepted = true;
        editPropertyWithDialog(&value, text, accepted);
        EXPECT_EQ(opened, QString::fromLatin1(c.editor)) << c.type;
        EXPECT_FALSE(accepted) << c.type;
        // After a rejected dialog the text is not checked, just the heading. The text has a fixed
        // answer, the empty string, where nothing opened.
        if (*c.editor)
            EXPECT_EQ(heading, "Property Editor");
        else
            EXPECT_EQ(text, "") << "nothing opened, nothing to store";
    }
}

// The one-line editors keep their fields at the top of a taller dialog; the list editors give it
// all to their text box.
TEST(PropertyEditor, OneLineEditorsEndInAStretchAndListEditorsDoNot)
{
    // makeClass takes no entry list, so this class is built by hand. The part after "~~" is the
    // category, here Cortex-M for the entry M3, and having one is what leads to the grouped editor
    // instead of the plain one.
    PropertyClass devices(QStringLiteral("device"), PropertyType::Enumeration, QStringList{"M3~~Cortex-M"},
                          QStringLiteral("Page"), QStringLiteral("Group"), QStringLiteral("Device"), QString(),
                          QStringLiteral("M3"), 0, 0);
    // The type -1 is no property type; it marks the row that uses the devices class above.
    // Enumeration by itself would not say which of the two enumeration editors is meant.
    const struct {
        int type;
        const char *editor;
        bool stretch;
    } cases[] = {
        {PropertyType::String, "StringEditor", true},
        {PropertyType::COMPort, "COMPortEditor", true},
        {PropertyType::Boolean, "EnumerationEditor", true},
        {-1, "ExtendedEnumerationEditor", true},
        {PropertyType::Integer, "IntegerEditor", true},
        {PropertyType::FileName, "FileSystemLocationEditor", true},
        {PropertyType::StringList, "StringListPropertyEditor", false},
        {PropertyType::JavaScript, "JavaScriptPropertyEditor", false},
    };
    for (const auto &c : cases) {
        // For -1 the owner stays null and the value falls back to devices. The owner is declared
        // before the value, so it is destroyed after it and the value's class pointer holds for
        // the whole round.
        std::unique_ptr<PropertyClass> own = c.type < 0 ? nullptr : makeClass(c.type);
        SimplePropertyValue value(own ? own.get() : &devices, QStringLiteral("M3"));
        QString opened;
        bool endsInStretch = false;
        ModalSteps steps({[&](QWidget *dialog) {
            opened = QString::fromLatin1(dialog->metaObject()->className());
            QLayout *body = static_cast<CorvelDialog *>(dialog)->mainFrame()->layout();
            // The stretch is the last item of the main frame's layout, and spacerItem() is null
            // for an item that holds a widget or a layout. The count is tested first because
            // itemAt(-1) on an empty layout gives a null pointer that would then be dereferenced.
            endsInStretch = body && body->count() && body->itemAt(body->count() - 1)->spacerItem();
            static_cast<QDialog *>(dialog)->reject();
        }});
        QString text;
        bool accepted = false;
        editPropertyWithDialog(&value, text, accepted);
        // A wrong or absent dialog ends the test here, since the stretch result would then say
        // nothing about the editor named in the row.
        ASSERT_EQ(opened, QString::fromLatin1(c.editor));
        EXPECT_EQ(endsInStretch, c.stretch) << c.editor;
    }
}

// Three editors remember their size and place under a name of their own, the others under the
// property's name.
TEST(PropertyEditor, EditorsRememberTheirGeometryUnderTheirOwnNameOrTheProperty)
{
    // Nothing hands this store to the editors; it has to exist before the first dialog opens and
    // through the loop so that their geometry lands in its values. It is not emptied between
    // rounds, which works because the four keys differ and one round cannot satisfy another's
    // check.
    MemoryEnvironmentStore store;
    // The last key holds the property's name: "option" from makeClass gives
    // "option_property_editor_dialog". The other three keep the same key whatever the property is
    // called, so all properties with that editor share one remembered size.
    const struct {
        int type;
        const char *key;
    } cases[] = {
        {PropertyType::String, "Environment/String Property Editor/Geometry"},
        {PropertyType::StringList, "Environment/String List Property Editor/Geometry"},
        {PropertyType::FileName, "Environment/File System Location Property Editor/Geometry"},
        {PropertyType::COMPort, "Environment/option_property_editor_dialog/Geometry"},
    };
    for (const auto &c : cases) {
        std::unique_ptr<PropertyClass> propertyClass = makeClass(c.type);
        SimplePropertyValue value(propertyClass.get(), QStringLiteral("text"));
        // The dialog is accepted here, unlike in the tests above, so the check covers what is
        // stored when the user confirms.
        ModalSteps steps({[](QWidget *dialog) { static_cast<QDialog *>(dialog)->accept(); }});
        QString text;
        bool accepted = false;
        editPropertyWithDialog(&value, text, accepted);
        EXPECT_TRUE(accepted) << c.key;
        EXPECT_TRUE(store.values.contains(QString::fromLatin1(c.key))) << c.key;
    }
}

TEST(PropertyEditor, TheFrameNamesThePropertyAndAStringOpensWhollySelected)
{
    // A hexadecimal integer goes through the string editor, so its text stays as typed, with the
    // "0x" prefix and all digits. The editor is built directly here and read without being shown
    // or run as a modal dialog.
    std::unique_ptr<PropertyClass> propertyClass = makeClass(PropertyType::IntegerHex);
    SimplePropertyValue value(propertyClass.get(), QStringLiteral("0x20000000"));
    StringEditor editor(&value, nullptr);
    EXPECT_EQ(editor.windowTitle(), "Property Editor");
    // The heading is "Set " followed by the class's short text, "Option", and not its name
    // "option".
    EXPECT_EQ(editor.headerLabel()->text(), "Set Option");
    EXPECT_EQ(editor.headerLabel()->minimumWidth(), 450);
    CorvelLineEdit *edit = editor.lineEdit();
    EXPECT_EQ(edit->objectName(), "property-edit");
    EXPECT_EQ(edit->minimumWidth(), 300);
    EXPECT_EQ(edit->selectedText(), "0x20000000");
    EXPECT_EQ(editor.findChild<QWidget *>(QStringLiteral("macros-disclosure")), nullptr)
        << "only a project value has macros to show";
    // valueText() follows the field as it stands now; no accept is needed before reading it.
    edit->setText(QStringLiteral("0x20001000"));
    EXPECT_EQ(editor.valueText(), "0x20001000");

    // An editor may be built without a value. It then has no short text to show, and the heading
    // falls back to the word "Property".
    StringEditor unbound(nullptr, nullptr);
    EXPECT_EQ(unbound.headerLabel()->text(), "Set Property");
}

TEST(PropertyEditor, CheckSizeGivesAShortDialogItsMinimumHeightAndSixteenPixels)
{
    std::unique_ptr<PropertyClass> propertyClass = makeClass(PropertyType::String);
    SimplePropertyValue value(propertyClass.get(), QStringLiteral("text"));
    StringEditor editor(&value, nullptr);
    editor.show();
    // The sizes below are read from the window once it is on screen, because showing it activates
    // the layout and may still adjust the size. Without a window to measure, the remaining checks
    // would mean nothing, so a timeout ends the test.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // With a minimum hint of 100 pixels, for example, the wanted height is 116. Both numbers come
    // from the live dialog because they depend on the font and style.
    const int wanted = editor.minimumSizeHint().height() + 16;
    // The extra 120 pixels set the width apart from the dialog's natural one, so a checkSize()
    // that also reset the width would be noticed.
    const int wide = editor.sizeHint().width() + 120;
    // Asking for height 1 leaves the dialog below the wanted height even if the layout holds it at
    // its minimum, because the wanted height lies 16 pixels above that.
    editor.resize(wide, 1);
    editor.checkSize();
    EXPECT_EQ(editor.size(), QSize(wide, wanted)) << "the width stays as it was";
    // Forty pixels more than wanted must survive; checkSize() raises a height and does not lower
    // one.
    editor.resize(wide, wanted + 40);
    editor.checkSize();
    EXPECT_EQ(editor.size(), QSize(wide, wanted + 40)) << "a tall enough dialog is left alone";
}

TEST(PropertyEditor, ListEditorStoresTrimmedNonEmptyLines)
{
    for (bool keep : {false, true}) {
        std::unique_ptr<PropertyClass> propertyClass = makeClass(PropertyType::StringList);
        // The trim setting belongs to the property class, not the editor, so it is set before the
        // editor is created. Both rounds then type the same text and differ in this setting alone.
        propertyClass->setTrimStringListItems(!keep);
        SimplePropertyValue value(propertyClass.get(), QStringLiteral("A;B"));
        StringListPropertyEditor editor(&value, nullptr);
        // The stored form separates entries with semicolons and the text box shows one entry per
        // line, so "A;B" opens as two lines.
        EXPECT_EQ(editor.listEdit()->textEdit()->toPlainText(), "A\nB");
        // The text has five lines: an empty one, "  one ", an empty one, three blanks, and "two".
        // paths() drops the two empty lines and leaves spaces alone, so three remain. With
        // trimming, the blanks shrink to nothing and are dropped as well, giving "one;two";
        // without it they stay as an entry of their own.
        editor.listEdit()->textEdit()->setPlainText(QStringLiteral("\n  one \n\n   \ntwo"));
        EXPECT_EQ(editor.listEdit()->paths(), (QStringList{"  one ", "   ", "two"}));
        // A blank-looking line trimmed to nothing would store an empty entry.
        EXPECT_EQ(editor.valueText(), keep ? "  one ;   ;two" : "one;two");
    }
    // An untouched box must give no paths at all. Splitting an empty text on line ends would
    // otherwise yield one empty entry.
    QPathListEdit empty(nullptr);
    EXPECT_TRUE(empty.paths().isEmpty());
}

TEST(PropertyEditor, EnumerationStartsAtTheValueOrTheFirstEntry)
{
    std::unique_ptr<PropertyClass> propertyClass = makeClass(PropertyType::Boolean);
    // "Yes" is one of the two entries of a Boolean and is selected. "Maybe" matches neither, so
    // the editor starts at the first entry and answers "No", even if the user changes nothing.
    for (const char *text : {"Yes", "Maybe"}) {
        SimplePropertyValue value(propertyClass.get(), QString::fromLatin1(text));
        EnumerationEditor editor(&value, nullptr);
        EXPECT_EQ(editor.comboBox()->count(), 2);
        EXPECT_EQ(editor.valueText(), QString::fromLatin1(text) == "Yes" ? "Yes" : "No");
        EXPECT_EQ(editor.findChild<QLabel *>(QStringLiteral("property-description"))->text(),
                  "What the option does.");
        EXPECT_EQ(editor.comboBox()->focusPolicy(), Qt::NoFocus);
    }
    // A class that takes values outside its list edits them in the combo's own text.
    PropertyClass speeds(QStringLiteral("speed"), PropertyType::Enumeration, QStringList{"Fast", "Slow"},
                         QStringLiteral("Page"), QStringLiteral("Group"), QStringLiteral("Speed"), QString(),
                         QStringLiteral("Fast"), 0, 0);
    // The flag is set before the editors below are built; it makes their combo box editable and
    // lets valueText() answer with a text that is no entry.
    speeds.setExtraFlag(1);
    for (const char *text : {"Slow", "slow"}) {
        SimplePropertyValue value(&speeds, QString::fromLatin1(text));
        EnumerationEditor editor(&value, nullptr);
        EXPECT_TRUE(editor.comboBox()->isEditable());
        // "slow" differs from "Slow" in case and so matches no entry: the index stays at 0, which
        // is "Fast", while the text stays "slow". For such a class the index alone must not be
        // taken for the value.
        EXPECT_EQ(editor.comboBox()->currentIndex(), QString::fromLatin1(text) == "Slow" ? 1 : 0) << text;
        EXPECT_EQ(editor.valueText(), text) << "the entry compares exactly, else the text is kept";
    }
}

TEST(PropertyEditor, ColourTextsAreLowerCaseHexWithAlphaOnlyWhenTranslucent)
{
    EXPECT_EQ(colorPropertyText(QColor(0x12, 0xAB, 0xEF)), "#12abef");
    // The alpha comes first, before red, green and blue: 0x80 in front of 12abef. An opaque colour
    // leaves it out, so readers of this text meet both seven and nine characters.
    EXPECT_EQ(colorPropertyText(QColor(0x12, 0xAB, 0xEF, 0x80)), "#8012abef");
}

// An enumeration with categories is chosen from the grouped list: it starts at the stored entry,
// and Return takes the current entry and ends the dialog.
TEST(PropertyEditor, AnEnumerationWithCategoriesIsChosenFromTheGroupedList)
{
    // The entries are listed with the categories mixed on purpose. In the list A9 stands directly
    // before M4, but grouped by category the entry above M4 is M3, so the Up key below tells
    // grouped order from list order.
    PropertyClass devices(QStringLiteral("device"), PropertyType::Enumeration,
                          QStringList{"M3~~Cortex-M", "A9~~Cortex-A", "M4~~Cortex-M"}, QStringLiteral("Page"),
                          QStringLiteral("Group"), QStringLiteral("Device"), QString(), QStringLiteral("M3"), 0, 0);
    SimplePropertyValue value(&devices, QStringLiteral("M4"));
    QString opened, start;
    int width = 0;
    ModalSteps steps({[&](QWidget *dialog) {
        opened = QString::fromLatin1(dialog->metaObject()->className());
        auto *editor = qobject_cast<ExtendedEnumerationEditor *>(dialog);
        // A dialog of another class is still ended, because the call that opened it waits for
        // that. The comparison of the class name after the call then reports the failure.
        if (!editor) {
            static_cast<QDialog *>(dialog)->reject();
            return;
        }
        // The starting entry is read before any key is sent, as the Up key changes what
        // valueText() returns.
        start = editor->valueText();
        width = editor->selectionWidget()->minimumWidth();
        // The list gets the focus before the keys are sent, as it would have when a user works in
        // it.
        editor->activateWindow();
        editor->listBox()->setFocus();
        QTest::keyClick(editor->listBox(), Qt::Key_Up);
        QTest::keyClick(editor->listBox(), Qt::Key_Return);
        // If Return did not end the dialog, this does, so that the test goes on and fails on
        // accepted instead of waiting for ever.
        if (editor->isVisible())
            editor->reject();
    }});
    QString text;
    bool accepted = false;
    editPropertyWithDialog(&value, text, accepted);
    EXPECT_EQ(opened, "ExtendedEnumerationEditor");
    EXPECT_EQ(start, "M4");
    EXPECT_EQ(width, 500);
    EXPECT_TRUE(accepted) << "Return accepts";
    EXPECT_EQ(text, "M3") << "the entry above under the same category";
}

// The user types over the value at once: the field, not the OK button, has the focus when the dialog shows.
TEST(PropertyEditor, ATextOrPathEditorOpensWithItsFieldFocusedAndWhollySelected)
{
    for (int type : {PropertyType::String, PropertyType::FileName}) {
        std::unique_ptr<PropertyClass> propertyClass = makeClass(type);
        SimplePropertyValue value(propertyClass.get(), QStringLiteral("board.ld"));
        QString focused, selected;
        ModalSteps steps({[&](QWidget *dialog) {
            // Waits for the state; the bound only keeps a broken run from hanging.
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }, 60000));
            // The focus is asked for after the window has become active, since the application has
            // no focus widget before that. If a button held the focus the cast would give null,
            // and both texts would stay empty and fail the comparison.
            auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            focused = field ? field->text() : QString();
            selected = field ? field->selectedText() : QString();
            static_cast<QDialog *>(dialog)->reject();
        }});
        QString text;
        bool accepted = false;
        editPropertyWithDialog(&value, text, accepted);
        EXPECT_EQ(focused, "board.ld") << type;
        EXPECT_EQ(selected, "board.ld") << type;
    }
}

// The selector's Return is a choice: it ends the dialog accepted without the dialog's own buttons.
TEST(PropertyEditor, ChoosingAFileFromTheLocationSelectorAcceptsTheDialog)
{
    // The old path has to differ from the one set in the step, so that the returned text can be
    // told from the stored one.
    std::unique_ptr<PropertyClass> propertyClass = makeClass(PropertyType::FileName);
    SimplePropertyValue value(propertyClass.get(), QStringLiteral("old.ld"));
    QString opened;
    int width = 0;
    ModalSteps steps({[&](QWidget *dialog) {
        opened = QString::fromLatin1(dialog->metaObject()->className());
        auto *editor = qobject_cast<FileSystemLocationEditor *>(dialog);
        if (!editor) {
            static_cast<QDialog *>(dialog)->reject();
            return;
        }
        width = editor->selector()->minimumWidth();
        // Setting the text alone does not choose the file; the Return sent to the selector does.
        // The path is a plain text here and need not exist on the machine running the test.
        editor->selector()->lineEdit()->setText(QStringLiteral("/opt/boards/new.ld"));
        QTest::keyClick(editor->selector(), Qt::Key_Return);
        if (editor->isVisible())
            editor->reject();
    }});
    QString text;
    bool accepted = false;
    editPropertyWithDialog(&value, text, accepted);
    EXPECT_EQ(opened, "FileSystemLocationEditor");
    EXPECT_EQ(width, 480);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(text, "/opt/boards/new.ld");
    EXPECT_EQ(value.value(), "old.ld") << "the caller stores the text";
}

// A colour opens the colour dialog at the stored colour, or at the default for an empty text;
// only a chosen colour is accepted, and a cancelled dialog answers "Automatic".
TEST(PropertyEditor, AColourIsChosenInTheColourDialogAndCancellingAnswersAutomatic)
{
    // Built by hand because makeClass leaves the default empty, and the second row below needs the
    // default "#00ff00" to start from. The short text is used as the colour dialog's title.
    std::unique_ptr<PropertyClass> propertyClass = std::make_unique<PropertyClass>(
        QStringLiteral("colour"), PropertyType::Color, QStringLiteral("Page"), QStringLiteral("Group"),
        QStringLiteral("Marker colour"), QString(), QStringLiteral("#00ff00"), 0);
    // In the third row a colour is stored and the dialog is cancelled: the text still comes back
    // as "Automatic" and not as "#ff0000". A caller must look at accepted before storing the text,
    // or a cancel would replace the colour.
    const struct {
        const char *stored;
        bool choose;
        const char *start;
        const char *text;
    } cases[] = {
        {"#ff0000", true, "#ff0000", "#0000ff"},
        {"", true, "#00ff00", "#0000ff"},
        {"#ff0000", false, "#ff0000", "Automatic"},
    };
    for (const auto &c : cases) {
        SimplePropertyValue value(propertyClass.get(), QString::fromLatin1(c.stored));
        QString title, start;
        ModalSteps steps({[&](QWidget *dialog) {
            auto *colours = qobject_cast<QColorDialog *>(dialog);
            if (!colours) {
                ADD_FAILURE() << dialog->metaObject()->className();
                static_cast<QDialog *>(dialog)->reject();
                return;
            }
            title = colours->windowTitle();
            start = colours->currentColor().name();
            // Blue is set in the cancelled round too, so that round also shows that a colour
            // picked before cancelling does not reach the text. The starting colour has to be read
            // before this line.
            colours->setCurrentColor(QColor(0, 0, 255));
            c.choose ? colours->accept() : colours->reject();
        }});
        QString text;
        // Starts at the opposite of the expected answer, so the call has to write the flag in
        // every row.
        bool accepted = !c.choose;
        editPropertyWithDialog(&value, text, accepted);
        EXPECT_EQ(title, "Marker colour");
        EXPECT_EQ(start, c.start) << c.stored;
        EXPECT_EQ(accepted, c.choose);
        EXPECT_EQ(text, c.text);
    }
}

// A menu entry's editor works on its own copy: an accepted text is stored there, a cancelled one not.
TEST(PropertyEditor, TheDelegateStoresAnAcceptedTextInItsOwnCopy)
{
    std::unique_ptr<PropertyClass> propertyClass = makeClass(PropertyType::String);
    SimplePropertyValue value(propertyClass.get(), QStringLiteral("old"));
    PropertyEditorDelegate delegate(&value, nullptr);
    // The two pointers must differ, or the last check, that the original still reads "old", could
    // not hold once a text is accepted.
    ASSERT_NE(delegate.propertyValue(), &value);
    // The cancelled round comes first. After an accepted one the copy would already hold "new",
    // and a cancel that wrongly stored the text could not be seen.
    for (bool accept : {false, true}) {
        ModalSteps steps({[&](QWidget *dialog) {
            static_cast<StringEditor *>(dialog)->lineEdit()->setText(QStringLiteral("new"));
            accept ? static_cast<QDialog *>(dialog)->accept() : static_cast<QDialog *>(dialog)->reject();
        }});
        delegate.editProperty();
        EXPECT_EQ(delegate.propertyValue()->value(), accept ? "new" : "old");
    }
    EXPECT_EQ(value.value(), "old");
}

TEST(PropertiesChooser, ListsTheValuesWithoutTagsAndDescribesTheSelection)
{
    std::unique_ptr<PropertyClass> propertyClass = makeClass(PropertyType::String);
    PropertyValueList list(0);
    list.append(new SimplePropertyValue(propertyClass.get(), QStringLiteral("x")));
    list.first()->setAutoDelete(true);
    PropertiesChooserDialog chooser(nullptr, &list);
    PropertyListView *view = chooser.propertyView();
    EXPECT_FALSE(view->itemStyle());
    ASSERT_EQ(view->classRows().size(), 1);
    EXPECT_EQ(chooser.descriptionLabel()->text(), "<b>(No Property)</b>");
    // Making the row current is enough to change the description; no click or separate call is
    // needed. Before that, the label shows the "(No Property)" placeholder.
    view->setCurrentItem(view->classRows().value(propertyClass.get()));
    EXPECT_EQ(chooser.descriptionLabel()->text(), "<b>Option</b><p>What the option does.");

    // A short text is shown as written, never taken for markup.
    PropertyClass marked(QStringLiteral("marked"), PropertyType::String, QString(), QString(),
                         QStringLiteral("Heap <size> & stack"), QStringLiteral("Both."), QString(), 0);
    SimplePropertyValue markedValue(&marked, QStringLiteral("1"));
    // The row is made by hand, outside the list the dialog was filled from, to hand
    // showDescription() a text with markup characters. It is declared after the chooser and so
    // destroyed before it, which takes it out of the view before the view goes. "<size>" has to
    // arrive as "&lt;size&gt;", or the rich text label would swallow it as a tag.
    PropertyListViewItem row(view, nullptr, &markedValue, false);
    chooser.showDescription(&row);
    EXPECT_EQ(chooser.descriptionLabel()->text(), "<b>Heap &lt;size&gt; &amp; stack</b><p>Both.");
}
