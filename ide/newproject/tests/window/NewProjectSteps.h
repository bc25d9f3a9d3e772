#pragma once
// The new-project steps of the IDE's main walk: File > New > New Project offers the installation's
// Cortex-M templates; a program for a chosen core in a new solution and a library added to it build
// from the Build menu and with tembrel, and the program runs on the simulator.
#include <mainwindow/CorvelWindow.h>
#include <options/tests/window/OptionsSteps.h>
#include <properties/tests/window/PropertiesSteps.h>
#include <startup/tests/window/AssembledIdeFixture.h>

#include <build/log/BuildLog.h>
#include <gui/dialogs/PropertiesChooserDialog.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/lists/CorvelListView.h>
#include <gui/q3/Q3CheckListItem.h>
#include <newproject/NewProjectDialog.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QPushButton>
#include <QToolButton>
#include <EventLoopWait.h>
#include <ToolRun.h>

namespace newprojectsteps {

const char *const kProgramTemplate = "A C program for a Cortex-M core that prints through debug I/O.";
const char *const kLibraryTemplate = "A static C library for a Cortex-M core.";

// Notes whether anything in the window paints.
class PaintSeen : public QObject
{
public:
    explicit PaintSeen(QWidget *window) : window(window) { qApp->installEventFilter(this); }
    bool seen = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        seen = seen || (event->type() == QEvent::Paint && static_cast<QWidget *>(watched)->window() == window);
        return false;
    }

private:
    QWidget *window;
};

inline QStringList listedTemplates(CorvelListView *list)
{
    QStringList rows;
    for (Q3ListViewItem *group = list->firstChild(); group; group = group->nextSibling())
        for (Q3ListViewItem *row = group->firstChild(); row; row = row->nextSibling())
            if (row->isVisible())
                rows << group->text(0) + QLatin1String(": ") + row->text(0) + QLatin1Char('|') + row->text(2);
    return rows;
}

inline Q3ListViewItem *templateRow(CorvelListView *list, const QString &description)
{
    for (Q3ListViewItem *group = list->firstChild(); group; group = group->nextSibling())
        for (Q3ListViewItem *row = group->firstChild(); row; row = row->nextSibling())
            if (row->text(0) == description)
                return row;
    return nullptr;
}

// Picks the template with a click, names the project and places it, then chooses the core on the
// settings page and takes the offered files and configurations.
inline void fillTheWizard(NewProjectDialog *dialog, const char *description, const QString &name,
                          const QString &location, const QString &core)
{
    ASSERT_EQ(dialog->currentPage(), dialog->templatePageWidget());
    Q3ListViewItem *row = templateRow(dialog->templateListView(), QString::fromLatin1(description));
    ASSERT_NE(row, nullptr) << listedTemplates(dialog->templateListView()).join('\n').toStdString();
    propertiessteps::clickRow(dialog->templateListView(), row);
    ASSERT_EQ(dialog->templateListView()->currentItem(), row);
    saveWindowScreenshot(dialog, "new-project-templates-" + name);
    dialog->nameLineEdit()->selectAll();
    QTest::keyClicks(dialog->nameLineEdit(), name);
    dialog->locationComboBox()->setFileName(location);
    QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);

    auto *chooser = qobject_cast<PropertiesChooserDialog *>(dialog->currentPage());
    ASSERT_NE(chooser, nullptr) << "the core is chosen first";
    PropertyListViewItem *coreRow = nullptr;
    for (PropertyListViewItem *each : chooser->propertyView()->classRows())
        if (each->propertyValue()->propertyClass()->name() == QLatin1String("arm_core_type"))
            coreRow = each;
    ASSERT_NE(coreRow, nullptr);
    EXPECT_EQ(coreRow->settingText(), "Cortex-M3");
    optionssteps::chooseValue(chooser->propertyView(), coreRow, core);
    EXPECT_EQ(coreRow->settingText(), core);
    // The setting is read whole, not cut to "Cortex-M…".
    EXPECT_GT(chooser->propertyView()->columnWidth(1),
              chooser->propertyView()->fontMetrics().horizontalAdvance(coreRow->settingText()));
    QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->fileCheckItems().isEmpty());
    QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
    ASSERT_NE(dialog->configurationListView(), nullptr);
    saveWindowScreenshot(dialog, "new-project-" + name);
    QTest::mouseClick(dialog->finishButton(), Qt::LeftButton);
}

// Runs the entry of the Build menu and waits for the build it starts; its result.
inline int buildFromTheMenu(CorvelWindow *window, const QString &entry)
{
    clickMenuEntry(window, {"Build", entry});
    QElapsedTimer clock;
    clock.start();
    while (window->building && clock.elapsed() < 120000)
        QTest::qWait(20);
    return window->building ? -1 : window->lastBuildResult;
}

