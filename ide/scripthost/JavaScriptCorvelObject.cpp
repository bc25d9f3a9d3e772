#include "JavaScriptCorvelObject.h"

#include <debugwindows/QVariantBuilder.h>
#include <mainwindow/CorvelWindow.h>
#include <project/StandardProjectSystem.h>

#include <base/link/ParserException.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/help/HistoryManagerLists.h>
#include <gui/help/ReleaseUpdateIcon.h>
#include <scripthost/JavaScriptWidgetObject.h>
#include <web/CorvelWebView.h>

JavaScriptCorvelObject::JavaScriptCorvelObject(QObject *parent, QWidget *mainWindow)
    : QObject(parent), window(mainWindow)
{
}

bool JavaScriptCorvelObject::showWarningMessageBox(const QString &heading, const QString &message)
{
    return showMessageBox(CorvelMessageBox::Warning, heading, message);
}

bool JavaScriptCorvelObject::showErrorMessageBox(const QString &heading, const QString &message)
{
    return showMessageBox(CorvelMessageBox::Critical, heading, message);
}

bool JavaScriptCorvelObject::showMessageBox(int kind, const QString &heading, const QString &message)
{
    enum { Ok = 1 };
    CorvelMessageBox box(QString(), heading, message, kind, Ok, 0, 0, nullptr, 0, window);
    return box.exec() == Ok;
}

const ReleaseUpdateIcon *JavaScriptCorvelObject::releaseIcon() const
{
    return window ? window->findChild<ReleaseUpdateIcon *>() : nullptr;
}

QString JavaScriptCorvelObject::getReleaseUpdateVersion() const
{
    const ReleaseUpdateIcon *icon = releaseIcon();
    return icon ? versionToString(icon->latestVersion(), true, false, false) : QString();
}

QString JavaScriptCorvelObject::getReleaseUpdateURL() const
{
    const ReleaseUpdateIcon *icon = releaseIcon();
    return icon ? icon->downloadUrl() : QString();
}

bool JavaScriptCorvelObject::createWidgetObject(const QString &name, const QString &widgetName)
{
    auto *view = qobject_cast<CorvelWebView *>(parent());
    if (!view)
        return false;
    QWidget *target = widgetName == QLatin1String(":window:") ? view
                      : window                                 ? window->findChild<QWidget *>(widgetName)
                                                               : nullptr;
    if (!target)
        return false;
    view->addToJavaScriptWindowObject(name, new JavaScriptWidgetObject(target, this));
    return true;
}

QVariant JavaScriptCorvelObject::evaluateDebuggerExpression(const QString &expression)
{
    SymbolicDebuggerInterface *debugger = corvelWindow ? corvelWindow->debugger() : nullptr;
    if (!debugger || !debugger->frame(0))
        return {};
    QVariantBuilder builder;
    EvaluationScope scope;
    scope.frame = debugger->frame(0);
    try {
        debugger->listExpression(scope, expression, expression, &builder);
    } catch (const ParserException &) {
        return {};
    }
    return builder.result();
}

QVariantList JavaScriptCorvelObject::getRecentSolutions(int count) const
{
    auto *main = qobject_cast<CorvelWindow *>(window);
    return main ? historyVariantList(main->projectHistoryList(), count, false, false) : QVariantList();
}

QVariantList JavaScriptCorvelObject::getRecentFiles(int count) const
{
    auto *main = qobject_cast<CorvelWindow *>(window);
    return main ? historyVariantList(main->fileHistoryList(), count, true, false) : QVariantList();
}

QString JavaScriptCorvelObject::getSolutionAttribute(const QString &name) const
{
    auto *main = qobject_cast<CorvelWindow *>(window);
    StandardProjectSystem *system = main ? main->projectSystem() : nullptr;
    QString value;
    if (!system || !StandardProjectSystem::readAttribute(system->solution, name, value))
        return QString();
    return value;
}

QVariantList JavaScriptCorvelObject::getNewsFeed(int count) const
{
    auto *main = qobject_cast<CorvelWindow *>(window);
    return main ? historyVariantList(main->newsFeeds(), count, false, true) : QVariantList();
}
