// The example as a checkout without session files gives it, and a session that cannot be kept: the
// program is the active project, a library made active says why it cannot be debugged, and quitting
// a read-only solution says that its session is not saved.
#include "AssembledIdeFixture.h"

#include <gui/bars/CorvelStatusBar.h>
#include <gui/lists/CorvelComboBox.h>

#include <WindowScreenshot.h>

#include <QDirIterator>
#include <QFile>
#include <QLabel>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

class ExampleSession : public AssembledIdeTest, public ::testing::WithParamInterface<QSize>
{
protected:
    QAction *debugGo() { return menuEntry(window.get(), {"Debug", "Go"}); }
    // The user picks the project in the tool bar's project box with the arrow keys.
    void chooseActiveProject(const QString &name)
    {
        CorvelComboBox *box = window->activeProjectCombo;
        const int to = box->findText(name);
        ASSERT_NE(to, -1) << name.toStdString();
        box->setFocus();
        while (box->currentIndex() != to)
            QTest::keyClick(box, box->currentIndex() < to ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
    }
};

TEST_P(ExampleSession, WithoutItsSessionFileTheProgramIsActiveAndALibrarySaysWhyItIsNotDebugged)
{
    ASSERT_TRUE(QFile::remove(user.filePath("hello/hello.dus")));
    assemble();
    window->resize(GetParam());
    QApplication::processEvents();
    EXPECT_EQ(window->activeProjectName(), "Hello");
    EXPECT_EQ(window->activeProjectCombo->currentText(), "Hello");
    ASSERT_NE(debugGo(), nullptr);
    EXPECT_TRUE(debugGo()->isEnabled());
    EXPECT_FALSE(window->corvelStatusBar->message().contains("Cannot debug"))
        << window->corvelStatusBar->message().toStdString();
    saveWindowScreenshot(window.get(), "program");

    chooseActiveProject("ValueFormat");
    EXPECT_EQ(window->activeProjectName(), "ValueFormat");
    EXPECT_EQ(window->corvelStatusBar->message(),
              "Cannot debug \"ValueFormat\": the active project does not build an executable; make an executable project "
              "active (Project > Set Active Project)");
    saveWindowScreenshot(window.get(), "library");

    chooseActiveProject("Hello");
    EXPECT_EQ(window->activeProjectName(), "Hello");
    EXPECT_TRUE(debugGo()->isEnabled());
}

// The solution's folder and files cannot be written: as root only once the privileges are dropped,
// so the quitting IDE runs in a child process of its own.
TEST_P(ExampleSession, QuittingAReadOnlySolutionSaysTheSessionIsNotSaved)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString folder = user.filePath("hello");
    const auto quitReadOnly = [&] {
        const uid_t nobody = 65534;
        if (geteuid() == 0) {
            QDirIterator all(user.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                             QDirIterator::Subdirectories);
            while (all.hasNext())
                if (::chown(all.next().toLocal8Bit().constData(), nobody, nobody) != 0)
                    std::exit(3);
            if (::chown(user.path().toLocal8Bit().constData(), nobody, nobody) != 0 || ::setgid(nobody) != 0 ||
                ::setuid(nobody) != 0)
                std::exit(3);
        }
        QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            ::chmod(files.next().toLocal8Bit().constData(), 0444);
        ::chmod(folder.toLocal8Bit().constData(), 0555);
        assemble();
        window->resize(GetParam());
        QApplication::processEvents();
        // Every box of the way out is answered with its default and its texts kept.
        QStringList shown;
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, [&] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                QStringList texts;
                for (QLabel *label : box->findChildren<QLabel *>())
                    texts << label->text();
                shown << texts.join(" | ");
                box->close();
            }
        });
        boxes.start(10);
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_F4,
                        Qt::AltModifier);
        QApplication::processEvents();
        const bool closed = !window->isVisible();
        std::fprintf(stderr, "closed %d; shown: %s\n", int(closed), shown.join(" || ").toLocal8Bit().constData());
        const bool told = shown.filter("Session not saved").size() == 1 &&
                          shown.filter("Cannot save the session: the solution " + folder + "/hello.duz is read-only")
                                  .size() == 1;
        std::exit(closed && told && !QFile::exists(folder + "/hello.dus") ? 0 : 1);
    };
    // The checkout keeps no session file, and none is written.
    ASSERT_TRUE(QFile::remove(folder + "/hello.dus"));
    EXPECT_EXIT(quitReadOnly(), ::testing::ExitedWithCode(0), "closed 1; shown: .*Session not saved");
}

INSTANTIATE_TEST_SUITE_P(Screens, ExampleSession, ::testing::Values(QSize(1024, 768), QSize(1280, 800)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });
