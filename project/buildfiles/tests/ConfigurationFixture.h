#pragma once
// A solution with inherited and private configurations, for the configuration-layer tests: the
// list options and build options those operations read are registered here.
#include "Builder.h"
#include "SolutionFixture.h"

// Keeps what the project system asks a builder to do, one line each.
class RecordingBuilder : public Builder
{
public:
    void beginStep(ProjectElement *, const QString &title, const QString &, int) override
    {
        lines.append(QStringLiteral("begin ") + title);
    }
    void endStep(ProjectElement *, const QString &) override { lines.append(QStringLiteral("end")); }
    void error(const QString &text) override { lines.append(QStringLiteral("error ") + text); }
    void warning(const QString &text) override { lines.append(QStringLiteral("warning ") + text); }
    void message(const QString &text) override { lines.append(QStringLiteral("message ") + text); }
    void note(const QString &text) override { lines.append(QStringLiteral("note ") + text); }
    void information(const QString &text) override { lines.append(QStringLiteral("information ") + text); }
    void runCommand(const QString &directory, const QStringList &arguments, const QString &) override
    {
        lines.append(QStringLiteral("run ") + directory + QLatin1Char(' ') + arguments.join(QLatin1Char('|')));
    }
    void removeFile(const QString &fileName, bool ignoreFailure) override
    {
        lines.append(QStringLiteral("remove ") + fileName + (ignoreFailure ? " ignoring failure" : ""));
    }

    QStringList lines;
};

class ConfigurationFixture : public SolutionFixture
{
protected:
    void SetUp() override;

    // Registers a property class unless the schema already has one of that name.
    PropertyClass *option(const char *name, int type, const char *defaultValue = "");
    void set(ProjectElement *element, const char *name, const QString &configuration, const QString &value);
    ProjectElement *sourceFile() const;

    static const char *const kConfigurationSolution;
};
