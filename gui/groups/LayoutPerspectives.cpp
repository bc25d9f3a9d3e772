/*
 * Supplies, for a pair of perspective and dock window, the settings that say which group hosts the
 * window and how it shows. Both lookups take one path: form a key, ask a static cache that empties
 * itself once the settings store has been replaced, and failing that build the value from the
 * window's own default and remember it. windowGroupUsedInPerspective reads the host settings back
 * to decide whether a group has a place in a perspective.
 */
#include "LayoutPerspectives.h"

#include "ShellHost.h"
#include "WindowGroup.h"

#include <gui/shell/CorvelDockWindow.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentValueStore.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>

#include <QMap>

namespace {

const QString internal = QStringLiteral("(Internal)");

// The settings and their classes live until exit, as every layout setting does.
EnvironmentPropertyValue *makeValue(PropertyClass *propertyClass)
{
    return new EnvironmentPropertyValue(propertyClass, 1);
}

// Perspective "Debug" and a window titled "Output" give "Debug/Output"; windows with equal titles
// share a key, just as they share a settings path.
QString cacheKey(const QString &perspective, CorvelDockWindow *window)
{
    return perspective + QLatin1Char('/') + window->windowTitle();
}

// A cache of settings of the current store: a new store (a test's, or settings made afresh)
// starts it again, since the old values speak to the store they were made with.
struct SettingCache {
    CurrentStoreWatch watch;
    QMap<QString, EnvironmentPropertyValue *> values;
    EnvironmentPropertyValue *find(const QString &key)
    {
        // Checked on each lookup, before the map is read, so an insert that follows a failed find
        // lands in a map that already belongs to the current store.
        if (watch.changed())
            values.clear();
        return values.value(key);
    }
};

} // namespace

bool CurrentStoreWatch::changed()
{
    EnvironmentValueStore *now = EnvironmentValueStore::current();
    // An equal address is not enough for a store that is a QObject: its QPointer must still be
    // set, as it goes null when the object dies. Any other store is judged by address alone, and
    // no store twice running counts as unchanged.
    const bool same = watched && now == store && (!now || !dynamic_cast<QObject *>(now) || alive);
    store = now;
    alive = dynamic_cast<QObject *>(now);
    watched = true;
    return !same;
}

EnvironmentPropertyValue *dockWindowStateValue(const QString &perspective, CorvelDockWindow *window)
{
    static SettingCache cache;
    const QString key = cacheKey(perspective, window);
    if (EnvironmentPropertyValue *cached = cache.find(key))
        return cached;
    // The order matters, since the default is picked by index: a default site of "*Left" gives 1
    // and so "Show", an unmarked one 0 and so "Hide".
    const QStringList states{QStringLiteral("Hide"), QStringLiteral("Show"), QStringLiteral("Active")};
    auto *value = makeValue(new PropertyClass(
        QStringLiteral("Environment/%1/Perspectives/%2/State").arg(window->windowTitle(), perspective),
        PropertyType::Enumeration, states, internal, internal, internal, internal,
        states.value(defaultDockWindowState(window, perspective)), 0, 0));
    cache.values.insert(key, value);
    return value;
}

EnvironmentPropertyValue *dockSiteHostValue(const QString &perspective, CorvelDockWindow *window)
{
    static SettingCache cache;
    const QString key = cacheKey(perspective, window);
    if (EnvironmentPropertyValue *cached = cache.find(key))
        return cached;
    auto *value = makeValue(new PropertyClass(
        QStringLiteral("Environment/%1/Perspectives/%2/Dock Site Host").arg(window->windowTitle(), perspective),
        PropertyType::String, internal, internal, internal, internal, defaultDockSiteName(window, perspective),
        0));
    cache.values.insert(key, value);
    return value;
}

QString defaultDockSiteName(CorvelDockWindow *window, const QString &perspective)
{
    QString site = window->defaultDockSite(perspective);
    if (site.startsWith(QLatin1Char('*')) || site.startsWith(QLatin1Char('^')))
        site.remove(0, 1);
    return site;
}

int defaultDockWindowState(CorvelDockWindow *window, const QString &perspective)
{
    if (window->defaultDockSite(perspective).startsWith(QLatin1Char('*')))
        return 1;
    return window->defaultDockSite(perspective).startsWith(QLatin1Char('^')) ? 2 : 0;
}

bool windowGroupUsedInPerspective(WindowGroup *group, const QString &perspective)
{
    // Before any dock window exists the answer is no, even for a group that holds an editor.
    if (CorvelDockWindow::allDockWindows().isEmpty())
        return false;
    for (QWidget *member : group->members())
        if (ShellHost::current()->isEditor(member))
            return true;
    // The lookup creates a missing setting, so a window not yet placed in this perspective counts
    // by its default site.
    const QString name = group->objectName();
    for (CorvelDockWindow *window : CorvelDockWindow::allDockWindows())
        if (dockSiteHostValue(perspective, window)->value() == name)
            return true;
    return false;
}
