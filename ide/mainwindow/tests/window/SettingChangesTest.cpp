// What the window does when an environment setting changes: the status bar and its fields, the
// ribbon, the macros, the restart question, the clang-format style file and the formatting styles.
#include "MainWindowFixture.h"
#include "MessageBoxAnswer.h"

#include <mainwindow/MainWindowGlobals.h>

#include <base/core/InstallDirectories.h>
#include <base/core/SystemMacros.h>
#include <editor/lsp/LanguageServer.h>
#include <editor/lsp/tests/FakeLanguageServer.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/Actions.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/dialogs/PageDialog.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/packages/PackageSystem.h>
#include <gui/q3/Q3Action.h>
#include <gui/ribbon/FluentRibbon.h>
#include <ide/buildlog/BuildLogWidget.h>
#include <ide/buildlog/DiagnosticTextLogWidget.h>
#include <ide/output/OutputWindow.h>
#include <settings/BackupFiles.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>

#include <WindowScreenshot.h>

namespace {

Q3Action *action(const char *name)
{
    return qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(name)));
}

QString fileText(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

class SettingChangesTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        showWindow();
        window->restoreWindowState();
    }
    void TearDown() override
    {
        QTx::setInstallDirectories(QCoreApplication::applicationFilePath(), 1);
        MainWindowTest::TearDown();
    }
    void change(const char *key, const QString &value) { setSetting(key, value); }
};

} // namespace

TEST_F(SettingChangesTest, EveryChangedKeyIsRecordedOnceInOrder)
{
    window->clearChangedSettings();
    change("Environment/Internet/RSS Update", "No");
    change("Text Editor/Backup File Depth", "3");
    change("Environment/Internet/RSS Update", "Yes");
    EXPECT_EQ(window->changedSettings,
              (QStringList{"Environment/Internet/RSS Update", "Text Editor/Backup File Depth"}));
    EXPECT_EQ(backupFileDepth(), 3);
    change("Text Editor/Backup File Depth", "0");
}

TEST_F(SettingChangesTest, TheStatusBarAndItsFieldsFollowTheirSettings)
{
    change("Environment/General/Status Bar/Show Time", "No");
    EXPECT_FALSE(window->timeLabel->isVisible());
    EXPECT_FALSE(action("ToggleTimeStatus")->isOn());
    EXPECT_TRUE(window->corvelStatusBar->isVisible()) << "the field's key is not the status bar's";
    change("Environment/General/Status Bar/Show Caret Pos", "No");
    EXPECT_FALSE(window->caretPositionLabel->isVisible());
    EXPECT_FALSE(action("ToggleCaretPositionStatus")->isOn());
    EXPECT_TRUE(window->buildStatusLabel->isVisible());
    saveWindowScreenshot(window.get());
    change("Environment/General/Status Bar/Show Time", "Yes");
    change("Environment/General/Status Bar/Show Caret Pos", "Yes");
    EXPECT_TRUE(window->timeLabel->isVisible());
    EXPECT_TRUE(action("ToggleCaretPositionStatus")->isOn());

    change("Environment/General/Status Bar/Show Size Grip", "No");
    EXPECT_FALSE(window->corvelStatusBar->isSizeGripEnabled());
    window->showMaximized();
    QApplication::processEvents();
    if (window->isMaximized()) {
        change("Environment/General/Status Bar/Show Size Grip", "Yes");
        EXPECT_TRUE(action("ToggleStatusBarSizeGrip")->isOn());
        EXPECT_FALSE(window->corvelStatusBar->isSizeGripEnabled()) << "a maximised window keeps its grip";
    }
    window->showNormal();
    change("Environment/General/Status Bar/Show Size Grip", "Yes");

    change("Environment/Status Bar", "No");
    EXPECT_FALSE(window->corvelStatusBar->isVisible());
    EXPECT_FALSE(action("ToggleStatusBar")->isOn());
    change("Environment/Status Bar", "Yes");
    EXPECT_TRUE(window->corvelStatusBar->isVisible());
}

