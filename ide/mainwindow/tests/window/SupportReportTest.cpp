// The support report: the installation checked against its manifest, the changed options with
// secrets named but left out, the solution's lines and build command lines, and a cancel.
#include "MainWindowFixture.h"
#include <projectexplorer/ProjectWindow.h>

#include <arm/ARMHalvaneWindow.h>
#include <base/core/FileFunctions.h>
#include <base/core/Settings.h>
#include <base/core/InstallDirectories.h>
#include <base/core/UserDirectories.h>
#include <editor/widget/CodeEdit.h>
#include <gui/packages/PackageSystem.h>
#include <gui/packages/tests/PackageVersionsForTests.h>
#include <gui/progress/CorvelProgressDialog.h>
#include <ide/reports/FileIntegrity.h>
#include <ide/reports/SecretSettings.h>
#include <project/StandardProjectSystem.h>
#include <settings/PropertyClass.h>

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextStream>
#include <QtPrinters.h>
#include <WindowScreenshot.h>

namespace {

// Each test of this fixture runs against a temporary directory that stands in for the
// installation. SetUp() points the install path there, write() puts files such as the manifest
// into it, option() supplies environment values to change, and report() returns the text a window
// writes. A test prepares files and options first and asks for the report afterwards, since the
// checks compare that one text.
struct SupportReportTest : MainWindowTest {
    QTemporaryDir install;
    // This initializer runs while the fixture is constructed, so it reads the directory in force
    // before SetUp() replaces it. TearDown() needs that earlier value.
    QString keptInstall = QTx::installDirectory();

    // The installation is in place before the window defines its macros from it.
    void SetUp() override
    {
        QDir().mkpath(install.filePath(QStringLiteral("bin")));
        // The call takes the path of a program inside "bin" and the installation is the directory
        // above it. The program file is not created here; the path alone is enough.
        QTx::setInstallDirectories(install.filePath(QStringLiteral("bin/halvane")), 1);
        MainWindowTest::SetUp();
    }
    void TearDown() override
    {
        // installDirectory() gave the directory, while the setter wants a program path, so
        // "/bin/halvane" is appended again to arrive at the same directory.
        QTx::setInstallDirectories(keptInstall + QStringLiteral("/bin/halvane"), 1);
        MainWindowTest::TearDown();
    }

    void write(const QString &name, const QByteArray &bytes)
    {
        // QFile creates no directories, so a name under "bin" relies on SetUp() having made it.
        // Opening with WriteOnly truncates: a second write() of the same name replaces the
        // content. The file is closed when the helper returns, so its bytes are there for the
        // report to read.
        QFile out(install.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    EnvironmentPropertyValue *option(const char *key, const char *shortText, const char *defaultText)
    {
        // A key that is already registered is returned as it stands, and the short text and
        // default passed here are then ignored. Use a fresh key when a test depends on its
        // default.
        EnvironmentPropertyValue *value = settings.builtinValue(QLatin1String(key));
        if (!value) {
            value = settings.createValue(new PropertyClass(QLatin1String(key), PropertyType::String,
                                                           QStringLiteral("Environment"), QStringLiteral("Report"),
                                                           QLatin1String(shortText), QString(),
                                                           QLatin1String(defaultText), 0),
                                         1);
            settings.registerValue(value);
        }
        return value;
    }
    QString report(CorvelWindow &of)
    {
        QString text;
        QTextStream out(&text);
        // An ASSERT macro returns without a value and cannot stand in a function that returns a
        // QString. With EXPECT a failed report is recorded and whatever text was written still
        // reaches the caller.
        EXPECT_TRUE(of.writeManifestReport(out));
        out.flush();
        return text;
    }
};

TEST(FileIntegrity, EachProblemOfAFileHasItsLine)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("digits"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("123456789"); // its CRC-32/BZIP2 is 0xFC891918
    // The file is closed before the checks; otherwise the nine bytes could still sit in QFile's
    // buffer and the CRC would be taken of an empty file.
    out.close();
    // An empty line means that the file has no problem. The manifest's number is compared by
    // value, so prefix and letter case do not matter, and 0x1a is printed padded as 0x0000001A.
    // 0x123456789 has nine hex digits, more than 32 bits hold, and is invalid rather than cut down
    // to 0x23456789.
    struct Case {
        QString path, crc, line;
    } cases[] = {
        {file, QStringLiteral("0xfc891918"), QString()},
        {file, QStringLiteral("FC891918"), QString()},
        {file, QStringLiteral("0x1a"), QStringLiteral(": MODIFIED (read 0xFC891918 expected 0x0000001A)")},
        {file, QString(), QStringLiteral(": NO CRC-32 IN MANIFEST")},
        {file, QStringLiteral("0xzz"), QStringLiteral(": INVALID CRC-32 IN MANIFEST")},
        {file, QStringLiteral("0x123456789"), QStringLiteral(": INVALID CRC-32 IN MANIFEST")},
        {dir.filePath(QStringLiteral("gone")), QStringLiteral("0x1"), QStringLiteral(": MISSING")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileIntegrity::problem(c.path, c.crc), c.line) << c.crc.toStdString();
}

TEST(SecretSettings, PasswordsTokensAndKeysAreSecretsKeyboardsAreNot)
{
    // The words count by their place and as whole words: "API Key" and "Scrambling Key" end in Key
    // and are secret, while "Key Bindings" begins with it and is not. "Tokenize" contains Token
    // and still is no secret.
    for (const char *key : {"Environment/Internet/HTTP Proxy Password", "Environment/Source Control/Access Token",
                            "Environment/Password Scrambling Key", "Environment/Cloud/API Key",
                            "Environment/Git/Credential Helper Secret"})
        EXPECT_TRUE(SecretSettings::isSecret(QLatin1String(key), false)) << key;
    for (const char *key : {"Environment/Keyboard/Key Bindings", "Environment/Internet/HTTP Proxy Server",
                            "Text Editor/Tokenize", "Environment/Spinner Speed"})
        EXPECT_FALSE(SecretSettings::isSecret(QLatin1String(key), false)) << key;
    // With true as the second argument the key is a secret whatever its name says.
    EXPECT_TRUE(SecretSettings::isSecret(QStringLiteral("Environment/Anything"), true));
}

TEST_F(SupportReportTest, ChecksTheInstallationAndLeavesSecretsOut)
{
    // These are the nine bytes whose CRC is 0xFC891918, so this file agrees with its manifest
    // entry. The next one has a tenth byte and is listed with the same CRC, which makes it the
    // modified one.
    write(QStringLiteral("bin/ok.txt"), "123456789");
    write(QStringLiteral("bin/changed.txt"), "1234567890");
    uint32_t changedCrc = 0;
    // The CRC of the changed file is computed here and put into the expected line, so the test
    // holds no second literal that must be kept in step with the bytes.
    ASSERT_TRUE(QTx::fileCrc32(install.filePath(QStringLiteral("bin/changed.txt")), changedCrc));
    // Four entries give two lines in the report: ok.txt matches, changed.txt differs, gone.txt is
    // missing, and the entry with an empty name is passed over without a line.
    write(QStringLiteral("bin/manifest.xml"),
          "<!DOCTYPE Quenmark_Manifest>\n<manifest name=\"x\" version=\"1\">\n"
          " <file file_name=\"bin/ok.txt\" crc32=\"0xfc891918\"/>\n"
          " <file file_name=\"bin/changed.txt\" crc32=\"fc891918\"/>\n"
          " <file file_name=\"\" crc32=\"0x1\"/>\n"
          " <file file_name=\"bin/gone.txt\" crc32=\"0x1\"/>\n"
          "</manifest>\n");
    option("Environment/Report/Colour", "Colour", "Red")->setValue(QStringLiteral("Blue"));
    option("Environment/Report/Proxy Password", "Proxy Password", "")->setValue(QStringLiteral("hunter2"));
    // Nothing in the name "Thing" marks it as a secret, unlike "Proxy Password" above. It is left
    // out of the report because its key is registered as secret.
    settings.setSecretKey(QStringLiteral("Environment/Report/Thing"));
    option("Environment/Report/Thing", "Thing", "")->setValue(QStringLiteral("s3cret-value"));
    // The value differs from its default and would be listed like Colour. Taking its property
    // class away afterwards is what keeps it out.
    EnvironmentPropertyValue *classless = option("Environment/Report/Classless", "Classless", "a");
    classless->setValue(QStringLiteral("b"));
    classless->setHasPropertyClass(false);

    const QString text = report(*window);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Overview\n--------\nVersion: "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nSystem Files: MODIFIED\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nEnvironment Options: MODIFIED\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nInstalled Packages: 0\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nCurrent Solution: NO SOLUTION LOADED\n")));
    // value(0) gives a null pointer for an empty list where an index would be out of range, so a
    // platform without screens fails at the assertion below.
    const QScreen *screen = QGuiApplication::screens().value(0);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(text.contains(QStringLiteral("\nDisplay 0: %1x%2 (%3x%4 DPI)\n")
                                  .arg(screen->geometry().width())
                                  .arg(screen->geometry().height())
                                  .arg(qRound(screen->logicalDotsPerInchX()))
                                  .arg(qRound(screen->logicalDotsPerInchY()))))
        << text.toStdString();
    // Sections without content are left out. The last pattern has a line break on both sides and
    // so matches the heading of a section, not the overview line "Installed Packages: 0".
    EXPECT_FALSE(text.contains(QStringLiteral("Active Project")));
    EXPECT_FALSE(text.contains(QStringLiteral("Build Command Lines")));
    EXPECT_FALSE(text.contains(QStringLiteral("\nInstalled Packages\n")));
    // The block is compared in one piece, from heading to closing blank line, so an extra or
    // reordered file would break it. The underline is 25 dashes under a heading of 21 characters:
    // the count is a literal and does not follow the heading's length. The CRC is printed with
    // eight upper-case digits, filled with zeros on the left.
    const QString expectedSystem = QStringLiteral("\nModified System Files\n") + QString(25, QLatin1Char('-'))
                                   + QStringLiteral("\nbin/changed.txt: MODIFIED (read 0x")
                                   + QString::number(changedCrc, 16).toUpper().rightJustified(8, QLatin1Char('0'))
                                   + QStringLiteral(" expected 0xFC891918)\nbin/gone.txt: MISSING\n\n");
    EXPECT_TRUE(text.contains(expectedSystem)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nModified Environment Options\n") + QString(29, QLatin1Char('-'))));
    EXPECT_TRUE(text.contains(QStringLiteral("\nEnvironment > Report > Colour: Blue (default value is Red)\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nEnvironment > Report > Proxy Password: REMOVED (secret)\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nEnvironment > Report > Thing: REMOVED (secret)\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("Classless"))) << "a value marked as without class is passed over";
    EXPECT_FALSE(text.contains(QStringLiteral("hunter2")));
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret")));

    // The command opens the text in a new editor.
    showWindow();
    window->helpSupportReportClicked();
    CodeEdit *edit = window->currentCodeEdit(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->windowTitle().startsWith(QStringLiteral("Report")));
    EXPECT_TRUE(edit->bufferText().startsWith(QStringLiteral("Overview\n")));
    // The text was put in by the command and not typed, so the new editor counts as unmodified.
    EXPECT_FALSE(edit->isModified());
    saveWindowScreenshot(window.get());
}

TEST_F(SupportReportTest, InstalledPackagesWithTheirFileProblems)
{
    // "packages" holds the package descriptions and "board" is the installation directory that
    // both packages name.
    QTemporaryDir packages;
    QDir().mkpath(packages.filePath(QStringLiteral("packages")));
    QDir().mkpath(packages.filePath(QStringLiteral("board")));
    auto put = [&packages](const char *name, const QByteArray &bytes) {
        QFile out(packages.filePath(QLatin1String(name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    put("board/ok.h", "123456789");
    put("board/changed.h", "12345678");
    // The last entry is the package's own description. It is not in "board" and its CRC is wrong,
    // yet the expected text below has no line for it: the report skips that entry.
    put("packages/Board_package.xml",
        "<package name=\"Board\" version=\"1.0\" installation_directory=\"" + packages.filePath("board").toUtf8() + "\">"
        "<installed_file file_name=\"ok.h\" crc32=\"0xFC891918\"/>"
        "<installed_file file_name=\"changed.h\" crc32=\"0xFC891918\"/>"
        "<installed_file file_name=\"gone.h\" crc32=\"0x1\"/>"
        "<installed_file file_name=\"Board_package.xml\" crc32=\"0x1\"/></package>");
    put("packages/Chip_package.xml", "<package name=\"Chip\" version=\"1.0\" installation_directory=\""
                                         + packages.filePath("board").toUtf8() + "\"/>");
    // Version 2.0 of Chip is on offer while 1.0 is installed, which gives the "NOT LATEST VERSION"
    // note. Board is not among the available packages and gets no such note.
    PackageSystemPackageInfo chip;
    chip.name = "Chip";
    offerVersions(chip, {"2.0"});
    PackageSystem::instance().changePackagesDirectory(packages.path(), false);
    PackageSystem::instance().setAvailablePackages({chip});
    const QString text = report(*window);
    // The package system is one object shared by the whole process. It is put back before the
    // first assertion, because a failing ASSERT leaves the test at once and later tests would find
    // these packages.
    PackageSystem::instance().changePackagesDirectory(QString(), false);
    PackageSystem::instance().setAvailablePackages({});

    uint32_t changedCrc = 0;
    ASSERT_TRUE(QTx::fileCrc32(packages.filePath(QStringLiteral("board/changed.h")), changedCrc));
    EXPECT_TRUE(text.contains(QStringLiteral("\nInstalled Packages: 2\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nInstalled Packages\n") + QString(18, QLatin1Char('-'))
                              + QStringLiteral("\nBoard version 1.0: MODIFIED\n  changed.h: MODIFIED (read 0x")
                              + QString::number(changedCrc, 16).toUpper().rightJustified(8, QLatin1Char('0'))
                              + QStringLiteral(" expected 0xFC891918)\n  gone.h: MISSING\n"
                                               "Chip version 1.0 (NOT LATEST VERSION): OK\n\n")))
        << text.toStdString();
}

// Clicks the button of the next message box, then closes the one that follows it when one does.
void answer(const char *button, bool followed = true)
{
    // The watcher has to be armed before the command that opens the box, since that command does
    // not return until the box is closed. The ampersand of a button's mnemonic is removed before
    // the texts are compared, so "&Yes" matches "Yes".
    closeWhenShown([button](QWidget *box) {
        for (QAbstractButton *b : box->findChildren<QAbstractButton *>())
            if (b->text().remove('&') == QLatin1String(button)) {
                b->click();
                return;
            }
    });
    // The second watcher is armed 300 ms later, from the event loop that runs by then. Pass false
    // for followed when the answer ends the command without another box.
    if (followed)
        QTimer::singleShot(300, [] { closeWhenShown(); });
}

TEST_F(SupportReportTest, RemovingTheUserDataAndRestoringTheOptionsAskFirst)
{
    QTemporaryDir userRoot;
    const QString keptRoot = rootUserDirectory();
    // The command under test deletes the whole user directory. Without this redirection it would
    // delete that of whoever runs the tests.
    setRootUserDirectory(userRoot.path());
    QDir().mkpath(corvelUserDirectory() + QStringLiteral("/dumps"));
    answer("No", false);
    window->removeAllUserDataClicked();
    EXPECT_TRUE(QFileInfo::exists(corvelUserDirectory() + QStringLiteral("/dumps")));
    // The command ends the program: it leaves the running event loop, as start-up's would be.
    answer("Yes");
    // The command is started from within the loop it ends. Called directly it would ask to quit
    // before exec() had begun, and the loop would then run with nothing to end it.
    QTimer::singleShot(0, window.get(), &CorvelWindow::removeAllUserDataClicked);
    QApplication::exec();
    EXPECT_FALSE(QFileInfo::exists(corvelUserDirectory()));
    // A user directory kept elsewhere behind a link loses its data all the same; a link inside
    // it goes without touching what it points at.
    const QString elsewhere = userRoot.filePath(QStringLiteral("elsewhere"));
    const QString kept = userRoot.filePath(QStringLiteral("kept"));
    QDir().mkpath(elsewhere + QStringLiteral("/dumps"));
    QDir().mkpath(kept);
    QFile::link(kept, elsewhere + QStringLiteral("/downloads"));
    // A link can be made at this path because the first removal deleted the directory there;
    // QFile::link() does not replace an existing name.
    ASSERT_TRUE(QFile::link(elsewhere, corvelUserDirectory()));
    answer("Yes");
    QTimer::singleShot(0, window.get(), &CorvelWindow::removeAllUserDataClicked);
    QApplication::exec();
    // Hidden and System widen the listing to dot files and to links whose target is gone, so an
    // empty result means that nothing was left behind.
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_TRUE(QFileInfo(kept).isDir());
    setRootUserDirectory(keptRoot);

    setSetting("Environment/External Web Browser", "/usr/bin/browser");
    window->mode = 1;
    // The question, then the refusal to close a solution while building.
    answer("Yes");
    // This call is made without an event loop, as it is refused in mode 1 and returns. The
    // accepted one below quits the program and therefore runs inside exec().
    window->restoreDefaultEnvironmentSettingsClicked();
    EXPECT_EQ(settings.builtinValue("Environment/External Web Browser")->value(), "/usr/bin/browser")
        << "the solution cannot close while building";
    window->mode = 0;
    answer("Yes");
    QTimer::singleShot(0, window.get(), &CorvelWindow::restoreDefaultEnvironmentSettingsClicked);
    QApplication::exec();
    // The stores lose the value; the restarted IDE reads the default.
    EXPECT_TRUE(settings.settingsStore(1)->value("Environment/External Web Browser").isEmpty());
    EXPECT_TRUE(window->isRestartRequested());
}

TEST_F(SupportReportTest, AManifestWithoutFilesOrNoneAtAll)
{
    EXPECT_TRUE(report(*window).contains(QStringLiteral("\nSystem Files: NO MANIFEST FILE\n")));
    // The element is not closed, so the file exists but does not parse. The next manifest is well
    // formed and lists no file: its status stays blank and the section on modified files is
    // missing.
    write(QStringLiteral("bin/manifest.xml"), "<manifest name=\"x\" version=\"1\">");
    EXPECT_TRUE(report(*window).contains(QStringLiteral("\nSystem Files: ERROR IN MANIFEST\n")));
    write(QStringLiteral("bin/manifest.xml"), "<manifest name=\"x\" version=\"1\"/>");
    const QString text = report(*window);
    EXPECT_TRUE(text.contains(QStringLiteral("\nSystem Files: \n")));
    EXPECT_FALSE(text.contains(QStringLiteral("Modified System Files")));
}

TEST_F(SupportReportTest, CrashDumpsAreListedWithTheirDateSizeAndPath)
{
    QTemporaryDir userRoot;
    const QString keptRoot = rootUserDirectory();
    setRootUserDirectory(userRoot.path());
    QDir().mkpath(crashDumpDirectory());
    const QString dump = crashDumpDirectory() + QStringLiteral("/halvane.dmp");
    QFile out(dump);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("12345");
    out.close();
    // The time is read back from the file, not taken from the clock, so the expected line agrees
    // with the report even when a second passes in between.
    const QDateTime when = QFileInfo(dump).lastModified();
    const QString text = report(*window);
    setRootUserDirectory(keptRoot);
    EXPECT_TRUE(text.contains(QStringLiteral("\nDump Files: 1\n")));
    // The 5 is the size of "12345" in bytes. The three arguments go in with one arg() call, so a
    // percent sign in the path is not taken for a placeholder.
    EXPECT_TRUE(text.contains(QStringLiteral("\nDump Files\n----------\n%1 %2  5  %3\n\n")
                                  .arg(when.date().toString(Qt::ISODate), when.time().toString(Qt::TextDate), dump)))
        << text.toStdString();
}

TEST_F(SupportReportTest, CancellingTheProgressAbandonsTheReport)
{
    write(QStringLiteral("bin/manifest.xml"), "<manifest><file file_name=\"a\" crc32=\"0x1\"/></manifest>");
    showWindow();
    // The timer fires once an event loop runs events, which is while the report shows its
    // progress. If no dialog were found nothing would be cancelled, an editor would open, and the
    // count below would differ.
    QTimer::singleShot(0, [this] {
        if (auto *progress = window->findChild<CorvelProgressDialog *>())
            progress->cancelClicked();
    });
    const int editors = window->codeEdits().size();
    window->helpSupportReportClicked();
    EXPECT_EQ(window->codeEdits().size(), editors);
}

TEST_F(SupportReportTest, TheSolutionsLinesAndBuildCommandLines)
{
    QTemporaryDir work;
    copyExampleTo(work.path());
    // The fixture's own window goes first, as the ARM window is built on the same macros object.
    window.reset();
    ARMHalvaneWindow arm(&macros, QString(), true);
    arm.displayUpdatesEnabled = true;
    // The active project is the one the Project Explorer marks.
    auto *explorer = new ProjectWindow(&arm);
    arm.openSolution(work.path() + QStringLiteral("/hello.duz"), true);
    ASSERT_NE(arm.projectSystem(), nullptr);
    // The report names the project that the explorer has marked, so this must hold before the text
    // is asked for.
    ASSERT_NE(explorer->activeProjectElement(), nullptr);
    const QString text = report(arm);
    EXPECT_TRUE(text.contains(QStringLiteral("\nCurrent Solution: ") + work.path() + QStringLiteral("/hello.duz\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nActive Project: ") + arm.activeProjectName() + QLatin1Char('\n')));
    EXPECT_TRUE(text.contains(QStringLiteral("\nActive Build Configuration: ") + arm.buildConfiguration() + QLatin1Char('\n')));
    const int build = text.indexOf(QStringLiteral("\nBuild Command Lines\n") + QString(19, QLatin1Char('-')) + QLatin1Char('\n'));
    // The position found here limits the search below to the build section; a compiler path in an
    // earlier section could not satisfy it.
    ASSERT_GE(build, 0) << text.toStdString();
    // The rebuild's compiler commands, written down rather than run.
    EXPECT_TRUE(text.mid(build).contains(install.filePath(QStringLiteral("gcc/arm-none-eabi/bin/cc1 "))))
        << text.mid(build).toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
    EXPECT_FALSE(text.contains(QStringLiteral("Target Processor"))) << "the example names no target group";

    // A project whose "Target" group chooses a processor names it.
    const QString groups = writeTestFile(work, "groups.xml", R"(<property_groups><group name="Target" default="LPC1768">
<groupEntry name="LPC1768"/><groupEntry name="STM32F407"/></group></property_groups>)");
    StandardProjectSystem *system = arm.projectSystem();
    ProjectElement *project = system->findProject(arm.activeProjectName());
    // The project itself chooses no processor. The name LPC1768 in the report comes from the
    // group's default attribute, once the property names the file with the groups.
    system->setElementPropertyValue(project, system->findPropertyClass(QStringLiteral("property_groups_file_path")),
                                    QStringLiteral("Common"), groups);
    EXPECT_TRUE(report(arm).contains(QStringLiteral("\nActive Project: ") + arm.activeProjectName() +
                                     QStringLiteral("\nTarget Processor: LPC1768\n")));
}

} // namespace
