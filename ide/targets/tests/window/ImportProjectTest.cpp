// File > Import Project over the installed plug-ins: the chosen uVision workspace becomes the open
// solution after the property review; errors are shown and open nothing. The review dialog and
// the template choice on their own.
#include <mainwindow/tests/window/ARMWindowFixture.h>

#include <mainwindow/MainWindowGlobals.h>
#include <targets/ImportProjectDialog.h>
#include <targets/MyImportProjectHelperFunctionsImpl.h>

#include <base/core/InstallDirectories.h>
#include <base/xml/XMLDocument.h>
#include <build/log/BuildLog.h>
#include <base/xml/XMLElement.h>
#include <base/xml/XMLParser.h>
#include <gui/actions/Actions.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/dialogs/PropertyListView.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/narrowing/ChoiceNarrowingWidget.h>
#include <gui/q3/Q3Action.h>
#include <newproject/ProjectTemplateChooserDialog.h>
#include <gui/lists/MatchListBoxItem.h>
#include <project/StandardProjectSystem.h>
#include <projectexplorer/ProjectWindow.h>
#include <settings/PropertyValueList.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <ImportTestHost.h>
#include <WindowScreenshot.h>

namespace {

// Runs each import the way a user would: the fixture opens an ARM window whose plug-ins come from
// the installation, triggers a menu action, and answers the file dialog and whatever dialog
// follows from watches set beforehand. The template package, the copied projects and the solutions
// made from them lie in one temporary folder. The later tests pass the menu and call the import
// helper or the review dialog directly. The install directory is process-wide, so the fixture
// keeps the old one and puts it back.
class ImportProjectTest : public ARMWindowTest
{
protected:
    void SetUp() override
    {
        // The direct base's SetUp is passed over, because the ARM window is made below, once the
        // install directory is set. TearDown does go through ARMWindowTest.
        MainWindowTest::SetUp();
        // The plug-ins load from the installation, as after start-up.
        keptInstall = QTx::installDirectory();
        // Has to precede the window's construction, which loads the plug-ins from this place.
        QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/halvane"), 1);
        // The main window of the base set-up goes before the ARM window is made.
        window.reset();
        arm = std::make_unique<ARMHalvaneWindow>(&macros, writeTemplatePackage(work.path()), true);
        arm->resize(900, 600);
        arm->show();
        QApplication::setActiveWindow(arm.get());
        arm->createProjectExplorer();
    }
    void TearDown() override
    {
        // The window is taken down while the installation's path still stands; only then is the
        // path put back.
        ARMWindowTest::TearDown();
        // The setter takes the path of the program, while installDirectory() gave the folder above
        // bin, so the program's part is added again.
        QTx::setInstallDirectories(keptInstall + QStringLiteral("/bin/halvane"), 1);
    }

    // Runs the action, choosing the file in its file dialog; `review` sees the dialog that opens
    // next. The text of a message box that follows, and the file dialog's title and filter.
    QString importChoosing(const char *action, const QString &file, QString *title,
                           std::function<void(QWidget *)> review = {})
    {
        // On the heap because both watches copy what they capture: the pointer is the one thing
        // they share with this function.
        auto *shown = new QString;
        closeWhenShown([=](QWidget *widget) {
            auto *files = qobject_cast<QFileDialog *>(widget);
            ASSERT_NE(files, nullptr);
            *title = files->windowTitle() + QLatin1Char('|') + files->nameFilters().join(QLatin1Char(';'));
            // Set before the dialog is accepted, since accepting lets the import go on to its next
            // dialog, which then needs a watch waiting for it. A message box leaves its text;
            // another dialog goes to `review`, if one was given.
            closeWhenShown([=](QWidget *next) {
                if (auto *message = qobject_cast<CorvelMessageBox *>(next))
                    *shown = message->text();
                else if (review)
                    review(next);
            });
            // Qt's own file dialog gives its line edit this object name. A full path typed there
            // is taken whatever the name filter says, so "broken.project" passes the filter
            // "(.project)".
            files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(file);
            // accept() is protected in QFileDialog, but as a slot it can be invoked by name.
            QMetaObject::invokeMethod(files, "accept");
        });
        qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(action)))->activate();
        // Waits while the newest watch still exists, at most 300 turns of 10 ms, so about three
        // seconds. An import that opens no second dialog leaves its watch unserved and takes the
        // whole wait.
        for (int i = 0; i < 300 && !pendingWatches().isEmpty() && pendingWatches().last(); ++i)
            QTest::qWait(10);
        // Copied out before the string is freed. Empty means that no message box came, which the
        // tests read as an import without an error.
        const QString text = *shown;
        delete shown;
        return text;
    }

    // The solution appears beside the workspace file, so the import works on a copy and leaves the
    // test data in the source tree alone.
    QString copyWorkspace()
    {
        return copyFolder(QStringLiteral(QUENMARK_SOURCE_DIR "/plugins/keilreader/tests/data/workspace"),
                          work.filePath("workspace"));
    }

    // Holds the template package, the projects to import and the solutions made from them; the
    // folder goes with the fixture.
    QTemporaryDir work;
    QString keptInstall;
};

