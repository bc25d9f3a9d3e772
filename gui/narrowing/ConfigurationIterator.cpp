#include "ConfigurationIterator.h"

#include <algorithm>

void ConfigurationIterator::setNames(QStringList configurationNames)
{
    // QString's operator< compares code units, so upper case sorts before lower case.
    std::sort(configurationNames.begin(), configurationNames.end());
    names = configurationNames;
}

QStringList ConfigurationIterator::matches(const QString &filter) const
{
    const QStringList words = filter.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList found;
    for (const QString &name : names) {
        const QString lower = name.toLower();
        const bool all = std::all_of(words.begin(), words.end(), [&](const QString &word) { return lower.contains(word); });
        if (all)
            found.append(name);
    }
    return found;
}
