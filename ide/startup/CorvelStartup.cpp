/*
 * Brings the IDE up from process entry to the end of its event loop, and decides whether this
 * process opens a window or passes its files to an instance already running. Work that needs no
 * application object comes first: install and user folders, configuration, crash handler. A
 * Startup object on the stack then builds and owns the Qt application, parser, GUI builder and
 * semaphore. If its run() returns false the process ends with the status it set; otherwise fonts,
 * splash and main window follow.
 */
#include "CorvelStartup.h"

#include "HalvaneArgParse.h"
#include "LoggingPrescan.h"
#include "MainWindowStartup.h"
#include "StartupEnvironment.h"
#include "StartupMessages.h"
#include "StartupState.h"
#include "ThemeSetup.h"

#include <mainwindow/CorvelApplication.h>

#include <base/core/CrashDumps.h>
#include <base/core/FileSystemOperations.h>
#include <base/core/HException.h>
#include <base/core/InstallDirectories.h>
#include <base/core/Logging.h>
#include <base/core/SystemMacros.h>
#include <base/core/UserDirectories.h>
#include <base/qtx/ErrorRecord.h>
#include <base/qtx/ExternalPrograms.h>
#include <editor/icons/CodeEditPixmaps.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/actions/GuiSettings.h>
#include <gui/application/InstallationLauncher.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <ide/sourcecontrol/SourceCodeControlSystem.h>
#include <settings/ColorSchemes.h>
#include <settings/CorvelXml.h>
#include <settings/EnvironmentPropertyValue.h>
#include <simulator/stepper/SoftwareInstructionStepper.h>
#include <target/core/CorvelCancelException.h>

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

const char productName[] = "Halvane";

// Critical and fatal Qt messages become error lines until the application object installs its own
// handler; Qt's debug lines and warnings are dropped.
void startupMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if ((type == QtCriticalMsg || type == QtFatalMsg) && (logMask & 1))
        logMessage("error", 1, "%s", message.toUtf8().constData());
}

void trace(const char *text)
{
    showStartupMessage(QString::fromLatin1(text));
}

EnvironmentPropertyValue *setting(const char *key)
{
    return environmentSetting(QString::fromLatin1(key));
}

void failureBox(const QString &heading, const QString &text)
{
    CorvelMessageBox::ask(CorvelMessageBox::Critical, QString(), heading, text, QMessageBox::Ok);
}

// An installation file that must load: on failure an error line, the configuration box, and false.
bool loadDefinition(const QString &path, const char *logFormat, const QString &boxText,
                    const std::function<bool(const QString &)> &load)
{
    if (load(path))
        return true;
    // The existence flag in the log line tells a missing file (0) from one that is present but was
    // rejected (1). The box appears even when error logging is masked off.
    if (logMask & 1)
        logMessage("error", 1, logFormat, path.toUtf8().constData(), int(QFileInfo::exists(path)));
    failureBox(QLatin1String(productName) + QStringLiteral(" configuration error"), boxText);
    return false;
}

// The start-up from the application object to the splash; false when it must end with `status`.
class Startup
{
public:
    Startup(int argc, char *argv[])
    {
        // Qt's application classes take argc by reference and need it for as long as they live.
        // state is declared ahead of application, so it is destroyed after it.
        state.argc = argc;
        state.argv = argv;
    }
    bool run(int &status);
    StartupState state;
    // The process's one GUI builder, for the whole run.
    std::unique_ptr<GUIBuilder> builder;
    // Destroyed in the reverse order: the package-system semaphore, the parser, its error stream, then
    // the application object.
    std::unique_ptr<CorvelApplication> application;
    // The stream writes into this string and the logger is given the stream, so these three must
    // stay declared in this order.
    QString errorText;
    QTextStream errorStream{&errorText};
    std::unique_ptr<ErrorRecord> errorLogger;
    std::unique_ptr<HalvaneArgParse> parser;
    std::unique_ptr<QSystemSemaphore> packageSemaphore;

private:
    // Sends each file to the running instance; false when one of them did not reach it.
    bool handOver();
};

// From the fonts to the end of the event loop: an error no inner handler took ends the IDE with a box.
int runGuarded(StartupState &state)
{
    // Catching here, not further out, lets the failure box appear while the caller's Startup still
    // holds the application object. A cancel ends with status 1 and no box.
    try {
        applyStartupFonts();
        showSplashWhenEnabled();
        return runMainWindow(state);
    } catch (const HException &e) {
        failureBox(QStringLiteral("Unrecoverable failure"), QString::fromStdString(e.message));
    } catch (const CorvelCancelException &) {
        return 1;
    } catch (...) {
        failureBox(QStringLiteral("Unrecoverable failure"),
                   QStringLiteral("Internal error detected. ") + QLatin1String(productName) + QStringLiteral(" must close."));
    }
    return 0;
}

