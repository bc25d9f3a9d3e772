#pragma once
// The builder of tembrel's build-script exports: every step operation becomes shell text on
// standard output instead of running, numbered by job or grouped by configuration and project.
#include "Builder.h"

#include <QString>

class ProjectSystemBuilder;

class TembrelExportBuilder : public Builder
{
public:
    TembrelExportBuilder(ProjectSystemBuilder *owner, bool parallel, bool numbered, bool projectNames);

    void beginStep(ProjectElement *element, const QString &text, const QString &configuration, int flags) override;
    void runCommand(const QString &workingDirectory, const QStringList &arguments,
                    const QString &outputFile) override;
    void runRedirectedCommand(const QString &workingDirectory, const QStringList &arguments,
                              const QStringList &redirections, const QString &outputFile) override;
    // The export cannot go on past an error of the engine: it throws HException with the text.
    void error(const QString &text) override;
    bool writeLines(const QString &fileName, const QStringList &lines) override;
    void removeFile(const QString &fileName, bool ignoreFailure) override;
    void beginJob(ProjectElement *element, const QString &configuration, unsigned flags, int serial,
                  const std::vector<int> &waitsFor) override;

    // The script's first lines: the shell that runs it, and the stop at the first failure.
    void writeHeader();

private:
    void write(const QString &text);

    ProjectSystemBuilder *owner;
    QString configuration;
    QString projectName;
    QString lastGroup;
    QString lastDirectory;
    bool parallel;
    bool numbered;
    bool projectNames;
};
