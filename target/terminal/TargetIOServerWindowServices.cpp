/*
 * Passes the I/O server's requests on to the callbacks the main window supplied and to the debug
 * terminal. startSession sets a flag that the next input request uses up, so input raises the
 * window at most once between session starts, while output flushes are forwarded each time.
 * Opening the log and checking the processor both read project properties and report their outcome
 * as a bool.
 */
#include "TargetIOServerWindowServices.h"

#include "DebugTerminalModel.h"
#include "Settings.h"
#include "project/StandardProjectSystem.h"
#include "settings/PropertyValueGroupClass.h"
#include "target/core/TargetInterface.h"

TargetIOServerWindowServices::TargetIOServerWindowServices(DebugTerminalModel &terminal, Window window)
    : terminal(terminal), window(std::move(window))
{
}

QString TargetIOServerWindowServices::defaultDockSite(const QString &perspective)
{
    return perspective == QLatin1String("Debug") ? QStringLiteral("*DockBottom") : QStringLiteral("DockBottom");
}

void TargetIOServerWindowServices::startSession()
{
    showForInput = true;
}

void TargetIOServerWindowServices::showTerminalForInput()
{
    // The flag starts out false, so an input request before the first startSession raises nothing.
    if (showForInput) {
        window.showTerminal();
        showForInput = false;
    }
}

void TargetIOServerWindowServices::showTerminalForOutput()
{
    window.outputFlushed();
}

void TargetIOServerWindowServices::printExpression(const QString &expression)
{
    QString value;
    // The returned bool is not needed: when parsing fails, value holds the parser's message and is
    // printed in the same place.
    window.evaluate(expression, value);
    terminal.writeText(expression + QLatin1Char('=') + value + QLatin1Char('\n'));
}

bool TargetIOServerWindowServices::openDebugTerminalLog(StandardProjectSystem *system, ProjectElement *project,
                                                        const QString &configuration, bool truncate)
{
    PropertyClass *row = system->findPropertyClass(QStringLiteral("debug_terminal_log_file"));
    // Without such a property the path stays empty, which closes the log instead of opening one.
    const QString path = row ? system->getExpandedPropertyValue(project, row, configuration) : QString();
    if (terminal.openLogFile(path, truncate))
        return true;
    window.displayError(QStringLiteral("Cannot open debug terminal log file '") + path + QLatin1Char('\''));
    return false;
}

bool TargetIOServerWindowServices::checkTargetProcessor(const Settings &settings, StandardProjectSystem *system,
                                                        ProjectElement *project, const QString &configuration,
                                                        TargetInterface *target)
{
    // A missing setting counts as Yes, and a value other than exactly Yes turns the check off.
    if (settings.value(QStringLiteral("Target/Enable Processor Check"), QStringLiteral("Yes")) != QLatin1String("Yes"))
        return true;
    PropertyValueGroupClass *group = nullptr;
    for (PropertyValueGroupClass *candidate : system->propertyGroupProperties(project, configuration))
        if (candidate->name() == QLatin1String("Target"))
            group = candidate;
    if (!group)
        return true;
    const QString processor = system->getPropertyGroupValue(project, configuration, group);
    // Without a target there is nothing to compare with, so the download passes without a
    // question.
    if (!target || target->matchPartName(processor))
        return true;
    return window.askProcessorMismatch(
        QStringLiteral("The target processor defined in the project (%1) \ndoes not match the processor attached to "
                       "the target interface.\n\nDo you want to continue and download anyway?")
            .arg(processor));
}