// Records the order in which watched widgets are shown.
struct ShowOrder : QObject {
    QList<QObject *> shown;
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            shown.append(object);
        return false;
    }
};

TEST_F(SettingChangesTest, TheStatusBarFieldsAreShownInTheBarsOrder)
{
    const char *keys[] = {"Environment/General/Status Bar/Show Target", "Environment/General/Status Bar/Show Insert Mode",
                          "Environment/General/Status Bar/Show Caret Pos", "Environment/General/Status Bar/Show Build Status",
                          "Environment/General/Status Bar/Show Read Only", "Environment/General/Status Bar/Show Time"};
    const QList<QObject *> bar{window->targetDeviceLabel, window->insertOverwriteLabel, window->caretPositionLabel,
                               window->buildStatusLabel,  window->readOnlyLabel,        window->timeLabel};
    for (const char *key : keys)
        change(key, "No");
    ShowOrder order;
    for (QObject *field : bar)
        field->installEventFilter(&order);
    {
        // All six switched on at once, then the one change the window hears of.
        const QSignalBlocker quiet(&settings);
        for (const char *key : keys)
            setSetting(key, "Yes");
    }
    window->settingChanged(QLatin1String(keys[5]), QString(), QString());
    EXPECT_EQ(order.shown, bar);
}

// The settings' own tests fill a disk; here the window shows what they report: in the status bar,
// and on the way out, when the status bar goes with the window, in a box.
TEST_F(SettingChangesTest, SettingsThatCannotBeSavedAreShownInTheStatusBarOrOnTheWayOutInABox)
{
    emit EnvironmentSettings::current()->settingsNotSaved("/full/settings.xml");
    EXPECT_EQ(window->corvelStatusBar->message(), "Cannot save the settings to /full/settings.xml");
    QString shown;
    answer("OK", &shown);
    window->quitRequested = true;
    emit EnvironmentSettings::current()->settingsNotSaved("/full/settings.xml");
    window->quitRequested = false;
    EXPECT_EQ(shown, "Cannot save the settings to /full/settings.xml|");
}

TEST_F(SettingChangesTest, TheRibbonButtonFollowsTheRibbon)
{
    change("Environment/General/Ribbon/Show", "Yes");
    EXPECT_TRUE(ribbon->isVisible());
    EXPECT_EQ(window->toggleRibbonButton->toolTip(), "Minimize the ribbon");
    change("Environment/General/Ribbon/Show", "No");
    EXPECT_FALSE(ribbon->isVisible());
    EXPECT_EQ(window->toggleRibbonButton->toolTip(), "Expand the ribbon");
}

TEST_F(SettingChangesTest, EachLogUnderlinesLinksWhileItsSettingIsOn)
{
    auto view = [this](const char *page) {
        return qobject_cast<BuildLogWidget *>(window->outputWindow->findPage(QLatin1String(page)))->textView();
    };
    change("Environment/Build Log/Highlight Links", "Yes");
    change("Environment/Target Log/Highlight Links", "No");
    EXPECT_TRUE(view("&Build")->highlightLinks());
    EXPECT_FALSE(view("&Target")->highlightLinks());
    change("Environment/Build Log/Highlight Links", "No");
    change("Environment/Target Log/Highlight Links", "Yes");
    EXPECT_FALSE(view("&Build")->highlightLinks());
    EXPECT_TRUE(view("&Target")->highlightLinks());
}

TEST_F(SettingChangesTest, TheProxyAndThePackageCheckFetchThePackageListAgain)
{
    struct Case {
        const char *key;
        const char *value;
        int refreshes;
    } cases[] = {
        {"Environment/Internet/RSS Update", "No", 0},
        // Off from here on: the list is read again from disk, never downloaded.
        {"Environment/Internet/Check Packages", "No", 1},
        {"Environment/Internet/HTTP Proxy Port", "8080", 1},
        {"Environment/Internet/HTTP Proxy Server", "proxy.example", 1},
    };
    PackageSystemPackageInfo chip;
    chip.name = "Chip";
    for (const Case &c : cases) {
        // A list that holds a package announces every refresh.
        PackageSystem::instance().setAvailablePackages({chip});
        QSignalSpy refreshed(&PackageSystem::instance(), &PackageSystem::packageListChanged);
        change(c.key, QString::fromLatin1(c.value));
        EXPECT_EQ(refreshed.count(), c.refreshes) << c.key;
    }
    PackageSystem::instance().setAvailablePackages({});
}

