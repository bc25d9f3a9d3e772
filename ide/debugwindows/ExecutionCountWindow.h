#pragma once
// "Execution Profile": how often the target sampled or executed each instruction address, grouped
// by the function that holds it, the most frequent function first, with its share of all samples.
#include "DisplayWindow.h"

#include <settings/SessionObject.h>

class ProjectElement;
class Q3ListViewItem;
class QMenu;
class QTimer;
class SymbolicDebuggerInterface;

class ExecutionCountWindow : public DisplayWindow, public SessionObject
{
    Q_OBJECT

public:
    explicit ExecutionCountWindow(QWidget *parent);
    ~ExecutionCountWindow() override;

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockBottom"); }
    void showMessage(const QString &text) override;
    void showProgress(const QString &text, float progress);
    // "&Auto Refresh" (checked while on) and "Clear", before the base's "&Refresh".
    void contextMenuHook(CorvelPopupMenu *menu) override;
    bool autoRefreshEnabled() const { return autoRefreshing; }
    QTimer *updateTimer() const { return timer; }
    // The profile belongs to the debug session: the session file keeps nothing of it.
    void saveSession(QDomDocument &, QDomElement &, const QString &) override {}
    void restoreSession(QDomDocument &, const QDomElement &, const QString &) override {}

    // The largest function count of the last refresh, at least 1; the bars are scaled to it.
    int largestCount = 1;

    // The session's start and end run and stop the auto refresh and show no state text; they stay
    // the base's slots.
    void start(ProjectElement *project, const QString &configuration) override;
    void reset() override;

public slots:
    void update() { updateDisplay(); }
    void timerUpdate();
    void switched(ProjectElement *project, const QString &configuration) override;
    void gotoSource(Q3ListViewItem *item);
    void autoRefresh();
    void clear();

protected:
    void updateDisplay() override;

private:
    // The debugger of the main window's current session; null without one.
    SymbolicDebuggerInterface *sessionDebugger() const;

    QTimer *timer;
    bool autoRefreshing = false;
    double totalSamples = 0;
};
