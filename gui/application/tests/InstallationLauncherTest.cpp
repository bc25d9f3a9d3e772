// Which installed IDE opens the files of a start-up: the solution's target, the installations found
// for it, the question for a target nobody supports, the chooser, and the hand-over to another IDE.
#include <base/core/InstallDirectories.h>
#include <base/core/ProductInformation.h>
#include <gui/application/InstallationLauncher.h>
#include <gui/dialogs/CorvelChooserDialog.h>
#include <gui/dialogs/CorvelChooserRadioButton.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <settings/CorvelInstallations.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/tests/InstallerRecords.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <WindowScreenshot.h>

#include <functional>

namespace {

// GoogleTest builds this fixture anew for each test, so the temporary folders and the settings
// object start fresh, while the launcher is one instance that the tests share.
class Launching : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set explicitly, so that the tests do not lean on the defaults; those that wait for the
        // question need the confirmation on.
        settings.builtinValue("Environment/Launcher Use Latest Installations Only")->setValue(false);
        settings.builtinValue("Environment/Launcher/Confirm Check Solution Target")->setValue(true);
    }

    // An installed IDE whose program writes the arguments it was started with, one a line.
    QString install(const QString &product, const QString &version)
    {
        // The script writes to a ".part" file and renames it when done. startedWith() polls for
        // the final name, so it cannot read a half-written list.
        return registerInstallation(dir.filePath(product + "-" + version), product, version,
                                    "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.part\" && mv \"$0.args.part\" \"$0.args\"\n");
    }

    // What the started program was given; empty when it was not started within a few seconds.
    static QStringList startedWith(const QString &program)
    {
        QFile args(program + ".args");
        // At most 100 waits of 50 ms, about five seconds. qWait() keeps this process's events
        // running meanwhile.
        for (int i = 0; i < 100 && !args.exists(); ++i)
            QTest::qWait(50);
        if (!args.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // Writes a file with nothing but a root element that carries the given attributes, and returns
    // its full path. The file is closed, and so flushed, when the QFile goes out of scope.
    QString solution(const QString &name, const QString &rootAttributes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("<!DOCTYPE Halvane_Project_File>\n<solution Name=\"app\" " + rootAttributes + "/>\n").toUtf8());
        return file.fileName();
    }

    // Runs the action on the modal window once it is up, and records what it was.
    static void onModal(std::function<void(QWidget *)> action)
    {
        // Call this before the code that opens the window: that code blocks in the window's own
        // event loop, and the timer fires from there. One call serves one window.
        QTimer::singleShot(0, [action] {
            QWidget *modal = QApplication::activeModalWidget();
            // The window may not be up when the timer fires, so it is looked for again every 20
            // ms, for about two seconds.
            for (int i = 0; i < 100 && !modal; ++i) {
                QTest::qWait(20);
                modal = QApplication::activeModalWidget();
            }
            // A fatal assertion leaves only this callback, not the test that set it up.
            ASSERT_TRUE(modal);
            action(modal);
        });
    }

    // The text must equal the button's whole label with its mnemonic, "&No" and not "No".
    static void press(QWidget *window, const QString &text)
    {
        for (QPushButton *button : window->findChildren<QPushButton *>())
            if (button->text() == text) {
                button->click();
                // Leaves at once, because the click may have closed the window whose buttons are
                // being walked.
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    }

    // The order of these members matters: the folders are made before the objects built on their
    // paths, and are removed after those are gone.
    QTemporaryDir dir;
    PrivateSettingsFolders folders{dir};
    QTemporaryDir root, release;
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    InstallationLauncher &launcher = InstallationLauncher::instance();
};

} // namespace

