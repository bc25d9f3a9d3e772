#include "HostCorvelWindow.h"

#include <build/diagnostics/StandardDiagnosticParser.h>
#include <project/StandardProjectSystem.h>

HostCorvelWindow::HostCorvelWindow(SystemMacros *macros, const QString &projectTemplateFiles)
    : CorvelWindow(macros, projectTemplateFiles)
{
}

DiagnosticParser *HostCorvelWindow::createDiagnosticParser()
{
    return new StandardDiagnosticParser;
}

void HostCorvelWindow::deleteDiagnosticParser(DiagnosticParser *parser)
{
    delete parser;
}

void HostCorvelWindow::deleteProjectSystem()
{
    delete currentProjectSystem;
    currentProjectSystem = nullptr;
}
