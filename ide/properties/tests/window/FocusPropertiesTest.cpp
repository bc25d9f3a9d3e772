// The explorer's properties command: the dialog for the current element, and what OK and Cancel
// do with the changes made while it was open.
#include "ExampleInExplorer.h"

#include <mainwindow/tests/window/ARMWindowFixture.h>
#include <mainwindow/tests/window/MessageBoxAnswer.h>

#include <ModalSteps.h>

#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectWindow.h>
#include <properties/PropertyListDialog.h>

#include <QTemporaryDir>

class FocusPropertiesTest : public ARMWindowTest
{
};

// Each round opens the dialog through the explorer's command, may change one property, closes the
// dialog and compares the stored value with what the row of the table expects.
TEST_F(FocusPropertiesTest, OkKeepsChangesAndCancelOffersToForgetThem)
{
    QTemporaryDir example;
    // A copy in a temporary directory, so the example itself stays untouched.
    copyExampleTo(example.path());
    ProjectElement *project = openExampleInExplorer(arm.get(), example.filePath("hello.duz"));
    ASSERT_TRUE(project);
    StandardProjectSystem *system = arm->projectSystem();
    PropertyClass *defines = system->findPropertyClass(QStringLiteral("c_preprocessor_definitions"));
    ASSERT_TRUE(defines);
    const QString before = system->getElementPropertyValue(project, defines, QStringLiteral("Common"));

    const struct {
        bool accept;
        bool change;
        const char *confirmSetting;
        const char *answer; // null: no question
        // Whether the changed value is still there afterwards; not looked at in a round without a
        // change.
        bool kept;
    } cases[] = {
        {true, true, "Yes", nullptr, true},
        {false, false, "Yes", nullptr, true},
        {false, true, "Yes", "No", true},
        {false, true, "Yes", "Yes", false},
        // With the confirmation off the changes go without a question.
        {false, true, "No", nullptr, false},
    };
    int round = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(round);
        // Each round writes its own text, ROUND_1 to ROUND_5, so a value left by an earlier round
        // can't pass for this one's. The trace shows the number before the increment, so trace 0
        // belongs to ROUND_1.
        const QString changed = QStringLiteral("ROUND_%1").arg(++round);
        setSetting("Project Explorer/Confirm Reject Property Changes", QString::fromLatin1(c.confirmSetting));
        projectWindow->listView()->setCurrentItem(projectWindow->itemForElement(project));
        QString header;
        bool modal = true;
        QString asked;
        // The steps are handed over before the command is called, because a modal dialog holds
        // that call until it is closed.
        QList<ModalSteps::Step> steps{[&](QWidget *shown) {
            auto *dialog = qobject_cast<PropertyListDialog *>(shown);
            ASSERT_NE(dialog, nullptr);
            header = dialog->headerLabel()->text();
            modal = dialog->isModal();
            // The change goes straight to the project system and not through a row, so cancelling
            // has to restore the model itself and not just drop edits in the view.
            if (c.change)
                system->setElementPropertyValue(project, defines, QStringLiteral("Common"), changed);
            if (c.accept)
                dialog->accept();
            else
                dialog->reject();
        }};
        // The second step is added only where a question is expected.
        if (c.answer)
            steps << [&](QWidget *shown) {
                auto *box = qobject_cast<CorvelMessageBox *>(shown);
                ASSERT_NE(box, nullptr);
                asked = box->text();
                for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
                    if (QString(button->text()).remove('&') == QLatin1String(c.answer)) {
                        button->click();
                        return;
                    }
            };
        ModalSteps run(steps);
        arm->viewProjectProperties();
        // A question that failed to appear leaves its step undone and the count short.
        EXPECT_EQ(run.done, steps.size());
        EXPECT_EQ(header, "Project 'Hello' Properties");
        EXPECT_TRUE(modal) << "run modally while it holds the element";
        EXPECT_EQ(asked, c.answer ? "Are you sure you wish to forget changes?" : "");
        const QString now = system->getElementPropertyValue(project, defines, QStringLiteral("Common"));
        if (c.change) {
            EXPECT_EQ(now == changed, c.kept) << now.toStdString();
        }
        // Puts the first value back, so each round starts from the same state whether or not its
        // change was kept.
        system->setElementPropertyValue(project, defines, QStringLiteral("Common"), before);
    }
}
