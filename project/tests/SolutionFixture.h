#pragma once
// A small generated solution on disk, shared by the project model tests: three projects, a
// Debug configuration that inherits Base, a filtered folder and a recursive dynamic folder.
#include "QtPrinters.h"
#include "ProjectSystemHelpers.h"
#include "PropertyClass.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Records the notifications the project system sends.
class RecordingHelpers : public ProjectSystemHelpers
{
public:
    void reportMessages(ProjectElement *, const QString &, const QString &title, const QStringList &details) override
    {
        warnings.append(title + QLatin1String(": ") + details.join(QLatin1Char('|')));
    }
    void reportGroup(const QString &title, int flags) override
    {
        reportMessages(nullptr, QString(), title, QStringList());
        groupFlags.append(flags);
    }
    void fileSaved(const Path &) override { ++saved; }
    void configurationsChanged(ProjectElement *) override { ++configurationChanges; }
    void projectChanged(ProjectElement *) override { ++projectChanges; }
    void propertyChanged(ProjectElement *, const QString &, const PropertyClass *) override { ++changes; }
    void propertyReverted(ProjectElement *, const QString &, const PropertyClass *) override { ++reverts; }
    void propertyValueSet(ProjectElement *, const QString &configuration, const PropertyClass *propertyClass) override
    {
        valuesSet.append(configuration + QLatin1Char(':') + propertyClass->name());
    }

    QStringList warnings;
    QStringList valuesSet;
    QList<int> groupFlags;
    int saved = 0;
    int projectChanges = 0;
    int changes = 0;
    int reverts = 0;
    int configurationChanges = 0;
};

class SolutionFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A platform's system in place of the standard one, built before the fixture's classes are added.
    virtual std::unique_ptr<StandardProjectSystem> makeSystem();

    // Writes a file below the temporary directory, making its folders.
    QString writeFile(const QString &relativePath, const QByteArray &content);
    QString path(const QString &relativePath) const { return directory.path() + QLatin1Char('/') + relativePath; }
    void openSolution();
    ProjectElement *project(const QString &name) const;
    PropertyClass *propertyClass(const char *name) const;

    static const char *const kSolutionText;

    QTemporaryDir directory;
    SystemMacros macros;
    RecordingHelpers helpers;
    std::unique_ptr<StandardProjectSystem> system;
    QString solutionFile;
};
