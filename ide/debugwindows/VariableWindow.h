#pragma once
// The dock window of one variable view: it follows the main window's debug state, shows the
// state texts over the empty view and copies or exports the rows as text.
#include "DisplayWindow.h"

#include <gui/lists/ListViewPrinter.h>

class CorvelAction;
class ProjectElement;
class VariableView;
class WidgetStrip;

class VariableWindow : public DisplayWindow, public ListViewPrinter
{
    Q_OBJECT

public:
    VariableWindow(const QString &title, const QIcon &icon, const char *name, QWidget *parent, const char *objectName,
                   Qt::WindowFlags flags, VariableView *view);

    VariableView *view() const { return variables; }
    void setView(VariableView *view) { variables = view; }
    void setToolActions(CorvelAction *exportAs, CorvelAction *copy) { exportAction = exportAs, copyAction = copy; }
    QString defaultDockSite(const QString &perspective) override;
    void showMessage(const QString &text) override;
    // The view's tool actions on the window's strip.
    virtual void installToolbar(WidgetStrip *strip);
    // Whether the debugger may be read: a debug session that runs or is stopped, no load in progress.
    static bool debuggerReadable();

public slots:
    void exportAsText();
    void copyToClipboard();

private:
    VariableView *variables = nullptr;
    CorvelAction *exportAction = nullptr, *copyAction = nullptr;
};
