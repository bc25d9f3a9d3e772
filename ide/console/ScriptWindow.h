#pragma once
// The script console dock window: a stack of console pages, one shown at a time; it is made with
// the JavaScript console as its first page.
#include <gui/shell/CorvelDockWindow.h>

class JavaScriptConsole;
class Q3WidgetStack;

class ScriptWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    ScriptWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                 const char *name, Qt::WindowFlags flags = {});

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockBottom"); }
    // Under the next page number; the title is not shown.
    void addPage(const QString &title, QWidget *widget);
    void addWidget(QWidget *widget);
    Q3WidgetStack *pageStack() const { return pages; }
    JavaScriptConsole *console() const { return javaScript; }

public slots:
    // Shows the page and gives it the keyboard focus.
    void raiseWidget(int page);

private:
    Q3WidgetStack *pages;
    int pageCount = 0;
    JavaScriptConsole *javaScript;
};

extern QPointer<ScriptWindow> scriptWindow;
