#pragma once
// The immediate dock window: one console whose lines the debugger evaluates in the selected call
// frame during a debug session, and the plain expression parser evaluates as a calculator otherwise.
#include <gui/shell/CorvelDockWindow.h>

class DebugImmediateConsole;

class DebugImmediateWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    DebugImmediateWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                         const char *name, Qt::WindowFlags flags = {});

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockBottom"); }
    void appendText(const QString &text);
    DebugImmediateConsole *console() const { return immediate; }

public slots:
    // Prints the line's value, or the parser's message, then the next prompt.
    void inputReady(const QString &text);

private:
    QString debuggerText(const QString &text) const;
    QString calculatorText(const QString &text) const;

    DebugImmediateConsole *immediate;
};

extern QPointer<DebugImmediateWindow> debugImmediateWindow;
