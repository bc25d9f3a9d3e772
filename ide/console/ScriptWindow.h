#pragma once
// The script console dock window: a stack of console pages, one shown at a time; it is made with
// the JavaScript console as its first page, then the pages registered by the layers above the IDE,
// with a selector once there is more than one.
#include <gui/shell/CorvelDockWindow.h>

#include <functional>

class CorvelComboBox;
class JavaScriptConsole;
class Q3WidgetStack;

class ScriptWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    ScriptWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                 const char *name, Qt::WindowFlags flags = {});

    // Makes a page's widget inside the page stack.
    using PageMaker = std::function<QWidget *(QWidget *pages)>;
    // Every script window made afterwards gets the page, in the order of registration.
    static void registerPage(const QString &title, const PageMaker &make);

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockBottom"); }
    // Under the next page number and its title in the selector.
    void addPage(const QString &title, QWidget *widget);
    void addWidget(QWidget *widget);
    Q3WidgetStack *pageStack() const { return pages; }
    JavaScriptConsole *console() const { return javaScript; }
    CorvelComboBox *pageSelector() const { return selector; }

public slots:
    // Shows the page and gives it the keyboard focus.
    void raiseWidget(int page);

private:
    Q3WidgetStack *pages;
    CorvelComboBox *selector;
    int pageCount = 0;
    JavaScriptConsole *javaScript;
};

extern QPointer<ScriptWindow> scriptWindow;
