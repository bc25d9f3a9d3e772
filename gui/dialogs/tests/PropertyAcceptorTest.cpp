// Acceptor controls: what each shows of its value, when it stores (on accept, or at once for the
// Boolean and integer controls), the fallbacks, and the path control's browse and open buttons.
#include <dialogs/BooleanCheckBoxPropertyAcceptor.h>
#include <dialogs/BooleanCheckListItemPropertyAcceptor.h>
#include <dialogs/FontComboPropertyAcceptor.h>
#include <dialogs/FontCombo.h>
#include <dialogs/IntegerSpinBoxPropertyAcceptor.h>
#include <dialogs/PathEditPropertyAcceptor.h>
#include <dialogs/PropertyEditorHost.h>
#include <dialogs/StringComboBoxPropertyAcceptor.h>
#include <dialogs/StringLineEditPropertyAcceptor.h>
#include <dialogs/StringListEditPropertyAcceptor.h>

#include <FileDialogAnswer.h>
#include <ModalSteps.h>

#include <gui/edits/CorvelLineEdit.h>
#include <gui/q3/Q3ListView.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/SimplePropertyValue.h>

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The caller owns the class, while the values built from it receive only the raw pointer. Keep the
// returned pointer in a variable declared before these values, so that it outlives them.
std::unique_ptr<PropertyClass> makeClass(int type, const QStringList &choices = QStringList())
{
    auto propertyClass = std::make_unique<PropertyClass>(QStringLiteral("option"), type, QStringLiteral("Page"),
                                                         QStringLiteral("Group"), QStringLiteral("Option"),
                                                         QStringLiteral("What the option does."), QString(), 0);
    // The enumeration is set only when choices are given, so the other types stay without one.
    if (!choices.isEmpty())
        propertyClass->setEnumeration(choices);
    return propertyClass;
}

// Offers no editors and no parent widget; its one working part is `openFile`, which notes the path
// instead of opening anything, so a test can compare what was asked for.
class RecordingHost : public PropertyEditorHost
{
public:
    QWidget *dialogParent() override { return nullptr; }
    bool hasPropertyEditor(PropertyValue *) override { return false; }
    PropertyEditor *createPropertyEditor(PropertyValue *) override { return nullptr; }
    bool usesPropertyDialog(PropertyValue *) override { return false; }
    void openFile(const QString &path) override { opened << path; }
    QStringList opened;
};

} // namespace

TEST(PropertyAcceptor, TextControlsShowTheValueAndStoreOnlyOnAccept)
{
    auto text = makeClass(PropertyType::String);
    SimplePropertyValue line(text.get(), QStringLiteral("abc"));
    StringLineEditPropertyAcceptor edit(nullptr, &line);
    EXPECT_EQ(edit.objectName(), "acceptor:flat");
    EXPECT_EQ(edit.text(), "abc");
    EXPECT_EQ(edit.whatsThis(), "What the option does.");
    // Only the control changes here; the value still reads "abc" until `acceptProperty` copies the
    // text over.
    edit.setText(QStringLiteral("xyz"));
    EXPECT_EQ(line.value(), "abc");
    edit.acceptProperty();
    EXPECT_EQ(line.value(), "xyz");

    auto list = makeClass(PropertyType::StringList);
    // Stored as one string with semicolons, shown with one entry per line: "a;b" appears as two
    // lines, and accepting turns the lines back into a list.
    SimplePropertyValue lines(list.get(), QStringLiteral("a;b"));
    StringListEditPropertyAcceptor box(nullptr, &lines);
    EXPECT_TRUE(box.inherits("Q3TextEdit")) << "pages treat it as the toolkit's text edit";
    EXPECT_EQ(box.toPlainText(), "a\nb");
    box.setPlainText(QStringLiteral("x\ny"));
    EXPECT_EQ(lines.value(), "a;b");
    box.acceptProperty();
    EXPECT_EQ(lines.stringListValue(), (QStringList{"x", "y"}));
}

