#pragma once
// A builder that records a step's first command as the "arguments" member of a compilation-database
// entry instead of running it; everything else a step does is dropped.
#include "Builder.h"
#include "Idler.h"

class QTextStream;

class ExportBuilder2 : public Builder, public Idler
{
public:
    explicit ExportBuilder2(QTextStream &stream) : stream(stream) {}

    void beginStep(ProjectElement *, const QString &, const QString &, int) override {}
    void endStep(ProjectElement *, const QString &) override {}
    void error(const QString &) override {}
    void removeFile(const QString &, bool) override {}
    void runCommand(const QString &workingDirectory, const QStringList &arguments,
                    const QString &outputFile) override;

private:
    QTextStream &stream;
    bool written = false;
};