TEST_F(Launching, ASolutionForAnotherEditionStartsItsIdeWithTheFilesAndTheOptionItKnows)
{
    // The two sides of the option's limit: 2.0 and 2.1 are started with the files alone, 2.1.3 and
    // 3.0 also get "-disable-launcher".
    struct Case {
        const char *version;
        bool disableOption;
    } cases[] = {{"2.0", false}, {"2.1", false}, {"2.1.3", true}, {"3.0", true}};
    // This file and "board.duq" are only named, never created; the started program must still
    // receive the full list in its original order.
    const QString plain = dir.filePath("notes.txt");
    // A solution without a target and one with target 0 do not decide; the later one does.
    const QStringList files = {dir.filePath("board.duq"), solution("none.duz", ""), solution("zero.duz", "target=\"0\""),
                               solution("linux.OLNPROJECT", "target=\"15\""), plain};
    for (const Case &c : cases) {
        QTemporaryDir fresh;
        // A new system folder each round hides the versions registered in earlier rounds.
        // Otherwise the second round would find 2.0 beside 2.1 and no longer have a single
        // candidate.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, fresh.filePath("system"));
        const QString program = install("Quenmark for Linux", c.version);
        // No onModal() is set up, since a single installation for the target is started without a
        // question.
        EXPECT_EQ(launcher.checkSolutions(files), 1) << c.version;
        QStringList expected = files;
        if (c.disableOption)
            expected << "-disable-launcher";
        EXPECT_EQ(startedWith(program), expected) << c.version;
    }
}

TEST_F(Launching, ATargetNobodyInstalledAsksWhetherToOpenItHere)
{
    // Nothing is installed in this test, so target 15 has a known edition name but no program to
    // start.
    const QString linux = solution("linux.duz", "target=\"15\"");
    QString question;
    onModal([&](QWidget *box) {
        // Capturing by reference works because the callback runs inside checkSolution(), while the
        // local variable is alive.
        question = static_cast<CorvelMessageBox *>(box)->text();
        EXPECT_EQ(box->windowTitle(), "Launcher");
        saveWindowScreenshot(box);
        press(box, "&No");
    });
    EXPECT_EQ(launcher.checkSolution(linux), 1);
    EXPECT_EQ(question, "The solution being opened requires Quenmark for Linux.\n\nDo you want to open the project anyway?");
    onModal([&](QWidget *box) { press(box, "&Yes"); });
    EXPECT_EQ(launcher.checkSolution(linux), 0);

    // Not confirming answers Yes at once.
    settings.builtinValue("Environment/Launcher/Confirm Check Solution Target")->setValue(false);
    // No callback waits here, so a message box would block the test instead of being answered.
    EXPECT_EQ(launcher.checkSolution(linux), 0);
    EXPECT_FALSE(QApplication::activeModalWidget());
    // A target without edition names opens here without a question.
    settings.builtinValue("Environment/Launcher/Confirm Check Solution Target")->setValue(true);
    // With the confirmation on again, the result 0 comes from the target's missing edition name
    // and not from the setting.
    EXPECT_EQ(launcher.checkSolution(solution("unknown.duz", "target=\"77\"")), 0);
}

TEST_F(Launching, SeveralInstallationsAreChosenAmongAndOnlyAnotherOneIsStarted)
{
    // Without a solution every edition counts: the running program and two installed ones.
    const QString older = install(productGenericName(), "5.2");
    const QString linux = install("Quenmark for Linux", "6.0");
    const QStringList files = {dir.filePath("main.c")};
    // The same call is made three times with a different answer each: Cancel gives -1, OK on the
    // running program 0, and OK on another one 1.
    onModal([&](QWidget *chooser) { press(chooser, "&Cancel"); });
    EXPECT_EQ(launcher.checkSolutions(files), -1);

    // The running program (first of its product, newest first) is preselected; OK keeps it here,
    // although its version carries a revision.
    onModal([&](QWidget *chooser) {
        const auto buttons = chooser->findChildren<CorvelChooserRadioButton *>();
        ASSERT_EQ(buttons.size(), 3);
        EXPECT_TRUE(buttons[0]->isChecked());
        EXPECT_EQ(buttons[0]->text(), "Quenmark for ARM 5.4");
        press(chooser, "&OK");
    });
    EXPECT_EQ(launcher.checkSolutions(files), 0);

    onModal([&](QWidget *chooser) {
        // Button 1 is the 5.2 copy: the running product's installations are listed before the
        // Linux edition, although that one has the higher version 6.0.
        chooser->findChildren<CorvelChooserRadioButton *>()[1]->click();
        press(chooser, "&OK");
    });
    EXPECT_EQ(launcher.checkSolutions(files), 1);
    // The added option switches off the launcher of the started IDE, so that it does not pass the
    // files on again.
    EXPECT_EQ(startedWith(older), QStringList({files[0], "-disable-launcher"}));
    EXPECT_FALSE(QFile::exists(linux + ".args"));

    // An installed copy of this release with a patch number is another installation.
    const QString patched = install(productGenericName(), "5.4");
    QFile version(QFileInfo(patched).absolutePath() + "/version.txt");
    ASSERT_TRUE(version.open(QIODevice::WriteOnly));
    version.write("5.4.2\n");
    version.close();
    // Another system folder hides the three registrations made so far, leaving the one written
    // below.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir.filePath("only-patched"));
    // DestDir is the folder above the program's own: for a program "/a/b/ide" it is "/a".
    QSettings(QSettings::SystemScope, "Tavisk Associates", productGenericName())
        .setValue("Installer/5.4/DestDir", QFileInfo(QFileInfo(patched).absolutePath()).absolutePath());
    EXPECT_EQ(launcher.checkSolution(solution("arm.duz", "target=\"8\"")), 1);
    // Two arguments: the solution file and "-disable-launcher".
    EXPECT_EQ(startedWith(patched).size(), 2);
}

TEST_F(Launching, TheChooserPreselectsTheRememberedInstallationAndRemembersTheNewChoice)
{
    install(productGenericName(), "5.2");
    install(productGenericName(), "5.3");
    CorvelInstallations installations(8, false);
    // The running 5.4 and the two copies installed above.
    ASSERT_EQ(installations.records().size(), 3u);
    // Remembers the last record, 5.2, because the first one would be checked even without a
    // remembered choice.
    CorvelInstallations::rememberChoice(*installations.records()[2], 8);
    CorvelChooserDialog chooser(installations, 8, nullptr);
    EXPECT_EQ(chooser.objectName(), "halvane-chooser-dialog");
    EXPECT_EQ(chooser.windowTitle(), "Halvane Launcher");
    const auto buttons = chooser.findChildren<CorvelChooserRadioButton *>();
    ASSERT_EQ(buttons.size(), 3);
    QStringList texts;
    for (CorvelChooserRadioButton *button : buttons) {
        texts << button->text();
        EXPECT_EQ(button->objectName(), "halvane-chooser-radio-button");
    }
    EXPECT_EQ(texts, QStringList({"Quenmark for ARM 5.4", "Quenmark for ARM 5.3", "Quenmark for ARM 5.2"}));
    EXPECT_TRUE(buttons[2]->isChecked());
    EXPECT_EQ(chooser.choice(), installations.records()[2]);
    // Shown without an event loop of its own, so the test goes on and calls the dialog's slots
    // itself.
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    saveWindowScreenshot(&chooser);

    buttons[1]->click();
    EXPECT_EQ(chooser.choice(), installations.records()[1]);
    chooser.onCancel();
    EXPECT_EQ(chooser.result(), 0);
    EXPECT_EQ(installations.rememberedChoice(8), installations.records()[2]) << "cancel stores nothing";
    // OK on the same dialog after Cancel: the click on button 1 still stands, and only now is it
    // stored.
    chooser.onOk();
    EXPECT_EQ(chooser.result(), 1);
    EXPECT_EQ(installations.rememberedChoice(8), installations.records()[1]);
}