bool Startup::run(int &status)
{
    trace("Creating corvel application");
    application = std::make_unique<CorvelApplication>(state.argc, state.argv);

    trace("Parsing arguments (pass 0)");
    errorLogger = std::make_unique<ErrorRecord>("halvane", errorStream);
    parser = std::make_unique<HalvaneArgParse>(*errorLogger);
    state.parser = parser.get();
    QStringList words = QApplication::arguments();
    words.removeFirst();
    // Remembered before pass 0 so that the comparison below can tell whether an option moved the
    // folder.
    const QString userDirectory = corvelUserDirectory();
    parser->parse(words, 0);
    if (errorLogger->errorCount >= 1) {
        // QTextStream buffers its output, so errorText may be incomplete until this flush.
        errorStream.flush();
        QMessageBox::critical(nullptr, QStringLiteral("Command Line Error"), errorText, QMessageBox::Ok);
        status = 1;
        return false;
    }
    // "-rootuserdir" moved the user folder after its macro was defined and the folder made.
    if (corvelUserDirectory() != userDirectory) {
        state.macros->addCorvelMacros(QTx::installDirectory());
        QTx::makeDirectory(corvelUserDirectory());
    }
    showStartupMessage(QStringLiteral("Corvel Root Directory: ") + QTx::installDirectory());

    for (Qt::UIEffect effect : {Qt::UI_General, Qt::UI_AnimateMenu, Qt::UI_FadeMenu, Qt::UI_AnimateCombo,
                                Qt::UI_AnimateTooltip, Qt::UI_FadeTooltip})
        QApplication::setEffectEnabled(effect, false);

    status = 0;
    trace("Creating GUI builder");
    builder = std::make_unique<GUIBuilder>(state.macros);
    if (!loadInterfaceDefinitions(*builder))
        return false;

    trace("Parsing arguments (pass 1)");
    // The same parser takes the same words again once the interface definitions are loaded;
    // missingFiles() and filesToOpen() are first asked after this pass.
    parser->parse(words, 1);
    // A named file that is not there would otherwise vanish without a word.
    for (const QString &missing : parser->missingFiles())
        reportStartupError(QStringLiteral("cannot open ") + missing + QStringLiteral(": no such file or directory"));
    trace("Creating environment");
    createStartupEnvironment(*parser, *state.macros);
    state.templatesPath = projectTemplatesPath(*parser);

    // checkSolutions() runs only when the launcher is active and files were named; a nonzero
    // answer ends this process with status 0.
    InstallationLauncher &launcher = InstallationLauncher::instance();
    if (launcher.isActive() && !parser->filesToOpen().isEmpty() && launcher.checkSolutions(parser->filesToOpen()) != 0)
        return false;

    trace("Creating source control system");
    SourceCodeControlSystem::instance().setMacroTable(state.macros);
    SourceCodeControlSystem::instance().loadProviders();
    if (application->isRunning()) {
        trace("Corvel already running");
        const EnvironmentPropertyValue *permit = setting("Environment/Permit Multiple Corvel Instances");
        const bool permitted = (permit && permit->boolValue()) || parser->permitMultipleInstances();
        // Without permission the process hands over even when no files were named; nothing is then
        // sent and the status is 0. With permission, a.cpp alone still goes to the running
        // instance, while a solution or an empty command line carries on here as a second
        // instance.
        if (!permitted || (parser->solutionFile().isEmpty() && !parser->filesToOpen().isEmpty())) {
            status = handOver() ? 0 : 1;
            return false;
        }
    }

    setUpAppearance(*parser);
    packageSemaphore = openPackageSemaphore();
    state.packageSemaphore = packageSemaphore.get();
    return true;
}

bool Startup::handOver()
{
    trace("Opening files in existing corvel");
    bool delivered = true;
    for (const QString &path : parser->filesToOpen()) {
        // The running instance has a working directory of its own.
        const QString absolute = QFileInfo(path).absoluteFilePath();
        // One failed delivery does not stop the loop: if the second of three files is refused, the
        // third is still sent, one error is reported and the result is false.
        if (application->sendMessage(absolute, 5000))
            continue;
        delivered = false;
        const QString text = QStringLiteral("cannot hand ") + absolute + QStringLiteral(" over to the running IDE");
        reportStartupError(text);
    }
    return delivered;
}

} // namespace

