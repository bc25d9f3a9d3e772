/*
 * Shows the debugged project's watch page for the length of a debug session. The main window's
 * signals drive it: starting and switching both resolve the project's property to a file and load
 * that file, while stopping blanks the view. The toolbar works on whatever the view holds at the
 * time: it reloads the page, opens its file in an editor, or shows the inspector, which is created
 * on first use.
 */
#include "CorvelWebViewWatchWindow.h"

#include "CorvelWebView.h"
#include "WebInspectorSplit.h"

#include <base/core/Path.h>
#include <gui/actions/CorvelAction.h>
#include <gui/frames/WidgetStrip.h>
#include <mainwindow/CorvelWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <gui/icons/IconCatalogue.h>

#include <QBoxLayout>
#include <QDir>
#include <QWebInspector>

namespace {
QIcon refreshIcon()
{
    // The catalogue may have no such icon; the action then gets an empty one.
    const QIcon *icon = iconPixmap(QStringLiteral("AutoRefresh"));
    return icon ? *icon : QIcon();
}
} // namespace

CorvelWebViewWatchWindow::CorvelWebViewWatchWindow(const QString &caption, const QIcon &icon, const char *name,
                                                   QWidget *parent, const char *helpIdentifier, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, name, parent, helpIdentifier, flags), view(new CorvelWebView(this))
{
    WidgetStrip *strip = dockToolbar();
    auto *reload = new CorvelAction(QStringLiteral("Reload Page"), refreshIcon(),
                                    QStringLiteral("Reload Page"), QKeySequence(), this, "HtmlWatchReload");
    connect(reload, &Q3Action::activated, view, &QWebView::reload);
    auto *edit = new CorvelAction(QStringLiteral("Edit Page"), QIcon(),
                                  QStringLiteral("Edit Page"), QKeySequence(), this, "HtmlWatchEdit");
    connect(edit, &Q3Action::activated, this, &CorvelWebViewWatchWindow::editScript);
    auto *tools = new CorvelAction(QStringLiteral("Show Web Developer Tools"),
                                   QIcon(),
                                   QStringLiteral("Show Web Developer Tools"), QKeySequence(), this,
                                   "HtmlWatchDeveloperTools", true);
    // Connected through toggled, so the slot is told the wanted state and need not keep its own.
    connect(tools, &Q3Action::toggled, this, &CorvelWebViewWatchWindow::showWebInspector);
    for (CorvelAction *action : {reload, edit, tools})
        action->setToolTip(action->text());
    reload->addTo(strip);
    // The stretch sets the reload button apart from the two that follow it.
    strip->addStretch();
    edit->addTo(strip);
    tools->addTo(strip);
    contentLayout()->addWidget(view, 100);
    // With no main window there are no session signals, and the window stays on the blank page set
    // below.
    if (corvelWindow) {
        connect(corvelWindow, &CorvelWindow::startingDebugger, this, &CorvelWebViewWatchWindow::startingDebugger);
        connect(corvelWindow, &CorvelWindow::switchingDebugger, this, &CorvelWebViewWatchWindow::switchingDebugger);
        connect(corvelWindow, &CorvelWindow::stoppingDebugger, this, &CorvelWebViewWatchWindow::stoppingDebugger);
    }
    // The window starts in the same blank state that the end of a session leaves. This needs the
    // view, which the initializer list has already made.
    stoppingDebugger();
}

void CorvelWebViewWatchWindow::startingDebugger(ProjectElement *project, const QString &configuration)
{
    // A new session needs nothing beyond what a switch does: the page is resolved and loaded
    // afresh.
    switchingDebugger(project, configuration);
}

// Finds the page by a chain in which each link may be missing: main window, project system,
// property, project. A gap anywhere leaves the file name empty, and an empty name or a file that
// does not exist ends in the blank page, so the page of the previous project never stays on show.
void CorvelWebViewWatchWindow::switchingDebugger(ProjectElement *project, const QString &configuration)
{
    StandardProjectSystem *system = corvelWindow ? corvelWindow->projectSystem() : nullptr;
    PropertyClass *property = system ? system->findPropertyClass(QStringLiteral("debug_html_watch")) : nullptr;
    // The value is expanded for the given configuration, so two configurations of one project can
    // name different pages.
    const QString file =
        property && project ? system->getExpandedPropertyValue(project, property, configuration) : QString();
    // The name goes after the scheme as the property gives it: an absolute one makes four slashes.
    if (!file.isEmpty() && Path(file).exists())
        view->load(QUrl(QStringLiteral("file:///") + file));
    else
        stoppingDebugger();
}

void CorvelWebViewWatchWindow::stoppingDebugger()
{
    // The watch page's scripts stop with the session.
    view->setHtml(QString(), QUrl());
}

void CorvelWebViewWatchWindow::editScript()
{
    // A page loaded as "file:////dir/page" names its file "//dir/page".
    const QString local = view->url().toLocalFile();
    // cleanPath folds the doubled slash, so "//dir/page" becomes "/dir/page". The blank page has
    // no local file; its empty path stays empty and is turned away below.
    const QString file = local.isEmpty() ? local : QDir::cleanPath(local);
    // Checked again here, because the file may have been removed since the page was loaded.
    if (!file.isEmpty() && Path(file).exists() && corvelWindow)
        corvelWindow->openTextFile(Path(file), 0, QString(), QPixmap(), nullptr);
}

void CorvelWebViewWatchWindow::showWebInspector(bool show)
{
    // Hiding does nothing before an inspector exists. Once made it is kept, so a later toggle
    // brings back the same one.
    if (webInspector)
        webInspector->setVisible(show);
    else if (show)
        webInspector = openWebInspector(contentLayout(), view, this);
}