// The workspace holds two projects but only one review is answered, so the import can finish only
// if the second project takes the first one's values.
TEST_F(ImportProjectTest, AUVisionWorkspaceBecomesTheOpenSolutionAfterTheReview)
{
    const QString folder = copyWorkspace();
    QString title;
    int offered = -1;
    bool forAll = false;
    // The lambda captures by reference; that works because importChoosing() returns only after the
    // dialogs have been dealt with.
    const QString shown = importChoosing("FileImportProjectKeil", folder + "/fixture.uvmpw", &title, [&](QWidget *next) {
        auto *review = qobject_cast<ImportProjectDialog *>(next);
        ASSERT_NE(review, nullptr) << next->metaObject()->className();
        // Read before accept(), while the dialog and its list still exist.
        offered = review->chosenValues->size();
        forAll = review->useForAllCheckBox->isChecked();
        EXPECT_EQ(review->windowTitle(), "Set Project Properties");
        EXPECT_EQ(review->propertyList->objectName(), "properties-chooser-list-view");
        saveWindowScreenshot(review, QStringLiteral("-review"));
        review->accept();
    });
    // Empty because the dialog after the file dialog was the review and not a message box.
    EXPECT_EQ(shown, "");
    EXPECT_EQ(title, "Keil MDK|Keil MDK (*.uvproj *.uvprojx *.uvmpw)");
    // The optimisation level and the "Target" entry are the template's chosen settings.
    EXPECT_EQ(offered, 2);
    EXPECT_TRUE(forAll);
    ASSERT_EQ(arm->solutionFileName, folder + "/fixture.duz");
    // Each project sets "CMSIS_CORE", which neither the template nor a package defines here: the
    // log names that setting, and nothing else, as failed.
    QStringList logged;
    for (const BuildLogTextLine &line : arm->buildLog->textLines())
        logged << line.text;
    const QStringList failed = logged.filter("failed");
    EXPECT_EQ(failed.size(), 2) << logged.join("").toStdString();
    // The filtered list is filtered once more: equal sizes mean that no failed line is about
    // another setting. With one line per project both are 2.
    EXPECT_EQ(failed.filter("setProperty CMSIS_CORE failed").size(), failed.size()) << logged.join("").toStdString();
    StandardProjectSystem *system = arm->projectSystem();
    ASSERT_NE(system, nullptr);
    QStringList projects = system->projectNames;
    // Sorted because the order in which the projects were read is not under test.
    projects.sort();
    EXPECT_EQ(projects, QStringList({"blinky", "mathlib"}));
    ProjectElement *blinky = system->findProject(system->solution, "blinky");
    ASSERT_NE(blinky, nullptr);
    // The project names a device; the import turns it into the core type that the build reads.
    EXPECT_EQ(system->getPropertyValue(blinky, system->findPropertyClass("arm_core_type"), "Debug"), "Cortex-M3");
    ASSERT_NE(projectWindow.data(), nullptr);
    projectWindow->resize(400, 500);
    projectWindow->show();
    // Gives the window time to lay out and paint before its picture is taken.
    QTest::qWait(50);
    saveWindowScreenshot(projectWindow.data());
}

