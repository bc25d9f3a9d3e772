/*
 * Filters the projects by the text shown rather than by the raw name, and carries the raw name
 * along in each result.
 */
#include "ProjectIterator.h"

#include <gui/groups/ShellHost.h>
#include <gui/icons/IconCatalogue.h>

QString ProjectIterator::displayText(const QString &name)
{
    const int open = name.indexOf(QLatin1Char('('));
    if (open < 0)
        return name;
    // Only the first bracket counts: "a(b)(c)" has open 1 and second 4, so within is "b)", then
    // "b", and the text becomes "a in b".
    const int second = name.indexOf(QLatin1Char('('), open + 1);
    QString within = name.mid(open + 1, second < 0 ? -1 : second - open - 1);
    within.remove(QLatin1Char(')')).replace(QLatin1Char(','), QStringLiteral(" > "));
    return name.left(open) + QStringLiteral(" in ") + within;
}

QList<MatchResult> ProjectIterator::match(const QString &filter) const
{
    const QString wanted = filter.toLower();
    ShellHost *host = ShellHost::current();
    const QString active = host->activeProjectName();
    const QPixmap icon = catalogueIcon("Project").pixmap(16, 16);
    const QStringList names = host->projectNames();
    QList<MatchResult> results;
    for (int i = 0; i < names.size(); ++i) {
        MatchResult result;
        result.text = displayText(names[i]);
        // An empty filter is contained in every text and keeps all projects; "in sam" finds
        // "blinky in samples > board".
        if (!result.text.toLower().contains(wanted))
            continue;
        highlightFilter(result, wanted);
        // The shown text has lost the brackets, so the raw name is kept for whoever needs to
        // identify the project.
        result.path = names[i];
        result.icon = icon;
        result.line = i;
        if (names[i] == active)
            result.annotation = QStringLiteral("Active");
        results.append(result);
    }
    return results;
}
