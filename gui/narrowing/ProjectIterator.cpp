#include "ProjectIterator.h"

#include <gui/groups/ShellHost.h>

QString ProjectIterator::displayText(const QString &name)
{
    const int open = name.indexOf(QLatin1Char('('));
    if (open < 0)
        return name;
    const int second = name.indexOf(QLatin1Char('('), open + 1);
    QString within = name.mid(open + 1, second < 0 ? -1 : second - open - 1);
    within.remove(QLatin1Char(')')).replace(QLatin1Char(','), QStringLiteral(" > "));
    return name.left(open) + QStringLiteral(" in ") + within;
}

QStringList ProjectIterator::matches(const QString &filter) const
{
    const QString wanted = filter.toLower();
    shown.clear();
    QStringList texts;
    for (const QString &name : ShellHost::current()->projectNames()) {
        const QString text = displayText(name);
        if (!text.toLower().contains(wanted))
            continue;
        shown.append(name);
        texts.append(text);
    }
    return texts;
}
