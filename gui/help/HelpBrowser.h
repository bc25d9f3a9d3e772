#pragma once
// The help browser dock window: a title header over the one help page view of the process.
#include <gui/shell/CorvelDockWindow.h>

class HelpView;
class QLabel;

class HelpBrowser : public CorvelDockWindow
{
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget *parent);
    ~HelpBrowser() override;

    QString defaultDockSite(const QString &) override { return QStringLiteral("EditLeft"); }
    // The view of the help browser that exists; null before one is made.
    static HelpView *view();
    QLabel *header() const { return headerLabel; }

private:
    void updateHeader();

    HelpView *pageView;
    QLabel *headerLabel;
};
