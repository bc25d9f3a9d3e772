#pragma once
// A builder that captures the first command of a compile step as the "arguments" member of a
// compile_commands.json entry, for the entry writer around it; it runs and deletes nothing.
#include "Builder.h"
#include "Idler.h"

class QTextStream;

class ExportBuilder2 : public Builder, public Idler
{
public:
    // The stream belongs to the caller; without one the command is only kept.
    explicit ExportBuilder2(QTextStream *stream);

    void beginStep(ProjectElement *element, const QString &text, const QString &configuration, int flags) override;
    void endStep(ProjectElement *element, const QString &configuration) override;
    void runCommand(const QString &workingDirectory, const QStringList &arguments, const QString &outputFile) override;
    void error(const QString &text) override;

    bool written = false;
    QTextStream *stream;
    // The command that was written.
    QStringList arguments;
};