inline QStringList filesNamed(const QString &folder, const QString &pattern)
{
    QStringList found;
    QDirIterator files(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        found << files.next();
    return found;
}

// File > New > New Project with a solution open: a program for a Cortex-M4 in a new solution in the
// folder, then a library added to that solution; Build > Build Solution builds both, tembrel builds
// the saved solution, and ulbrac runs the program to its end.
inline void aNewProjectBuildsAndRuns(CorvelWindow *window, const QString &folder)
{
    bool created = false;
    PaintSeen painted(window);
    closeWhenShown([&](QWidget *shown) {
        auto *dialog = qobject_cast<NewProjectDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        // A solution is open: the wizard asks where the project goes.
        ASSERT_EQ(dialog->currentPage(), dialog->choicePageWidget());
        QTest::mouseClick(dialog->newSolutionToolButton(), Qt::LeftButton);
        const QStringList listed = listedTemplates(dialog->templateListView());
        EXPECT_TRUE(listed.contains(QStringLiteral("Tavisk Associates: ") + kProgramTemplate + "|Generic Cortex-M"))
            << listed.join('\n').toStdString();
        EXPECT_TRUE(listed.contains(QStringLiteral("Tavisk Associates: ") + kLibraryTemplate + "|Generic Cortex-M"));
        fillTheWizard(dialog, kProgramTemplate, "Blinky", folder + "/Blinky", "Cortex-M4");
        created = dialog->result() == QDialog::Accepted;
        painted.seen = false;
    });
    clickMenuEntry(window, {"File", "New", "New Project"});
    ASSERT_TRUE(created);
    // Widgets the load marked while painting was off are painted, not left waiting.
    window->centralWidget()->update();
    EXPECT_TRUE(waitProcessingEvents([&] { return painted.seen; }, 10000))
        << "the window paints again once the wizard has closed";
    StandardProjectSystem *system = window->projectSystem();
    ASSERT_NE(system, nullptr);
    const QString solutionFile = folder + "/Blinky/Blinky.duz";
    EXPECT_EQ(system->solutionFileName(), solutionFile);
    ASSERT_NE(system->findProject(system->solution, "Blinky"), nullptr);
    EXPECT_EQ(system->namedPropertyValue(system->findProject(system->solution, "Blinky"), "arm_core_type", "Common"),
              "Cortex-M4");

    created = false;
    closeWhenShown([&](QWidget *shown) {
        auto *dialog = qobject_cast<NewProjectDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->currentPage(), dialog->choicePageWidget());
        QTest::mouseClick(dialog->addToSolutionToolButton(), Qt::LeftButton);
        fillTheWizard(dialog, kLibraryTemplate, "Utils", folder + "/Blinky/Utils", "Cortex-M4");
        created = dialog->result() == QDialog::Accepted;
    });
    clickMenuEntry(window, {"File", "New", "New Project"});
    ASSERT_TRUE(created);
    ASSERT_NE(system->findProject(system->solution, "Utils"), nullptr);
    EXPECT_TRUE(QFile::exists(folder + "/Blinky/Utils/library.c"));

    EXPECT_EQ(buildFromTheMenu(window, "Build Solution"), 1) << window->buildLog->allText().toStdString();
    const QStringList programs = filesNamed(folder + "/Blinky", "Blinky.elf");
    const QStringList libraries = filesNamed(folder + "/Blinky/Utils", "*.a");
    ASSERT_EQ(programs.size(), 1) << filesNamed(folder, "*").join('\n').toStdString();
    EXPECT_EQ(libraries.size(), 1);
    window->showBuildLog();
    QApplication::processEvents();
    saveWindowScreenshot(window, "new-project-built");

    // The program is built for the chosen core's architecture (a Cortex-M3 would be v7-M).
    const ToolResult attributes = runTool("/usr/bin/arm-none-eabi-readelf", {"-A", programs.first()});
    EXPECT_TRUE(attributes.out.contains("Tag_CPU_arch: v7E-M")) << attributes.out.toStdString();
    const ToolResult built = runTool("tembrel", {solutionFile, "-config", "Release"}, folder);
    EXPECT_EQ(built.status, 0) << built.out.toStdString() << built.err.toStdString();
    for (const QString &program : filesNamed(folder + "/Blinky", "Blinky.elf")) {
        SCOPED_TRACE(program.toStdString());
        const ToolResult run = runTool("ulbrac", {program}, folder);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, "Hello, world\n");
    }
    EXPECT_EQ(filesNamed(folder + "/Blinky", "Blinky.elf").size(), 2) << "the Debug and Release programs";
}

} // namespace newprojectsteps
