#pragma once
// The main window as the tools of the Tools menu see it: its macros, its Output window pages,
// its editors and the browser. It also keeps the network log, where the downloads trace their
// requests while connection debugging is on.
#include <gui/shell/ToolHost.h>

class CorvelWindow;

class CorvelWindowToolHost : public ToolHost
{
public:
    explicit CorvelWindowToolHost(CorvelWindow *window);
    ~CorvelWindowToolHost() override;

    const SystemMacros *systemMacros() override;
    bool showCommandLines() override;
    QString solutionDirectory() override;
    BuildLog *buildLog() override;
    void registerLog(const QString &name, BuildLog *log) override;
    void showLog(const QString &name) override;
    void showOutputFile(const QString &path) override;
    void searchWeb(const QString &query) override;

    // One line of the downloads' trace: nothing unless "Environment/Internet/Enable Debugging" is
    // on at that moment; the first line makes the "&Network Log" page of the Output window.
    void addNetworkLogLine(const QString &text);

private:
    CorvelWindow *window;
    BuildLog *networkLog = nullptr;
};
