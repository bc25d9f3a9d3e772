// The macros dialog over the example solution: its sections with and without an element, the
// global macros edited and stored on OK only, and the main-window command that opens it for the
// explorer's current element.
#include "ExampleWindowTest.h"

#include <dialogs/MacroDialog.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <project/StandardProjectSystem.h>
#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectListView.h>
#include <projectexplorer/ProjectWindow.h>

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include <ModalSteps.h>
#include <WindowScreenshot.h>

namespace {

// Each test starts from two known inputs, one odd entry in the system macros and a two-entry
// global setting, so the dialog's text can be compared literally.
class ViewProjectMacrosTest : public ExampleWindowTest
{
protected:
    void SetUp() override
    {
        ExampleWindowTest::SetUp();
        // The blanks around the name make trimming visible: the dialog must show "Spaced=s". The
        // entry is still expected ahead of CorvelExeName, although S sorts after C, because the
        // leading blank counts in the ordering.
        macros.setMacro(QStringLiteral(" Spaced "), QStringLiteral("s"), QString());
        setSetting("Environment/Macros/Global Macros", QStringLiteral("BOARD=stm32;SPEED=fast"));
    }
    QStringList globalMacros() const
    {
        // Reads the setting back rather than the editor, so a test sees what was stored and not
        // what was typed.
        return settings.builtinValue(QStringLiteral("Environment/Macros/Global Macros"))->stringListValue();
    }
    // The texts of the dialog's labels in layout order.
    static QStringList labelsOf(QWidget *dialog)
    {
        QStringList texts;
        // isVisibleTo also works for a dialog that was never shown, where isVisible would be false
        // for every label. The order is that of the object tree, which findChildren walks.
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (label->isVisibleTo(dialog) && !qobject_cast<MessageBoxTitleLabel *>(label) && !label->text().isEmpty())
                texts.append(label->text());
        return texts;
    }
};

TEST_F(ViewProjectMacrosTest, WithoutAnElementOnlyTheGlobalAndSystemSectionsShow)
{
    MacroDialog dialog(arm.get(), nullptr, QStringLiteral("Debug"));
    EXPECT_EQ(dialog.objectName(), "MacrosDialog");
    EXPECT_EQ(dialog.windowTitle(), "Macros");
    EXPECT_TRUE(dialog.isModal());
    // A null editor pointer is how the dialog reports that it has no build section, so check it
    // before use.
    EXPECT_EQ(dialog.buildMacrosEdit, nullptr);
    EXPECT_EQ(labelsOf(&dialog), (QStringList{"Global and System macros", "Global macros:", "System macros:"}));
    EXPECT_EQ(dialog.globalMacrosEdit->toPlainText(), "BOARD=stm32\nSPEED=fast");
    EXPECT_FALSE(dialog.globalMacrosEdit->isReadOnly());
    EXPECT_FALSE(dialog.globalMacrosEdit->acceptRichText());
    EXPECT_TRUE(dialog.systemMacrosEdit->isReadOnly());
    const QString system = dialog.systemMacrosEdit->toPlainText();
    // Names trimmed, in name order, no line break after the last.
    EXPECT_TRUE(system.startsWith("Spaced=s\n")) << system.toStdString();
    // The leading line break pins the match to the start of a line, and so also proves that this
    // entry isn't the first.
    EXPECT_TRUE(system.contains("\nCorvelExeName=halvane\n")) << system.toStdString();
    EXPECT_FALSE(system.endsWith('\n'));
    EXPECT_EQ(dialog.button(CorvelDialog::Ok)->text(), "OK");
    EXPECT_EQ(dialog.button(CorvelDialog::Cancel)->text(), "Cancel");
}

TEST_F(ViewProjectMacrosTest, WithAnElementTheBuildSectionListsItsMacrosFirst)
{
    openExampleIn(work.path() + "/hello");
    ProjectElement *hello = arm->projectSystem()->findProject(QStringLiteral("Hello"));
    ASSERT_NE(hello, nullptr);
    MacroDialog dialog(arm.get(), hello, QStringLiteral("Debug"));
    ASSERT_NE(dialog.buildMacrosEdit, nullptr);
    EXPECT_EQ(labelsOf(&dialog), (QStringList{"Build, Global and System macros", "Build macros for Hello:",
                                              "Global macros:", "System macros:"}));
    QString expected;
    // The expected text comes from the same element and configuration the dialog was given, so
    // this checks the formatting and order of the lines, not the macro values.
    const MacroMap build = arm->projectSystem()->getMacros(hello, QStringLiteral("Debug"));
    // With an empty map, an empty editor would pass the comparison below.
    ASSERT_FALSE(build.isEmpty());
    for (auto macro = build.cbegin(); macro != build.cend(); ++macro)
        expected += macro.key() + '=' + macro.value() + '\n';
    EXPECT_EQ(dialog.buildMacrosEdit->toPlainText(), expected) << "each line ends with a line break";
    EXPECT_TRUE(dialog.buildMacrosEdit->isReadOnly());
    dialog.resize(dialog.sizeHint());
    saveWindowScreenshot(&dialog);
}

TEST_F(ViewProjectMacrosTest, OKStoresTheEditedGlobalMacrosAndCancelDoesNot)
{
    // The second case makes sure that cleared text is stored as an empty list, not as a list
    // holding one empty string.
    const struct
    {
        const char *typed;
        QStringList stored;
    } cases[] = {
        // Empty lines go, a line of blanks stays, a ";" makes two entries, no "=" is kept as written.
        {"A=1\n\n   \nB=2;C=3\nNOVALUE", {"A=1", "   ", "B=2", "C=3", "NOVALUE"}},
        {"", {}},
    };
    for (const auto &c : cases) {
        // Reset in every round, so a result can't be left over from the previous case.
        setSetting("Environment/Macros/Global Macros", QStringLiteral("BOARD=stm32"));
        MacroDialog dialog(arm.get(), nullptr, QString());
        dialog.globalMacrosEdit->setPlainText(QString::fromUtf8(c.typed));
        dialog.button(CorvelDialog::Ok)->click();
        // Accepted is 1, while a dialog that hasn't been closed reports 0, so this also shows that
        // the click finished it.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(globalMacros(), c.stored) << c.typed;
    }

    setSetting("Environment/Macros/Global Macros", QStringLiteral("BOARD=stm32"));
    MacroDialog dialog(arm.get(), nullptr, QString());
    dialog.globalMacrosEdit->setPlainText(QStringLiteral("OTHER=1"));
    dialog.button(CorvelDialog::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(globalMacros(), QStringList{"BOARD=stm32"});
}

TEST_F(ViewProjectMacrosTest, TheCommandOpensTheDialogForTheCurrentExplorerElement)
{
    new ProjectWindow(arm.get());
    openExampleIn(work.path() + "/hello");
    ASSERT_NE(projectWindow, nullptr);
    ProjectElementItem *row =
        projectWindow->itemForElement(arm->projectSystem()->findProject(QStringLiteral("Hello")));
    ASSERT_NE(row, nullptr);
    projectWindow->listView()->setCurrentItem(row);
    QStringList seen;
    // Set up before the command runs, because a modal dialog holds up its caller until something
    // closes it. The labels are copied while the dialog still exists, and reject lets the command
    // return.
    ModalSteps steps({[&](QWidget *shown) {
        seen = labelsOf(shown);
        ASSERT_NE(qobject_cast<MacroDialog *>(shown), nullptr);
        static_cast<MacroDialog *>(shown)->reject();
    }});
    // The slot is called by name, so a renamed or missing one shows up as a false return at run
    // time instead of a build error.
    EXPECT_TRUE(QMetaObject::invokeMethod(arm.get(), "viewProjectMacrosClicked"));
    EXPECT_EQ(steps.done, 1);
    ASSERT_GE(seen.size(), 2);
    // Index 0 is the heading; index 1 names the element, which proves that the current row reached
    // the dialog.
    EXPECT_EQ(seen.at(1), "Build macros for Hello:");
}

} // namespace