// For the broken XML only the start of the message is fixed, the file's path and a colon, since
// the rest is the parser's wording. The reader's own complaint about the missing target is
// compared in full.
TEST_F(ImportProjectTest, ImportErrorsAreShownAndNothingOpens)
{
    // With this setting errors come up in a message box, where importChoosing() can read them.
    setSetting("Environment/Error Display Mode", "Using Dialog");
    // Neither element is closed, so the parser fails at the end of the text.
    const QString truncated = writeTestFile(work, "broken.uvprojx", "<Project><Targets>");
    QString title;
    // Both Keil commands load the one plug-in.
    for (const char *action : {"FileImportProjectKeil", "FileImportProjectKeil2"})
        EXPECT_TRUE(importChoosing(action, truncated, &title).startsWith(truncated + ": ")) << action;
    EXPECT_TRUE(arm->solutionFileName.isEmpty());
    EXPECT_EQ(arm->projectSystem(), nullptr);
    // The CMSIS command offers its three kinds of file; the Eclipse and IAR commands load their readers.
    const QString cprj = writeTestFile(work, "targetless.cprj", "<cprj/>");
    EXPECT_EQ(importChoosing("FileImportProjectGPDSC", cprj, &title), cprj + ": the project has no target element");
    EXPECT_EQ(title, "CMSIS Project|CMSIS (*.cpdsc *.gpdsc *.cprj)");
    const QString eclipse = writeTestFile(work, "broken.project", "<projectDescription>");
    EXPECT_TRUE(importChoosing("FileImportProjectEclipse", eclipse, &title).startsWith(eclipse + ": "));
    EXPECT_EQ(title, "Eclipse Project|Eclipse (.project)");
    const QString ewp = writeTestFile(work, "broken.ewp", "<project>");
    EXPECT_TRUE(importChoosing("FileImportProjectIAR", ewp, &title).startsWith(ewp + ": "));
    EXPECT_EQ(title, "IAR EWARM|IAR EWARM (*.ewp *.eww)");
    EXPECT_TRUE(arm->solutionFileName.isEmpty());
}

TEST_F(ImportProjectTest, ACMakeGeneratedManifestBecomesTheOpenSolution)
{
    const QDir data(QStringLiteral(QUENMARK_SOURCE_DIR "/tools/ninjaread/tests/data/hand"));
    // The files are copied one by one because build.duz is made beside build.ninja.
    for (const QString &name : data.entryList(QDir::Files))
        QFile::copy(data.filePath(name), work.filePath(name));
    QString title;
    EXPECT_EQ(importChoosing("FileCmakeninjareader", work.filePath("build.ninja"), &title), "");
    EXPECT_EQ(title, "CMake Generated Ninja|Ninja (*.ninja)");
    ASSERT_EQ(arm->solutionFileName, work.filePath("build.duz"));
    QStringList projects = arm->projectSystem()->projectNames;
    projects.sort();
    // Sorted by character code: '-' comes before '.', so "app-again" stands before "app.elf".
    EXPECT_EQ(projects, QStringList({"all", "app-again", "app.elf", "build.ninja", "gen.c", "lib.a", "tool.su"}));
    setSetting("Environment/Error Display Mode", "Using Dialog");
    // The build line names a rule that the file never defines.
    writeTestFile(work, "bad.ninja", "build a: nothing b\n");
    EXPECT_TRUE(importChoosing("FileCmakeninjareader", work.filePath("bad.ninja"), &title)
                    .contains("unknown build rule 'nothing'"));
    // build.duz was open before this import. The failed import leaves no solution open rather than
    // the former one.
    EXPECT_TRUE(arm->solutionFileName.isEmpty());
    EXPECT_FALSE(QFile::exists(work.filePath("bad.duz")));
}

