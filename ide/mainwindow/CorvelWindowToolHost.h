#pragma once
// The main window as the tools of the Tools menu see it: its macros, its Output window pages,
// its editors and the browser.
#include <gui/shell/ToolHost.h>

class CorvelWindow;

class CorvelWindowToolHost : public ToolHost
{
public:
    explicit CorvelWindowToolHost(CorvelWindow *window) : window(window) {}

    const SystemMacros *systemMacros() override;
    bool showCommandLines() override;
    QString solutionDirectory() override;
    BuildLog *buildLog() override;
    void registerLog(const QString &name, BuildLog *log) override;
    void showLog(const QString &name) override;
    void showOutputFile(const QString &path) override;
    void searchWeb(const QString &query) override;

private:
    CorvelWindow *window;
};
