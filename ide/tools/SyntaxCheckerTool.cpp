/*
 * Checks one file at a time through its own project system, reporting to the log and builder
 * inherited from InternalBuildTool.
 */
#include "SyntaxCheckerTool.h"

#include <build/builders/ToolCorvelBuilder.h>
#include <build/log/BuildLog.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QCoreApplication>

SyntaxCheckerTool::SyntaxCheckerTool(const QPixmap &pixmap, QObject *parent, const char *name)
    : InternalBuildTool(pixmap, parent, name, "Syntax Checker", "Checking Syntax")
{
}

bool SyntaxCheckerTool::acceptsFile(ProjectElement *file)
{
    return file->projectSystem && file->projectSystem->isCompilable(file, configuration());
}

void SyntaxCheckerTool::runOnElement(ProjectElement *file)
{
    log->step(groupItem);
    // Relies on acceptsFile() having ruled out a null project system.
    file->projectSystem->syntaxCheckCommand(file, configuration(), builder.get());
    ++stepsDone;
    // Lets the window repaint between files while clicks and keys stay queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