TEST_F(SettingChangesTest, MacrosAndEnvironmentVariablesTakeEffect)
{
    change("Environment/Macros/Global Macros", "BOARD=stm32;SPEED=fast");
    EXPECT_EQ(macros.value("BOARD"), "stm32");
    EXPECT_EQ(macros.value("SPEED"), "fast");
    change("Environment/Environment Variables", "QUENMARK_TEST_VARIABLE=on=yes");
    EXPECT_EQ(qgetenv("QUENMARK_TEST_VARIABLE"), "on=yes") << "split at the first equals sign";
    change("Environment/System Macros From Environment Variables", "QUENMARK_TEST_VARIABLE;QUENMARK_UNSET_VARIABLE");
    EXPECT_EQ(macros.systemMacro("QUENMARK_TEST_VARIABLE"), "on=yes");
    EXPECT_EQ(macros.systemMacro("QUENMARK_UNSET_VARIABLE"), "");
    change("Environment/Environment Variables", "");
    change("Environment/Macros/Global Macros", "");
}

TEST_F(SettingChangesTest, FontsStyleSheetsAndANewThemeAskForARestart)
{
    struct Case {
        const char *key;
        const char *value;
        bool restart;
    };
    const Case cases[] = {
        {"Environment/Internet/RSS Update", "No", false},
        {"Environment/Qt Style Sheet", "QWidget { color: red; }", true},
        {"Environment/Corvel Theme", "Dark", true},
    };
    for (const Case &c : cases) {
        window->restartRequired = false;
        change(c.key, c.value);
        EXPECT_EQ(window->restartRequired, c.restart) << c.key;
    }
    change("Environment/Qt Style Sheet", "");
    change("Environment/Corvel Theme", "Light");

    // The options command clears what came before, runs the dialog and asks about a restart.
    window->restartRequired = true;
    QString question;
    closeWhenShown([&](QWidget *shown) {
        if (auto *dialog = qobject_cast<PageDialog *>(shown)) {
            change("Environment/Qt Style Sheet", "QLabel { color: blue; }");
            closeWhenShown([&](QWidget *box) {
                for (QLabel *label : box->findChildren<QLabel *>())
                    question += label->text() + QLatin1Char('|');
            });
            dialog->reject();
        }
    });
    window->toolOptionsClicked();
    EXPECT_EQ(window->changedSettings.value(0), "Environment/Qt Style Sheet") << "only what changed while it was open";
    EXPECT_FALSE(window->changedSettings.contains("Environment/Corvel Theme"));
    EXPECT_TRUE(window->restartRequired);
    EXPECT_TRUE(question.contains("Restart Required")) << question.toStdString();
    EXPECT_TRUE(question.contains("needs to be restarted in order for the setting changes to take effect."));
    EXPECT_FALSE(window->isRestartRequested()) << "the question was closed, which answers No";
    change("Environment/Qt Style Sheet", "");
}

