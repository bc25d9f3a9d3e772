#pragma once
// "Open With System Web Browser": offered for any clicked location, never for a project element,
// and shows it in the system's browser.
#include <gui/shell/InternalTool.h>

class DefaultBrowserTool : public InternalTool
{
    Q_OBJECT

public:
    using InternalTool::InternalTool;

    bool isApplicable() override;
    void runOnFile() override;
    void runOnElement(ProjectElement *) override {}
};
