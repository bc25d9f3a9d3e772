// Choosing the template of projects that name none while a solution loads: asked once with "use for
// all" left on, once per project with it off; a cancelled choice fails the load.
#include <mainwindow/tests/window/MessageBoxAnswer.h>

#include <arm/ARMHalvaneWindow.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/MatchListBoxItem.h>
#include <gui/narrowing/ChoiceNarrowingWidget.h>
#include <newproject/ProjectTemplateChooserDialog.h>
#include <newproject/ProjectWindowTemplateNotFoundErrorHandler.h>
#include <project/StandardProjectSystem.h>

#include <QCheckBox>
#include <QLabel>
#include <QLayout>

namespace {

// Gives each test an ARM main window and a three-project solution whose projects all have an empty
// template_name, so a load has to go through the static runChooser hook. The tests replace that
// hook with lambdas that work on the dialog directly and return its result code.
class ProjectTemplateChooserTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The plain window of the base fixture goes first, so the ARM window is not built beside
        // it.
        window.reset();
        arm = std::make_unique<ARMHalvaneWindow>(&macros, QString(), true);
        // Only CPU_LIB brings a file, so finding lib.c in a project afterwards tells which
        // template it got. OTHER has "CPU" in its description but not in its name.
        writeTestFile(work, "templates.xml", R"(<projects>
  <project template_name="CPU_LIB" type="Library" description="A library"><folder name="Source Files"><file name="lib.c"/></folder></project>
  <project template_name="OTHER" type="Executable" description="A program for the CPU"/>
</projects>)");
        solution = writeTestFile(work, "three.duz", R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Three" target="8" version="2" templates_file="templates.xml">
  <project Name="One" template_name=""/><project Name="Two" template_name=""/><project Name="Last" template_name=""/>
</solution>
)");
    }
    void TearDown() override
    {
        // The hook is static and outlives the test, while the lambdas put into it capture locals
        // by reference. Putting the plain exec() back keeps a later load from calling into a
        // finished test.
        ProjectWindowTemplateNotFoundErrorHandler::runChooser = [](ProjectTemplateChooserDialog &dialog) {
            return dialog.exec();
        };
        // The window was given the address of macros, so it is destroyed before the base fixture
        // tears down.
        arm.reset();
        MainWindowTest::TearDown();
    }

    QTemporaryDir work;
    QString solution;
    std::unique_ptr<ARMHalvaneWindow> arm;
};

} // namespace

TEST_F(ProjectTemplateChooserTest, AsksOncePerLoadOrOncePerProject)
{
    // Both rounds load the same file into the same window, so the second also covers asking again
    // after a load that was answered for all.
    for (const bool forAll : {true, false}) {
        SCOPED_TRACE(forAll);
        QStringList headers;
        ProjectWindowTemplateNotFoundErrorHandler::runChooser = [&](ProjectTemplateChooserDialog &dialog) {
            // A plain label in a row of margin 10, not the dialogs' styled title.
            auto *label = dialog.headerFrame()->findChild<QLabel *>();
            EXPECT_TRUE(label && label->metaObject() == &QLabel::staticMetaObject);
            EXPECT_EQ(dialog.headerFrame()->layout()->contentsMargins(), QMargins(10, 10, 10, 10));
            headers.append(label ? label->text() : QString());
            // The name chosen before is searched for again.
            if (dialog.narrowingWidget()->lineEdit()->text().isEmpty())
                dialog.narrowingWidget()->lineEdit()->setText("cpu_");
            // "cpu_" fits CPU_LIB alone: in OTHER's description nothing follows "CPU".
            EXPECT_EQ(dialog.narrowingWidget()->listBox()->count(), 1u);
            dialog.useForAllCheckBox()->setChecked(forAll);
            return int(QDialog::Accepted);
        };
        arm->openSolution(solution, true);
        // With the box on, the answer for One also serves Two and Last, which makes one call; with
        // it off each of the three asks.
        EXPECT_EQ(headers.size(), forAll ? 1 : 3);
        EXPECT_EQ(headers.first(), "Select a template for the project 'One'");
        StandardProjectSystem *system = arm->projectSystem();
        ASSERT_TRUE(system && system->solution);
        // In the first round only One was asked about, so lib.c in Two and Last shows that the
        // answer was carried over to them.
        for (const char *name : {"One", "Two", "Last"})
            EXPECT_TRUE(StandardProjectSystem::findFileByName(system->findProject(system->solution, name), "lib.c"))
                << name;
    }
}

// Found by name or description, shown with the description, the name handed on.
TEST_F(ProjectTemplateChooserTest, TemplatesAreFoundByTheirDescriptionToo)
{
    QStringList shown;
    ProjectWindowTemplateNotFoundErrorHandler::runChooser = [&](ProjectTemplateChooserDialog &dialog) {
        dialog.narrowingWidget()->lineEdit()->setText("CPU");
        const CorvelListBox *list = dialog.narrowingWidget()->listBox();
        for (uint i = 0; i < list->count(); ++i) {
            const MatchResult match = dynamic_cast<const MatchListBoxItem *>(list->item(int(i)))->match();
            shown << match.text + "|" + match.name;
            // For "CPU_LIB - A library" the match starts at 0, for "OTHER - A program for the CPU"
            // at 26; both are 3 long.
            const int at = match.text.toLower().indexOf("cpu");
            EXPECT_EQ(match.highlights, (QList<QPair<int, int>>{{at, 3}}));
        }
        // The word is in OTHER's description only, yet chosenTemplate() must return the template's
        // name and not the text shown.
        dialog.narrowingWidget()->lineEdit()->setText("program");
        EXPECT_EQ(dialog.chosenTemplate(), "OTHER");
        return int(QDialog::Accepted);
    };
    arm->openSolution(solution, true);
    // Each run of the chooser would append its rows again, so exactly two entries also prove that
    // it ran once, with the "use for all" box left as it came.
    EXPECT_EQ(shown, (QStringList{"CPU_LIB - A library|CPU_LIB", "OTHER - A program for the CPU|OTHER"}));
    StandardProjectSystem *system = arm->projectSystem();
    ASSERT_TRUE(system && system->solution);
    EXPECT_FALSE(StandardProjectSystem::findFileByName(system->findProject(system->solution, "One"), "lib.c"));
}

TEST_F(ProjectTemplateChooserTest, ACancelledChoiceFailsTheLoad)
{
    ProjectWindowTemplateNotFoundErrorHandler::runChooser = [](ProjectTemplateChooserDialog &) {
        return int(QDialog::Rejected);
    };
    QString shown;
    // Set up before the load, because the error box comes up while openSolution() is still
    // running.
    answer("OK", &shown);
    arm->openSolution(solution, true);
    // Only One is named: the first cancelled choice ends the load, so Two and Last are not
    // reported.
    EXPECT_EQ(shown, "The project file '" + solution +
                         "' is invalid.\n\nThe reported error is 'no template for project One'|");
    EXPECT_FALSE(arm->projectSystem() && arm->projectSystem()->solution);
}