TEST(PropertyAcceptor, ComboShowsTheLastEqualEntryOrTheFirst)
{
    // "Alpha" stands at 0 and at 2 on purpose, to show which of two equal entries is chosen.
    auto choices = makeClass(PropertyType::Enumeration, {"Alpha", "Beta", "Alpha"});
    const struct {
        const char *value;
        int current;
        const char *stored;
    } cases[] = {
        {"Alpha", 2, "Alpha"},
        {"Beta", 1, "Beta"},
        // Not among the entries: the first is shown, and stored on accept.
        {"Gamma", 0, "Alpha"},
    };
    for (const auto &c : cases) {
        // Each case gets a fresh value, because accepting may write to it: "Gamma" becomes
        // "Alpha", the entry shown in its place.
        SimplePropertyValue value(choices.get(), QString::fromLatin1(c.value));
        StringComboBoxPropertyAcceptor combo(nullptr, &value);
        EXPECT_EQ(combo.objectName(), "string-combo-property-acceptor:flat") << c.value;
        EXPECT_EQ(combo.count(), 3);
        // For "Alpha" the match at 2 replaces the one at 0. "Gamma" matches nothing and leaves
        // index 0.
        EXPECT_EQ(combo.currentIndex(), c.current) << c.value;
        combo.acceptProperty();
        EXPECT_EQ(value.value(), c.stored) << c.value;
    }
}

TEST(PropertyAcceptor, BooleanAndIntegerControlsStoreAtOnce)
{
    auto yesNo = makeClass(PropertyType::Boolean);
    SimplePropertyValue flag(yesNo.get(), QStringLiteral("No"));
    BooleanCheckBoxPropertyAcceptor box(QStringLiteral("Flag"), nullptr, &flag);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(flag.value(), "No") << "showing the value stores nothing";
    // No accept follows: the click itself writes "Yes" to the value.
    box.click();
    EXPECT_EQ(flag.value(), "Yes");

    Q3ListView list(nullptr, "list");
    list.addColumn(QStringLiteral("Option"));
    SimplePropertyValue rowFlag(yesNo.get(), QStringLiteral("Yes"));
    auto *row = new BooleanCheckListItemPropertyAcceptor(&list, QStringLiteral("Flag"), &rowFlag);
    EXPECT_TRUE(row->isOn());
    // The list row writes on a change made from code too, not only on a user's click.
    row->setOn(false);
    EXPECT_EQ(rowFlag.value(), "No");

    auto number = makeClass(PropertyType::Integer);
    SimplePropertyValue count(number.get(), QStringLiteral("7"));
    EXPECT_EQ(count.value(), "7");
    IntegerSpinBoxPropertyAcceptor spin(nullptr, &count);
    EXPECT_EQ(spin.value(), 7);
    // As with the check box, the new number reaches the value with no accept in between.
    spin.setValue(12);
    EXPECT_EQ(count.value(), "12");

    // Unbound controls are plain controls.
    BooleanCheckBoxPropertyAcceptor unbound(QStringLiteral("Flag"), nullptr, nullptr);
    // With a null value there is nowhere to store, so both the change and the accept must cope
    // without one; the box still toggles.
    unbound.click();
    unbound.acceptProperty();
    EXPECT_TRUE(unbound.isChecked());
}

TEST(PropertyAcceptor, BooleanOperations)
{
    auto yesNo = makeClass(PropertyType::Boolean);
    SimplePropertyValue flag(yesNo.get(), QStringLiteral("Yes"));
    EXPECT_EQ(flag.value(), "Yes");
    // Toggling reads the present value and writes the opposite in the Yes/No form of a Boolean
    // class.
    flag.toggle();
    EXPECT_EQ(flag.value(), "No");
    flag.toggle();
    EXPECT_TRUE(flag.boolValue());
    // A class that is not Boolean still takes the number.
    auto number = makeClass(PropertyType::Integer);
    SimplePropertyValue count(number.get());
    // The class type decides the text: true is stored as "1" for an Integer class, where a Boolean
    // class would have "Yes".
    count.setValue(true);
    EXPECT_EQ(count.value(), "1");
}

