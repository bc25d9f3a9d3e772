/*
 * Supplies the defaults that concrete parsers inherit: no line is ignored, and the directory is
 * merely stored.
 */
#include "DiagnosticParser.h"
#include "DiagnosticLocation.h"

DiagnosticParser::~DiagnosticParser() = default;

bool DiagnosticParser::ignoreLine(const QString &)
{
    return false;
}

void DiagnosticParser::setDirectory(const QString &directory)
{
    workingDirectory = directory;
}

// Sets name and generator id together so that they always agree.
void DiagnosticParser::setToolName(const QString &toolBaseName)
{
    tool = toolBaseName;
    generatorId = Diagnostics::GeneratorID(classifyTool(toolBaseName));
}
