#pragma once
// The help browser dock window, the IDE's internal web browser: the one help page view of the
// process under the tool strip "BrowserStrip" of the GUI definition.
#include <gui/shell/CorvelDockWindow.h>

class HelpView;

class HelpBrowser : public CorvelDockWindow
{
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget *parent, const char *helpAnchor = nullptr, Qt::WindowFlags flags = {});
    ~HelpBrowser() override;

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockEditLeft"); }
    // The view of the help browser that exists; null before one is made.
    static HelpView *view();

private:
    HelpView *pageView;
};