TEST_F(SettingChangesTest, TheClangFormatStyleFileAndTheFormattingStyles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("style.yaml");
    change("Text Editor/Formatting Options", "AlignTrailingComments:;  Kind: Always");
    ASSERT_TRUE(CorvelWindow::writeClangFormatStyle(path));
    EXPECT_EQ(fileText(path), "# This file is automatically generated - do not edit. To use your own\n"
                              "# .clang-format file, set the 'Text Editor > Use .clang-format File'\n"
                              "# environment option to 'Yes'.\n"
                              "AlignTrailingComments:\n"
                              "  Kind: Always\n");
    EXPECT_FALSE(CorvelWindow::writeClangFormatStyle(dir.filePath("missing/style.yaml")));
    EXPECT_TRUE(CorvelWindow::clangFormatStylePath().endsWith("/corvel-clang-format.yaml"));

    QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/halvane"), 1);
    EXPECT_EQ(CorvelWindow::formattingStyleOptions("LLVM"), "BasedOnStyle: LLVM");
    EXPECT_EQ(CorvelWindow::formattingStyleOptions("llvm"), "") << "names are compared exactly";
    EXPECT_EQ(CorvelWindow::formattingStyleOptions("No Such Style"), "");

    // Choosing a style sets its options, which rewrite the generated file.
    change("Text Editor/Formatting Style", "Linux Kernel");
    const QStringList options = settings.builtinValue("Text Editor/Formatting Options")->stringListValue();
    EXPECT_TRUE(options.contains("IndentWidth: 8")) << options.join('|').toStdString();
    EXPECT_TRUE(fileText(CorvelWindow::clangFormatStylePath()).contains("UseTab: Always\n"));
}

TEST_F(SettingChangesTest, TextEditorsAreFoundByTitleAndKind)
{
    QTemporaryDir dir;
    QFile text(dir.filePath("disassembly"));
    text.open(QIODevice::WriteOnly);
    text.write("nop\n");
    text.close();
    CodeEdit *edit = window->openTextFile(Path(text.fileName()));
    ASSERT_NE(edit, nullptr);
    edit->setWindowTitle("disassembly");
    EXPECT_EQ(window->findCodeEditByTitle("disassembly", 0), edit);
    EXPECT_EQ(window->findCodeEditByTitle("disassembly", 2), nullptr) << "the kind must match too";
    EXPECT_EQ(window->findCodeEditByTitle("Disassembly", 0), nullptr);
}

TEST_F(SettingChangesTest, TheLanguageServerArgumentsNameTheStyle)
{
    change("Environment/Language Server/Additional clangd Options", "--log=error;-j=2");
    change("Text Editor/Use .clang-format File", "No");
    EXPECT_EQ(CorvelWindow::languageServerArguments(1),
              (QStringList{"--style=file:" + CorvelWindow::clangFormatStylePath(), "--log=error", "-j=2"}));
    change("Text Editor/Use .clang-format File", "Yes");
    EXPECT_EQ(CorvelWindow::languageServerArguments(1), (QStringList{"--style=file", "--log=error", "-j=2"}));
    EXPECT_TRUE(CorvelWindow::languageServerArguments(2).isEmpty());
    change("Text Editor/Use .clang-format File", "No");
    change("Environment/Language Server/Additional clangd Options", "");
}

TEST_F(SettingChangesTest, NewClangdOptionsRestartTheRunningServerWithThem)
{
    // The stand-in ends on its own a moment later, as clangd does on the exit notification; it then
    // starts again with whatever arguments the server holds by then.
    FakeLanguageServer fake;
    auto *server = new LanguageServer::Server(
        QStringLiteral("/bin/sh"), {"-c", QStringLiteral("exec timeout 1 cat >> '%1'").arg(fake.inputPath())});
    window->setLanguageServerEnabled(true);
    window->languageServers.insert(1, server);
    ASSERT_TRUE(server->initialize());
    const QString again = fake.dir.filePath("again");
    change("Environment/Language Server/Additional clangd Options",
           QStringLiteral("-c;echo started > '%1' && exec cat >> '%2'").arg(again, fake.inputPath()));
    EXPECT_TRUE(waitUntil([&] {
        for (const QByteArray &body : fake.writtenBodies())
            if (body.contains("\"method\":\"exit\""))
                return true;
        return false;
    })) << "the running server is told to exit";
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(again); })) << "it comes back with the new options";
    window->deleteLanguageServers();
    change("Environment/Language Server/Additional clangd Options", "");
}
