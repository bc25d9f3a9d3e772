// The example as a checkout without session files gives it, and a session that cannot be kept: the
// program is the active project, Go greyed everywhere says why (no target yet, a library) until the
// user chooses the simulator, and quitting a read-only solution says that its session is not saved.
#include "AssembledIdeFixture.h"

#include <gui/bars/CorvelStatusBar.h>
#include <gui/lists/CorvelComboBox.h>

#include <EventLoopWait.h>
#include <WindowScreenshot.h>

#include <QAbstractButton>
#include <QImage>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QToolBar>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

class ExampleSession : public AssembledIdeTest, public ::testing::WithParamInterface<QSize>
{
protected:
    QAction *debugGo() { return menuEntry(window.get(), {"Debug", "Go"}); }
    // The shown buttons of the window that read "Go": the tool bars' and the strips'.
    QList<QAbstractButton *> goButtons()
    {
        QList<QAbstractButton *> found;
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            if (button->isVisible() && (plainMenuText(button->text()) == "Go" || button->toolTip() == "Go"))
                found << button;
        return found;
    }
    // The grey level of the darkest opaque pixel the button shows: its icon's ink.
    static int darkestShade(QWidget *button)
    {
        const QImage image = button->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 200)
                    darkest = qMin(darkest, qGray(image.pixel(x, y)));
        return darkest;
    }
    // Where a key the user types arrives: the open pop-up's focus child, else the focus widget.
    QWidget *keyTarget()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        return QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    }
    void press(Qt::Key key)
    {
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(keyTarget(), key);
        QApplication::processEvents();
    }
    // Target > Connect opened with the mouse, which shows the target chooser.
    void openTargetConnectMenu()
    {
        QMenuBar *bar = window->menuBar();
        QAction *target = menuEntry(window.get(), {"Target"});
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(target).center());
        QMenu *menu = target->menu();
        ASSERT_TRUE(menu && menu->isVisible());
        QAction *connect = nullptr;
        for (QAction *action : menu->actions())
            if (plainMenuText(action->text()) == "Connect")
                connect = action;
        ASSERT_TRUE(connect && connect->menu());
        menu->setActiveAction(connect);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(connect).center());
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activePopupWidget(), connect->menu());
    }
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

TEST_P(ExampleSession, WithoutItsSessionFileGoSaysWhatItWaitsForUntilTheUserChoosesTheSimulator)
{
    ASSERT_TRUE(QFile::remove(user.filePath("hello/hello.dus")));
    // A user who has never chosen a target, whom Go builds for without asking once one is chosen.
    simulatorChosenBefore = false;
    assemble({"-set-setting", "Environment/Build/Build Before Debug=Yes", "-set-setting",
              "Environment/Build/Show Build Before Debug=No"});
    window->resize(GetParam());
    QApplication::processEvents();
    EXPECT_EQ(window->activeProjectName(), "Hello");
    EXPECT_EQ(window->activeProjectCombo->currentText(), "Hello");
    const QString noTarget = "Cannot debug \"Hello\": no target that can debug it is chosen; connect one with "
                             "Target > Connect (ARM Simulator needs no hardware)";
    // The menu entry and every button of it agree, and the status bar says why.
    ASSERT_NE(debugGo(), nullptr);
    EXPECT_FALSE(debugGo()->isEnabled());
    ASSERT_FALSE(goButtons().isEmpty());
    for (QAbstractButton *button : goButtons()) {
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_GE(darkestShade(button), 128) << "drawn greyed";
    }
    // No button of the tool bars offers a command that is greyed.
    for (QToolBar *bar : window->findChildren<QToolBar *>())
        for (QAction *action : bar->actions())
            if (QWidget *button = bar->widgetForAction(action); button && button->isVisible() && !action->isEnabled()) {
                EXPECT_FALSE(button->isEnabled()) << plainMenuText(action->text()).toStdString();
            }
    EXPECT_EQ(window->corvelStatusBar->message().toStdString(), noTarget.toStdString());
    press(Qt::Key_F5);
    EXPECT_EQ(window->mode, 0);
    saveWindowScreenshot(window.get(), "no-target");

    chooseActiveProject("ValueFormat");
    EXPECT_EQ(window->activeProjectName(), "ValueFormat");
    EXPECT_EQ(window->corvelStatusBar->message().toStdString(),
              "Cannot debug \"ValueFormat\": the active project does not build an executable; make an executable project "
              "active (Project > Set Active Project)");
    saveWindowScreenshot(window.get(), "library");
    chooseActiveProject("Hello");
    EXPECT_EQ(window->corvelStatusBar->message().toStdString(), noTarget.toStdString()) << "told again for the program";

    // Target > Connect, the simulator searched for and taken with Return.
    openTargetConnectMenu();
    QTest::keyClicks(keyTarget(), "simulator");
    QTest::keyClick(keyTarget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu closes with the choice";
    EXPECT_EQ(window->property("autoConnectTarget").toString(), "ARM Simulator");
    EXPECT_TRUE(debugGo()->isEnabled());
    for (QAbstractButton *button : goButtons()) {
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_LT(darkestShade(button), 64) << "drawn in full";
    }
    EXPECT_NE(window->corvelStatusBar->message(), noTarget);
    press(Qt::Key_F5);
    EXPECT_TRUE(waitProcessingEvents([this] { return window->mode == 3; }, 120000)) << "F5 builds and stops at main";
    saveWindowScreenshot(window.get(), "debugging");
    window->debugStopClicked();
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

using StartPage = AssembledIdeTest;

// Every "Menu > Entry" the installed start page, which the IDE opens on, tells a new user to choose
// is an entry of that menu, with the example open as the user follows it.
TEST_F(StartPage, NamesEntriesOfTheMenus)
{
    assemble();
    QFile page(QStringLiteral(QUENMARK_INSTALL_DIR "/html/home.htm"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    int paths = 0;
    QRegularExpressionMatchIterator found = QRegularExpression("<b>([^<]*&gt;[^<]*)</b>").globalMatch(text);
    while (found.hasNext()) {
        QStringList steps = found.next().captured(1).split("&gt;");
        for (QString &step : steps)
            step = step.trimmed();
        ++paths;
        QStringList offered;
        EXPECT_NE(menuEntry(window.get(), steps, &offered), nullptr)
            << steps.join(" > ").toStdString() << " among " << offered.join('|').toStdString();
    }
    EXPECT_GE(paths, 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, ExampleSession, ::testing::Values(QSize(1024, 768), QSize(1280, 800)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });
