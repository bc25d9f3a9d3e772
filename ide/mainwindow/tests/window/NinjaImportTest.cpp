// File > Import Project > CMake Generated Ninja: the chosen manifest becomes a solution beside it
// that the window opens; a manifest that does not read reports its error and opens nothing.
#include "ARMWindowFixture.h"

#include <mainwindow/MainWindowGlobals.h>

#include <gui/actions/Actions.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/q3/Q3Action.h>
#include <project/StandardProjectSystem.h>
#include <projectexplorer/ProjectWindow.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <WindowScreenshot.h>

namespace {

// Drives the import command through its menu action and the file dialog, then looks at the
// solution the window holds afterwards. importChoosing sets its watches before it activates the
// action, because the dialog is answered from inside the command. It hands back the text of a
// message box, empty when none came, and the dialog's title with its filters. Both tests put their
// manifest in a temporary folder, since the solution is written beside it.
class NinjaImportTest : public ARMWindowTest
{
protected:
    void SetUp() override
    {
        ARMWindowTest::SetUp();
        arm->createProjectExplorer();
    }

    // Runs the import, choosing the manifest in the file dialog; the text of a message box that
    // follows, and the file dialog's title.
    QString importChoosing(const QString &manifest, QString *title)
    {
        // The lambdas below copy what they capture, so a pointer is what lets the inner one write
        // to the string read here.
        auto *shown = new QString;
        closeWhenShown([=](QWidget *widget) {
            auto *files = qobject_cast<QFileDialog *>(widget);
            // A failed assertion leaves this lambda only; the test itself goes on to its own
            // checks.
            ASSERT_NE(files, nullptr);
            *title = files->windowTitle() + QLatin1Char('|') + files->nameFilters().join(QLatin1Char(';'));
            // Set before the dialog is accepted, so that a message box raised by the import finds
            // a watch waiting.
            closeWhenShown([=](QWidget *box) {
                if (auto *message = qobject_cast<CorvelMessageBox *>(box))
                    *shown = message->text();
            });
            files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(manifest);
            // QFileDialog's accept() is protected, so it is called by name.
            QMetaObject::invokeMethod(files, "accept");
        });
        qobject_cast<Q3Action *>(ideActions->actionByName(QStringLiteral("FileCmakeninjareader")))->activate();
        // Waits at most 300 turns of 10 ms, about three seconds, while the last watch is still
        // pending.
        for (int i = 0; i < 300 && !pendingWatches().isEmpty() && pendingWatches().last(); ++i)
            QTest::qWait(10);
        const QString text = *shown;
        delete shown;
        return text;
    }

    QTemporaryDir work;
};

TEST_F(NinjaImportTest, TheChosenManifestBecomesTheOpenSolution)
{
    const QDir data(QStringLiteral(QUENMARK_SOURCE_DIR "/tools/ninjaread/tests/data/hand"));
    for (const QString &name : data.entryList(QDir::Files))
        QFile::copy(data.filePath(name), work.filePath(name));
    QString title;
    EXPECT_EQ(importChoosing(work.filePath("build.ninja"), &title), "");
    EXPECT_EQ(title, "CMake Generated Ninja|Ninja (*.ninja)");
    ASSERT_EQ(arm->solutionFileName, work.filePath("build.duz"));
    StandardProjectSystem *system = arm->projectSystem();
    ASSERT_NE(system, nullptr);
    QStringList projects = system->projectNames;
    // Sorted, so that the order in which the projects were made does not matter.
    projects.sort();
    EXPECT_EQ(projects, QStringList({"all", "app-again", "app.elf", "build.ninja", "gen.c", "lib.a"}));
    EXPECT_NE(system->findProject(system->solution, "app.elf"), nullptr);
    ASSERT_NE(projectWindow.data(), nullptr);
    projectWindow->resize(400, 500);
    projectWindow->show();
    QTest::qWait(50);
    saveWindowScreenshot(projectWindow.data());
}

TEST_F(NinjaImportTest, AManifestErrorIsShownAndNothingOpens)
{
    // The manifest declares no rule "nothing", so reading it fails at its only statement.
    writeTestFile(work, "build.ninja", "build a: nothing b\n");
    QString title;
    const QString shown = importChoosing(work.filePath("build.ninja"), &title);
    EXPECT_TRUE(shown.contains("unknown build rule 'nothing'")) << shown.toStdString();
    EXPECT_TRUE(arm->solutionFileName.isEmpty());
    EXPECT_FALSE(QFile::exists(work.filePath("build.duz")));
}

}  // namespace
