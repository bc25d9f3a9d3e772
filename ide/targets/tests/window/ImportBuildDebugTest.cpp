// The import as a user runs it from start to end, over the installation's own templates: File >
// Import Project for each format's fixture and for real-shaped projects of small parts, the
// template choice and the property review, Build Solution, then Debug > Go on the simulator stops
// at the imported program's main.
#include <debug/tests/window/DebugWindowFixture.h>

#include <targets/ImportProjectDialog.h>

#include <base/core/InstallDirectories.h>
#include <build/log/BuildLog.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/narrowing/ChoiceNarrowingWidget.h>
#include <newproject/ProjectTemplateChooserDialog.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <ImportTestHost.h>

namespace {

class ImportBuildDebugTest : public DebugWindowTest
{
protected:
    void SetUp() override
    {
        DebugWindowTest::SetUp();
        // The plug-ins load from the installation, as after start-up.
        keptInstall = QTx::installDirectory();
        QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/halvane"), 1);
        // The installation's own templates, as start-up names them.
        arm->projectTemplateFiles = QStringLiteral(QUENMARK_INSTALL_DIR "/targets/project_templates.xml");
        QApplication::setActiveWindow(arm.get());
    }
    void TearDown() override
    {
        DebugWindowTest::TearDown();
        QTx::setInstallDirectories(keptInstall + QStringLiteral("/bin/halvane"), 1);
    }

    QTemporaryDir work;
    QString keptInstall;
};

TEST_F(ImportBuildDebugTest, EachFormatsImportBuildsAndStopsAtMainOnTheSimulator)
{
    const struct {
        const char *action;
        const char *fixture;
        const char *file;
        const char *solution;
        const char *project;
        const char *program;
    } formats[] = {
        {"FileImportProjectKeil", "keilreader/tests/data/workspace", "fixture.uvmpw", "fixture.duz", "blinky",
         "app/blinky Debug/blinky.elf"},
        {"FileImportProjectIAR", "iarreader/tests/data/ewarm", "fixture.eww", "fixture.duz", "blinky",
         "app/blinky Debug/blinky.elf"},
        {"FileImportProjectGPDSC", "gpdscreader/tests/data/blinky", "blinky.cprj", "blinky.duz", "blinky",
         "blinky Debug/blinky.elf"},
        {"FileImportProjectEclipse", "eclipsereader/tests/data/program", ".project", "blinky.duz", "blinky",
         "blinky Debug/blinky.elf"},
        // Real-shaped projects of small parts: an RTOS project in 8 KB of RAM with its own stack and
        // heap, and a board file that sends printf's text to its UART through its own _write.
        {"FileImportProjectEclipse", "eclipsereader/tests/data/f103rtos", ".project", "f103rtos.duz", "f103rtos",
         "f103rtos Debug/f103rtos.elf"},
        {"FileImportProjectKeil", "keilreader/tests/data/py32printf", "MDK-ARM/Project.uvprojx", "MDK-ARM/Project.duz",
         "Project", "MDK-ARM/Project Debug/Project.elf"},
    };
    for (const auto &format : formats) {
        SCOPED_TRACE(format.fixture);
        const QString folder = copyFolder(QStringLiteral(QUENMARK_SOURCE_DIR "/plugins/") + format.fixture,
                                          work.filePath(QLatin1String(format.fixture)));
        QStringList dialogs;
        // Whatever opens after the file: the template choice, the review, a message.
        std::function<void(QWidget *)> answer = [&](QWidget *next) {
            dialogs << next->metaObject()->className();
            if (auto *chooser = qobject_cast<ProjectTemplateChooserDialog *>(next)) {
                chooser->narrowingWidget()->listBox()->setCurrentItem(0);
                closeWhenShown(answer);
                chooser->accept();
            } else if (auto *review = qobject_cast<ImportProjectDialog *>(next)) {
                closeWhenShown(answer);
                review->accept();
            } else if (auto *message = qobject_cast<CorvelMessageBox *>(next)) {
                dialogs << message->text();
            }
        };
        closeWhenShown([&](QWidget *widget) {
            auto *files = qobject_cast<QFileDialog *>(widget);
            ASSERT_NE(files, nullptr);
            closeWhenShown(answer);
            files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(folder + '/' + format.file);
            QMetaObject::invokeMethod(files, "accept");
        });
        qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(format.action)))->activate();
        ASSERT_TRUE(waitUntil([] { return pendingWatches().isEmpty() || !pendingWatches().last(); }));
        EXPECT_EQ(dialogs, QStringList({"ProjectTemplateChooserDialog", "ImportProjectDialog"}))
            << arm->buildLog->allText().toStdString();
        ASSERT_EQ(arm->solutionFileName, folder + '/' + format.solution);

