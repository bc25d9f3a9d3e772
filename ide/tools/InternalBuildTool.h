#pragma once
// A built-in tool that runs a build step per file into a page of its own in the Output window.
#include <gui/shell/Tool.h>

class InternalBuildTool : public Tool
{
    Q_OBJECT

public:
    InternalBuildTool(const QPixmap &pixmap, QObject *parent, const char *name, const char *title,
                      const char *message);
    ~InternalBuildTool() override;

    // An element with at least one file the tool takes.
    bool isApplicable() override;
    void runOnFile() override {}
    void prepareOutput() override;

    BuildLog *outputLog() const { return log; }

    // The name of the tool's page in the Output window.
    const QString title;
};