TEST(PropertyAcceptor, FontFallsBackAndStoresFamilyAndSize)
{
    auto fontClass = makeClass(PropertyType::Font);
    // Built without any text, so there is no font to read and the acceptor shows its fallback
    // family.
    SimplePropertyValue empty(fontClass.get());
    FontComboPropertyAcceptor fallback(nullptr, &empty);
    EXPECT_EQ(fallback.fontCombo()->currentText(), "Courier New,courier");
    EXPECT_EQ(fallback.sizeBox()->minimum(), 6);
    EXPECT_EQ(fallback.sizeBox()->maximum(), 36);
    EXPECT_EQ(fallback.sizeBox()->suffix(), " pt");

    // Bold is set although the control offers no choice for it, so that the last check can show it
    // survives the accept.
    QFont bold(QStringLiteral("Sans"), 10);
    bold.setBold(true);
    SimplePropertyValue chosen(fontClass.get(), bold.toString());
    FontComboPropertyAcceptor acceptor(nullptr, &chosen);
    EXPECT_EQ(acceptor.fontCombo()->currentText(), "Sans");
    EXPECT_EQ(acceptor.sizeBox()->value(), 10);
    acceptor.fontCombo()->setEditText(QStringLiteral("Monospace"));
    acceptor.sizeBox()->setValue(14);
    acceptor.acceptProperty();
    // The stored text is turned back into a font; the empty QFont is only the fallback for a value
    // that cannot be read.
    const QFont stored = fontFromPropertyValue(&chosen, QFont());
    EXPECT_EQ(stored.family(), "Monospace");
    EXPECT_EQ(stored.pointSize(), 14);
    // The accept changes family and size within the font already stored. Building a new font from
    // the two controls would lose the weight.
    EXPECT_TRUE(stored.bold()) << "weight is not chosen here";
}

TEST(PropertyAcceptor, PathBrowsesOpensAndStores)
{
    QTemporaryDir directory;
    const QString file = directory.filePath(QStringLiteral("chosen.ld"));
    QFile out(file);
    // The file is really created, so that the chooser has an existing file to accept.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.close();
    auto path = makeClass(PropertyType::FileName);
    SimplePropertyValue value(path.get(), directory.filePath(QStringLiteral("old.ld")));
    // The second argument asks for the open button, as the last acceptor in this test shows by
    // passing false and getting none.
    PathEditPropertyAcceptor acceptor(false, true, QStringLiteral("Linker scripts (*.ld)"),
                                      QStringLiteral("Choose Script"), nullptr, &value);
    ASSERT_TRUE(acceptor.openButton());
    EXPECT_EQ(acceptor.browseButton()->toolTip(), "Browse");

    // The step has to be prepared before `browse()`, which does not return until the chooser has
    // ended.
    ModalSteps cancel({[](QWidget *chooser) { static_cast<QDialog *>(chooser)->reject(); }});
    acceptor.browse();
    EXPECT_EQ(acceptor.lineEdit()->text(), value.value()) << "cancelling keeps the path";

    QString caption;
    ModalSteps answer({[&](QWidget *chooser) {
        caption = chooser->windowTitle();
        enterFileName(static_cast<QFileDialog *>(chooser), file);
        static_cast<QDialog *>(chooser)->accept();
    }});
    acceptor.browse();
    EXPECT_EQ(caption, "Choose Script");
    EXPECT_EQ(acceptor.lineEdit()->text(), file);
    // Browsing fills only the line edit; the value keeps the old path until the accept below.
    EXPECT_NE(value.value(), file);
    acceptor.acceptProperty();
    EXPECT_EQ(value.value(), file);

    RecordingHost host;
    PropertyEditorHost::setCurrent(&host);
    // The path goes to whichever host is current, so the recording host is set just before the
    // call.
    acceptor.open();
    // The host is a local object, so the shared pointer is cleared before it goes out of scope.
    PropertyEditorHost::setCurrent(nullptr);
    EXPECT_EQ(host.opened, QStringList{file});

    // Disabling the acceptor as a whole must reach the edit and both buttons.
    acceptor.setEnabled(false);
    EXPECT_FALSE(acceptor.lineEdit()->isEnabled());
    EXPECT_FALSE(acceptor.browseButton()->isEnabled());
    EXPECT_FALSE(acceptor.openButton()->isEnabled());
    PathEditPropertyAcceptor noOpen(true, false, QString(), QString(), nullptr, &value);
    EXPECT_EQ(noOpen.openButton(), nullptr);
}
