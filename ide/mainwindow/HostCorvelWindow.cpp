/*
 * Runs and debugs projects on the host machine, with the program's input and output in a docked
 * terminal. The constructor creates the polling timer and the terminal and wires their signals;
 * the other methods assume both exist. Typed text goes from the terminal to the host debugger, and
 * program output comes back through terminalOutput. Project settings are read through one lookup
 * that gives an empty string when something is missing, and both the run command and the
 * debugger's properties rely on it.
 */
#include "HostCorvelWindow.h"

#include <debug/DebugTerminalWidget.h>
#include <hostdebug/GDBHostDebugger.h>
#include <hostdebug/HostTerminalWindow.h>

#include <base/core/FileNameClasses.h>
#include <base/core/HException.h>
#include <build/diagnostics/StandardDiagnosticParser.h>
#include <gui/actions/CorvelAction.h>
#include <gui/groups/WindowGroup.h>
#include <gui/helpers/FileTypeFilters.h>
#include <gui/icons/IconCatalogue.h>
#include <project/StandardProjectSystem.h>
#include <settings/FileType.h>
#include <settings/PropertyClass.h>

#include <QProcess>
#include <QTimer>

HostCorvelWindow::HostCorvelWindow(SystemMacros *macros, const QString &projectTemplateFiles)
    : CorvelWindow(macros, projectTemplateFiles)
{
    // Owned by the window through Qt's parent link. It is only created here, not started.
    debugTimer = new QTimer(this);
    debugTimer->setObjectName(QStringLiteral("halvane-debug-timer"));
    connect(debugTimer, &QTimer::timeout, this, &HostCorvelWindow::pollDebugger);
    const QIcon *icon = iconPixmap(QStringLiteral("DebugTerminal"));
    // The catalogue may have no such icon, and an empty pixmap then stands in. The dock has to
    // exist before the first call of terminal(), which dereferences it.
    terminalDock = new HostTerminalWindow(QStringLiteral("&Debug Terminal"), icon ? icon->pixmap(16, 16) : QPixmap(),
                                          "DebugTerminalWindow", this, "$ide_debug_terminal_window");
    if (CorvelAction *focus = terminalDock->focusAction())
        focus->setAccel(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
    if (bottomGroup)
        bottomGroup->addWidget(terminalDock, WindowGroup::Hidden);
    // The program's pseudo terminal echoes what is typed.
    terminal()->setEcho(false);
    connect(terminal(), &DebugTerminalWidget::inputAvailable, this, &HostCorvelWindow::terminalInputAvailable);
    connect(this, &CorvelWindow::solutionLoaded, this, &HostCorvelWindow::updateDebugActions);
}

HostCorvelWindow::~HostCorvelWindow() = default;

// Takes ownership of type: it is either handed to the file types or deleted here, so the caller
// must not use it afterwards. The dialog filters are added in both cases.
void HostCorvelWindow::registerFileType(const QString &suffix, FileType *type)
{
    // Copied first, because type may be deleted before the name is used for the filters.
    const QString name = type->name();
    // A suffix that already names a kind of source keeps it: the standard C++ headers have none.
    const Path probe(suffix.isEmpty() ? QStringLiteral("file") : QStringLiteral("file.") + suffix);
    if (fileTypes().findFileType(probe, false))
        delete type;
    else
        fileTypes().add(suffix, type);
    // For the name "Header" and the suffix "h" this adds "Headers|h", and the next line "*.h"
    // under "Headers".
    FileTypeFilters::instance().addFilter(name + QStringLiteral("s|") + suffix);
    addFileFilter(QStringLiteral("*.") + suffix, name + QLatin1Char('s'), false);
}

DebugTerminalWidget *HostCorvelWindow::terminal() const
{
    return terminalDock->terminalWidget();
}

DiagnosticParser *HostCorvelWindow::createDiagnosticParser()
{
    return new StandardDiagnosticParser;
}

void HostCorvelWindow::deleteDiagnosticParser(DiagnosticParser *parser)
{
    // Pairs with the plain new in createDiagnosticParser; a parser made in another way must not be
    // passed in.
    delete parser;
}

void HostCorvelWindow::deleteProjectSystem()
{
    delete currentProjectSystem;
    // Reset so that later null tests, as in projectProperty, see that no system is left. Deleting
    // a null one is harmless.
    currentProjectSystem = nullptr;
}

// Reads from the project and configuration being debugged, which need not be the active ones.
QString HostCorvelWindow::debugProperty(const char *name, bool expand)
{
    return projectProperty(debugProject, debugConfiguration, name, expand);
}

// Gives an empty string without a project system, for an unknown property name or for a null
// project. Callers can't tell these from a property that is empty.
QString HostCorvelWindow::projectProperty(ProjectElement *project, const QString &configuration, const char *name,
                                          bool expand)
{
    PropertyClass *propertyClass = currentProjectSystem ? currentProjectSystem->findPropertyClass(QLatin1String(name)) : nullptr;
    if (!propertyClass || !project)
        return QString();
    return expand ? currentProjectSystem->getExpandedPropertyValue(project, propertyClass, configuration)
                  : currentProjectSystem->getPropertyValue(project, propertyClass, configuration);
}

QStringList HostCorvelWindow::programArguments(ProjectElement *project, const QString &configuration)
{
    // The property holds a whole command line: its first word names the program.
    QStringList arguments = splitCommandLine(projectProperty(project, configuration, "debug_command_arguments", true));
    // removeFirst needs a non-empty list, and an unset property may leave none. A value of "prog
    // -v 3" becomes "-v" and "3".
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments;
}

// Starts the program detached, so it runs on by itself and its output doesn't reach the terminal.
// The program comes from executablePath, not from the first word of the arguments property.
void HostCorvelWindow::executeProject(ProjectElement *project, const QString &configuration)
{
    const Path program = executablePath(project, configuration);
    const QString directory = projectProperty(project, configuration, "debug_working_directory", true);
    // An empty path throws without trying to start anything, and so does a failed start.
    if (program.isEmpty() ||
        !QProcess::startDetached(program.toString(), programArguments(project, configuration), directory))
        throw HException((QStringLiteral("cannot start ") + program.toString()).toStdString());
}

void HostCorvelWindow::terminalOutput(const QString &text)
{
    // The terminal is brought up for the first output only. If the user hides it after that,
    // further text is still written but doesn't force it open again.
    if (firstOutput) {
        if (!terminalDock->isVisible())
            showWindow(terminalDock);
        firstOutput = false;
    }
    terminal()->writeText(text);
}

void HostCorvelWindow::terminalInputAvailable()
{
    // Every key goes on as it is typed: the program's pseudo terminal does the line editing and the
    // echo, and a program that reads single keys gets them at once.
    const QString text = terminal()->takeAllInput();
    if (hostDebugger && !text.isEmpty())
        hostDebugger->terminalInput(text);
}
