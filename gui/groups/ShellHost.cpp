/*
 * Holds the one host through which the shell reaches the main window, and gives the default
 * behaviour that an installed host may override. Callers go through current(), which falls back to
 * a plain static host, so they need no null check.
 */
#include "ShellHost.h"

#include "HUD.h"
#include "WindowGroup.h"

#include <gui/web/TextBrowserBodyView.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QUuid>

static ShellHost *&installedHost()
{
    static ShellHost *host = nullptr;
    return host;
}

ShellHost::~ShellHost()
{
    // Destroying a host that is not the installed one leaves the installed one in place.
    if (installedHost() == this)
        installedHost() = nullptr;
}

ShellHost *ShellHost::current()
{
    static ShellHost fallback;
    return installedHost() ? installedHost() : &fallback;
}

void ShellHost::install(ShellHost *host)
{
    installedHost() = host;
}

QStringList ShellHost::perspectiveNames()
{
    QStringList names{QStringLiteral("Welcome"), QStringLiteral("Standard"), QStringLiteral("Debug"),
                      QStringLiteral("Properties")};
    if (EnvironmentSettings *settings = EnvironmentSettings::current())
        if (EnvironmentPropertyValue *value = settings->builtinValue(QStringLiteral("Environment/Perspectives")))
            names += value->stringListValue();
    return names;
}

bool ShellHost::closeEditor(QWidget *editor)
{
    return editor->close();
}

void ShellHost::activateWidget(QWidget *widget)
{
    if (!widget)
        return;
    // The walk starts at the widget itself and stops at the nearest enclosing group, which brings
    // the widget to the front; a widget outside any group just gets the focus.
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *group = qobject_cast<WindowGroup *>(w)) {
            group->showWidget(widget);
            break;
        }
    QWidget *target = widget;
    while (target->focusProxy())
        target = target->focusProxy();
    target->setFocus(Qt::OtherFocusReason);
}

HtmlBodyView *ShellHost::createHtmlBodyView(QWidget *parent)
{
    return new TextBrowserBodyView(parent);
}

HUD *ShellHost::createHUD()
{
    auto *panel = new HUD(mainWindow(), QUuid::createUuid());
    panel->hide();
    return panel;
}
