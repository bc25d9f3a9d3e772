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
    HelpView *view() const { return pageView; }

private:
    HelpView *pageView;
};