// The helper on its own: kinds without a project system, and the template choice without a device.
TEST_F(ImportProjectTest, WithoutADeviceTheUserChoosesAmongImportableExecutables)
{
    MyImportProjectHelperFunctionsImpl helper(arm.get());
    // Kind 3 gives no solution and leaves the window without a project system; kind 8 below gives
    // one.
    EXPECT_EQ(helper.newSolution("S", work.path(), 3), nullptr);
    EXPECT_EQ(arm->projectSystem(), nullptr);
    ProjectElement *solution = helper.newSolution("S", work.path(), 8);
    ASSERT_NE(solution, nullptr);
    ProjectElement *project = helper.newProject(solution, "P", work.path(), "Executable");
    QStringList offered;
    QString header;
    closeWhenShown([&](QWidget *widget) {
        auto *chooser = qobject_cast<ProjectTemplateChooserDialog *>(widget);
        ASSERT_NE(chooser, nullptr);
        header = chooser->headerText();
        const CorvelListBox *list = chooser->narrowingWidget()->listBox();
        for (uint i = 0; i < list->count(); ++i)
            offered << dynamic_cast<const MatchListBoxItem *>(list->item(int(i)))->match().name;
    });
    // With an empty device nothing selects a template, so the helper has to ask.
    QString device;
    EXPECT_FALSE(helper.createProjectFromTemplate(device, solution, project, {}, "GNU")) << "closing cancels";
    // The device's name would follow the blank; here it is empty.
    EXPECT_EQ(header, "Select project template for device ");
    EXPECT_EQ(offered, QStringList({"FIXTURE_CM_EXE", "FIXTURE_EXT_EXE", "FIXTURE_GNU_EXE"}))
        << "libraries and ZRT templates are not offered";
    arm->deleteProjectSystem();
}

// Ticking "for all projects" makes the later projects of the import take the reviewed values.
TEST_F(ImportProjectTest, TheReviewedValuesServeTheLaterProjects)
{
    MyImportProjectHelperFunctionsImpl helper(arm.get());
    ProjectElement *solution = helper.newSolution("S", work.path(), 8);
    ProjectElement *first = helper.newProject(solution, "First", work.path(), "Executable");
    ProjectElement *second = helper.newProject(solution, "Second", work.path(), "Executable");
    StandardProjectSystem *system = arm->projectSystem();
    PropertyClass *optimization = system->findPropertyClass("gcc_optimization_level");
    int reviews = 0;
    // Sets only the optimisation level and leaves the other offered value as it was, so "Level 3"
    // in the second project can have come only from this review.
    closeWhenShown([&](QWidget *widget) {
        auto *review = qobject_cast<ImportProjectDialog *>(widget);
        ASSERT_NE(review, nullptr);
        ++reviews;
        for (PropertyValue *value : *review->chosenValues)
            if (value->propertyClass() == optimization)
                value->setPropertyValue("Level 3");
        review->accept();
    });
    QString device = "ARMCM3";
    EXPECT_TRUE(helper.createProjectFromTemplate(device, solution, first, {}, "GNU"));
    // The project whose reviewed values the later ones take.
    EXPECT_EQ(helper.rememberedProject, first);
    device = "ARMCM4";
    // A second review would be counted here. None is expected, so the loop below gives a late one
    // up to half a second to appear.
    closeWhenShown([&](QWidget *) { ++reviews; });
    EXPECT_TRUE(helper.createProjectFromTemplate(device, solution, second, {}, "GNU"));
    for (int i = 0; i < 50 && pendingWatches().last(); ++i)
        QTest::qWait(10);
    EXPECT_EQ(reviews, 1);
    // The second project was never reviewed, yet it holds the value itself.
    EXPECT_EQ(system->getElementPropertyValue(second, optimization, "Common"), "Level 3");
    EXPECT_TRUE(helper.setTargetDevice(second, "Common", "ARMCM4"));
    // The device "ARMCM4" has become the core "Cortex-M4".
    EXPECT_EQ(system->getPropertyValue(second, system->findPropertyClass("arm_core_type"), "Common"), "Cortex-M4");
    helper.closeSolution();
    arm->deleteProjectSystem();
}

