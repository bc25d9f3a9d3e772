#include "HalvaneWindow.h"

#include <base/loadfile/LoadFileFactory.h>

HalvaneWindow::HalvaneWindow(SystemMacros *macros, const QString &projectTemplateFiles)
    : CorvelWindow(macros, projectTemplateFiles)
{
}

HalvaneWindow::~HalvaneWindow() = default;

QString HalvaneWindow::debugSessionConfiguration()
{
    return sessionProject ? sessionConfiguration : buildConfiguration();
}

bool HalvaneWindow::closeSolution(const QString &actionText)
{
    return CorvelWindow::canCloseSolution(actionText);
}

void HalvaneWindow::registerTargetScriptObjects(ESContext *context)
{
    registerScriptObjects(context);
}

void HalvaneWindow::setLoadFileFactory(std::unique_ptr<LoadFileFactory> factory)
{
    loadFiles = std::move(factory);
}

void HalvaneWindow::setDebugSession(ProjectElement *project, const QString &configuration)
{
    sessionProject = project;
    sessionConfiguration = configuration;
}
