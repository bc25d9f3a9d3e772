#pragma once
// Where tembrel shows the problems the project system reports (a dependency error of the plan,
// for example): one line each, on standard output, or on standard error with "-nostderr".
#include "FileObservations.h"
#include "ProjectSystemHelpers.h"

#include <cstdio>

class TembrelWarning : public ProjectSystemHelpers
{
public:
    explicit TembrelWarning(bool noStandardError) : stream(noStandardError ? stderr : stdout) {}

    void reportMessages(ProjectElement *, const QString &, const QString &title, const QStringList &details) override
    {
        FileObservations::spoil();
        fprintf(stream, "%s %s\n", title.toLocal8Bit().constData(),
                details.join(QLatin1Char('\n')).toLocal8Bit().constData());
        fflush(stream);
    }
    void fileSaved(const Path &) override {}
    void configurationsChanged(ProjectElement *) override {}
    void projectChanged(ProjectElement *) override {}
    void propertyChanged(ProjectElement *, const QString &, const PropertyClass *) override {}
    void propertyReverted(ProjectElement *, const QString &, const PropertyClass *) override {}

private:
    FILE *stream;
};