        arm->setActiveProject(QLatin1String(format.project));
        // Build > Build Solution.
        arm->build(0);
        ASSERT_TRUE(waitUntil([this] { return !arm->building; }, 120000));
        EXPECT_EQ(arm->lastBuildResult, 1) << arm->buildLog->allText().toStdString();
        // Neither errors nor warnings: an imported project builds as cleanly as the suite's own.
        EXPECT_EQ(arm->buildErrorCounts[0] + arm->buildErrorCounts[1], 0) << arm->buildLog->allText().toStdString();
        ASSERT_TRUE(QFile::exists(folder + '/' + format.program)) << arm->buildLog->allText().toStdString();

        arm->updateDebugActions();
        arm->debugGoClicked();
        ASSERT_TRUE(stopped());
        EXPECT_EQ(here().function, "int main");
        saveWindowScreenshot(arm.get(), QLatin1String(format.action) + QLatin1Char('-') + QLatin1String(format.project));
        arm->debugStopClicked();
    }
}

// The template chooser answered from the keyboard: its search box has the keys, and Return or the
// keypad's Enter takes the highlighted row, as OK would.
TEST_F(ImportBuildDebugTest, TheTemplateChooserTakesReturnAndKeypadEnter)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } answers[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto &answer : answers) {
        SCOPED_TRACE(answer.key);
        const QString folder = copyFolder(QStringLiteral(QUENMARK_SOURCE_DIR "/plugins/eclipsereader/tests/data/program"),
                                          work.filePath(QString::number(answer.key)));
        QStringList dialogs;
        QString chosen;
        int result = -1;
        std::function<void(QWidget *)> next = [&](QWidget *shown) {
            dialogs << shown->metaObject()->className();
            if (auto *chooser = qobject_cast<ProjectTemplateChooserDialog *>(shown)) {
                // The keys go where the user's would once the dialog is up: to its search box.
                ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
                ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(chooser->narrowingWidget()->lineEdit()));
                ASSERT_EQ(chooser->narrowingWidget()->listBox()->currentItem(), 0);
                closeWhenShown(next);
                QTest::keyClick(QApplication::focusWidget(), answer.key, answer.modifiers);
                result = chooser->isVisible() ? -1 : chooser->result();
                chosen = chooser->chosenTemplate();
            } else if (auto *review = qobject_cast<ImportProjectDialog *>(shown)) {
                review->accept();
            }
        };
        closeWhenShown([&](QWidget *widget) {
            auto *files = qobject_cast<QFileDialog *>(widget);
            ASSERT_NE(files, nullptr);
            closeWhenShown(next);
            files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(folder + "/.project");
            QMetaObject::invokeMethod(files, "accept");
        });
        qobject_cast<Q3Action *>(ideActions->actionByName("FileImportProjectEclipse"))->activate();
        ASSERT_TRUE(waitUntil([] { return pendingWatches().isEmpty() || !pendingWatches().last(); }));
        EXPECT_EQ(result, int(QDialog::Accepted)) << "the chooser is still open, or was cancelled";
        EXPECT_FALSE(chosen.isEmpty());
        EXPECT_EQ(dialogs, QStringList({"ProjectTemplateChooserDialog", "ImportProjectDialog"}));
        EXPECT_EQ(arm->solutionFileName.toStdString(), (folder + "/blinky.duz").toStdString());
    }
}

} // namespace
