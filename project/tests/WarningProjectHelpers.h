#pragma once
// Project-system notifications that a test does not look at, but for the warnings, kept as
// "title: text|text".
#include "QuietProjectHelpers.h"

#include <QStringList>

class WarningProjectHelpers : public QuietProjectHelpers
{
public:
    void reportMessages(ProjectElement *, const QString &, const QString &title, const QStringList &details) override
    {
        warnings.append(title + QStringLiteral(": ") + details.join(QLatin1Char('|')));
    }

    QStringList warnings;
};