// The review applies the device where the template asks, whether or not it is shown.
TEST_F(ImportProjectTest, TheReviewOffersChosenItemsPerConfigurationAndSetsTheDevice)
{
    MyImportProjectHelperFunctionsImpl helper(arm.get());
    ProjectElement *solution = helper.newSolution("S", work.path(), 8);
    ProjectElement *project = helper.newProject(solution, "P", work.path(), "Executable");
    StandardProjectSystem *system = arm->projectSystem();
    system->setElementPropertyValue(project, system->findPropertyClass("property_groups_file_path"), "Common",
                                    work.filePath("groups.xml"));
    // The parsed items belong with this document, so it has to last as long as the dialogs that
    // read them.
    XMLDocument document;
    XMLParser parser(document, R"xml(<project>
        <property name="arm_core_type" configuration="$(Configuration)" choose="YES"/>
        <property name="no_such_property" choose="Yes"/>
        <propertygroup name="Target" choose="Yes"/>
        <propertygroup name="NoSuchGroup" choose="Yes"/>
        <property name="gcc_optimization_level"/>
      </project>)xml");
    XMLElement *item = nullptr;
    ASSERT_TRUE(parser.run(&item));
    {
        // The dialog is neither shown nor accepted: building it is enough to fill the list and to
        // set the device.
        ImportProjectDialog review(arm.get(), system, item, "Cortex-M4", solution, project, {"Debug", "Release"});
        EXPECT_EQ(review.windowTitle(), "Set Project Properties");
        EXPECT_EQ(review.propertyList->resizeMode(), Q3ListView::AllColumns);
        EXPECT_EQ(review.propertyList->contentsMargins(), QMargins(1, 1, 1, 1));
        EXPECT_EQ(review.propertyList->frameStyle(), QFrame::Box | QFrame::Plain);
        QStringList rows;
        for (PropertyValue *value : *review.chosenValues)
            rows << value->propertyClass()->name();
        // $(Configuration) gives one row each for Debug and Release, and the group gives one. The
        // unknown names are passed over, the item without "choose" is not offered, and "YES"
        // counts like "Yes".
        EXPECT_EQ(rows, QStringList({"arm_core_type", "arm_core_type", "Target"}));
        EXPECT_EQ(system->getElementPropertyValue(project, system->findPropertyClass("arm_core_type"), "Release"),
                  "Cortex-M4");
    }
    // A device the "Target" group does not list leaves it alone; one it lists is selected.
    for (const char *device : {"Cortex-M4", "ARMCM4"}) {
        // Without configurations the core type gives one row instead of two, which makes 2 with
        // the "Target" group.
        ImportProjectDialog review(arm.get(), system, item, device, solution, project, {});
        EXPECT_EQ(review.chosenValues->size(), 2) << device;
    }
    // The last pass was given the device name "ARMCM4", yet the core type reads "Cortex-M4".
    EXPECT_EQ(system->getPropertyValue(project, system->findPropertyClass("arm_core_type"), "Common"), "Cortex-M4");
    // Nothing to choose: the device is still applied.
    XMLDocument plain;
    XMLParser plainParser(plain, R"(<project><property name="arm_core_type"/></project>)");
    ASSERT_TRUE(plainParser.run(&item));
    ImportProjectDialog unchosen(arm.get(), system, item, "Cortex-M0", solution, project, {});
    // No item carries "choose", so a caller has nothing to show; the constructor has set the
    // device all the same.
    EXPECT_TRUE(unchosen.chosenValues->isEmpty());
    EXPECT_EQ(system->getElementPropertyValue(project, system->findPropertyClass("arm_core_type"), "Common"),
              "Cortex-M0");
    helper.closeSolution();
    arm->deleteProjectSystem();
}

} // namespace
