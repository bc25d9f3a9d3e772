#include "ScriptWindow.h"

#include "JavaScriptConsole.h"

#include <gui/q3/Q3WidgetStack.h>

#include <QBoxLayout>
#include <QScrollArea>

QPointer<ScriptWindow> scriptWindow;

ScriptWindow::ScriptWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                           const char *name, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, dockWindowName, parent, name, flags), pages(new Q3WidgetStack(this))
{
    contentLayout()->addWidget(pages, 100);
    javaScript = new JavaScriptConsole(nullptr);
    javaScriptConsole = javaScript;
    addPage(QStringLiteral("JavaScript"), scrolledConsole(javaScript, pages));
    pages->raiseWidget(0);
    pages->setFocusProxy(pages->widget(0));
    setFocusProxy(pages);
}

void ScriptWindow::addPage(const QString &, QWidget *widget)
{
    addWidget(widget);
}

void ScriptWindow::addWidget(QWidget *widget)
{
    pages->addWidget(widget, pageCount++);
}

void ScriptWindow::raiseWidget(int page)
{
    pages->raiseWidget(page);
    if (QWidget *visible = pages->visibleWidget()) {
        pages->setFocusProxy(visible);
        visible->setFocus(Qt::OtherFocusReason);
    }
}
