#include "Tool.h"

void Tool::setBookmark(const Bookmark &b)
{
    clicked = b;
    projectElement = nullptr;
    buildConfiguration.clear();
    updateEnabled();
}

void Tool::setElement(ProjectElement *element, const QString &configuration)
{
    clicked = Bookmark();
    projectElement = element;
    buildConfiguration = configuration;
    updateEnabled();
}

void Tool::reset()
{
    projectElement = nullptr;
    buildConfiguration = QString();
    updateEnabled();
}

void Tool::updateEnabled()
{
    // The enabled setter changes nothing and announces nothing when the state stays.
    setEnabled(isApplicable());
}