bool loadInterfaceDefinitions(GUIBuilder &builder)
{
    trace("Loading corvel XML file");
    if (!loadDefinition(QTx::installDirectory() + QStringLiteral("/bin/corvel.xml"), "Cannot load %s (exists = %d)",
                        GUIBuilder::guiFileErrorText(),
                        [&](const QString &path) { return builder.loadGuiFile(path); }))
        return false;
    trace("Loading keyboard XML file");
    // The choice rests on existence alone: a user file that is present but fails to load makes the
    // function return false, without trying the installed one.
    const QString keyboard = QFileInfo::exists(userKeyboardFile()) ? userKeyboardFile() : installedKeyboardFile();
    return loadDefinition(keyboard, "cannot load %s (exists = %d)",
                          QStringLiteral("'keyboard.xml' user interface configuration file can't be found or isn't valid XML."),
                          [&](const QString &path) { return builder.loadKeyboardFile(path); });
}

void setUpAppearance(const HalvaneArgParse &parser)
{
    trace("Loading color schemes");
    ColorSchemes::instance().loadFile(QTx::installDirectory() + QStringLiteral("/bin/color-schemes.xml"));
    // The no-style option skips only the theme; the formatting style is set up either way.
    if (!parser.noStyle())
        setUpCorvelTheme(QTx::installDirectory());
    setUpFormattingStyle(parser);
}

void applyStartupFonts()
{
    QApplication::setFont(fontFromPropertyValue(setting("Environment/Application Main Font"), QFont()));
    // QFont() copies the application's default font, so the one passed here is already the main
    // font set just above.
    setListViewFont(fontFromPropertyValue(setting("Environment/Application Monospace Font"), QFont()));
    // Must follow setListViewFont(), since the pixmap set is sized from that font: a line spacing
    // of 17 calls createDefaultSet(17).
    CodeEditPixmaps::createDefaultSet(QFontMetrics(*listViewFont()).lineSpacing());
}

int corvelMain(int argc, char *argv[])
{
    std::unique_ptr<LoggingPrescan> prescan;
    try {
        // No application object exists yet to show a box, so a failure goes to stderr. The result
        // outlives the try block because its crash handler flag is read further down.
        prescan = std::make_unique<LoggingPrescan>(argc, argv);
    } catch (const HException &e) {
        std::fprintf(stderr, "error: %s\n", e.message.c_str());
        return 1;
    }
    trace("Initializing");
    qInstallMessageHandler(startupMessageHandler);
    SystemMacros *macros = new SystemMacros;
    // Has to precede the installDirectory() calls below, which locate the configuration and feed
    // the macros.
    QTx::setInstallDirectories(QTx::applicationFilePath(), 1);
    SoftwareInstructionStepper::install();
    CorvelXml *configuration = CorvelXml::instance(macros);
    configuration->loadConfigFile(QTx::installDirectory());
    // The configuration must be loaded before this lookup, and the root set before
    // corvelUserDirectory() is used to make the folder.
    setRootUserDirectory(configuration->variable(QStringLiteral("root-user-dir")));
    macros->addCorvelMacros(QTx::installDirectory());
    QTx::makeDirectory(corvelUserDirectory());
    if (!prescan->crashHandlerDisabled) {
        trace("Installing crash handler");
        pruneCrashDumps();
        installCrashHandler(argc, argv, false, true);
    }
    // This and the library paths must be set before Startup::run() constructs the application
    // object, because Qt loads its platform plug-in during that construction.
    QApplication::setDesktopSettingsAware(false);
    // The suite's own plug-in folder first, Qt's after it: Debian's Qt finds its platform plug-ins there.
    QCoreApplication::setLibraryPaths({QTx::binDirectory(), QLibraryInfo::location(QLibraryInfo::PluginsPath)});

    Startup startup(argc, argv);
    startup.state.macros = macros;
    int status = 0;
    if (!startup.run(status))
        return status;
    // startup stays in scope during this call, so the parser and semaphore that its state points
    // to outlive the event loop.
    return runGuarded(startup.state);
}

void restartProgram(int argc, char *argv[])
{
    QStringList words;
    for (int i = 0; i < argc; ++i)
        words.append(QString::fromLocal8Bit(argv[i]));
    QTx::runProcess(words, false, QString(), nullptr, nullptr, nullptr);
}

int halvaneMain(int argc, char *argv[])
{
    const int status = corvelMain(argc, argv);
    // corvelMain() has returned by now, so its Startup object, with the application and the
    // package semaphore, is destroyed before the new process starts. The exit status remains that
    // of the finished run.
    if (mainWindowRestartRequested())
        restartProgram(argc, argv);
    return status;
}
