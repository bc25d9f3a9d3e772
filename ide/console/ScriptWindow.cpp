/*
 * Keeps console pages in a stack, with a toolbar selector whose entry positions match the page
 * numbers. Page makers are collected in a list shared by all script windows; the constructor adds
 * the JavaScript console as page 0 and then runs the makers registered so far. Choosing an entry
 * raises the page of the same number and moves the focus to it.
 */
#include "ScriptWindow.h"

#include "JavaScriptConsole.h"

#include <gui/frames/WidgetStrip.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/q3/Q3WidgetStack.h>

#include <QBoxLayout>

#include <vector>

QPointer<ScriptWindow> scriptWindow;

namespace {

struct RegisteredPage {
    QString title;
    ScriptWindow::PageMaker make;
};

std::vector<RegisteredPage> &registeredPages()
{
    // Constructed at the first call, so a page can be registered even from a static initializer in
    // another source file.
    static std::vector<RegisteredPage> pages;
    return pages;
}

} // namespace

void ScriptWindow::registerPage(const QString &title, const PageMaker &make)
{
    registeredPages().push_back({title, make});
}

ScriptWindow::ScriptWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                           const char *name, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, dockWindowName, parent, name, flags), pages(new Q3WidgetStack(this))
{
    WidgetStrip *strip = dockToolbar();
    selector = new CorvelComboBox(strip, "script-console-combo::gradient");
    selector->setFocusPolicy(Qt::NoFocus);
    selector->setMinimumWidth(120);
    // QComboBox emits activated only for the user's choice, so the setCurrentIndex in raiseWidget
    // does not call that slot again.
    connect(selector, QOverload<int>::of(&QComboBox::activated), this, &ScriptWindow::raiseWidget);
    strip->addWidget(selector);
    contentLayout()->addWidget(pages, 100);
    javaScript = new JavaScriptConsole(this);
    javaScriptConsole = javaScript;
    addPage(QStringLiteral("JavaScript"), javaScript);
    for (const RegisteredPage &page : registeredPages())
        addPage(page.title, page.make(pages));
    pages->raiseWidget(0);
    pages->setFocusProxy(pages->widget(0));
    setFocusProxy(pages);
}

void ScriptWindow::addPage(const QString &title, QWidget *widget)
{
    addWidget(widget);
    selector->addItem(title);
    // One page needs no choosing.
    selector->setVisible(selector->count() > 1);
}

void ScriptWindow::addWidget(QWidget *widget)
{
    // Numbers run from 0 in the order of adding. A page added here directly takes a number but
    // gets no selector entry.
    pages->addWidget(widget, pageCount++);
}

void ScriptWindow::raiseWidget(int page)
{
    pages->raiseWidget(page);
    selector->setCurrentIndex(page);
    if (QWidget *visible = pages->visibleWidget()) {
        // The proxy follows the page, so focus given to the dock window later reaches the console
        // that is showing.
        pages->setFocusProxy(visible);
        visible->setFocus(Qt::OtherFocusReason);
    }
}
