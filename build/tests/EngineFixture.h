#pragma once
// A solution in a temporary directory built through scripted builders: projects and files made
// on disk, properties set in "Common", and builds of any element with chosen flags and threads.
#include "QtPrinters.h"
#include "CommandProjectSystem.h"
#include "Idler.h"
#include "ProjectElement.h"
#include "ProjectSystemBuilder.h"
#include "ScriptedBuilder.h"
#include "SystemMacros.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <project/tests/WarningProjectHelpers.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <utime.h>

class EngineFixture : public ::testing::Test
{
protected:
    explicit EngineFixture(bool realToolchain = false) : system(&macros, &helpers, realToolchain) {}
    void SetUp() override
    {
        system.newSolution(root(), QStringLiteral("S"), 0);
        // The configuration the builds ask for exists on the solution.
        system.setElementPropertyValue(system.solution, system.ProjectSystem::findPropertyClass("build_always_rebuild"),
                                       kDebug, QStringLiteral("No"));
        system.clearChangeList();
    }
    void TearDown() override { system.closeSolution(); }

    QString root() const { return directory.path(); }
    ProjectElement *project(const char *name, const char *type)
    {
        ProjectElement *created =
            system.createProject(system.solution, QString::fromLatin1(name),
                                 root() + QLatin1Char('/') + QString::fromLatin1(name), QString::fromLatin1(type));
        system.rebuildProjectList(nullptr);
        return created;
    }
    // A file below the project's directory, written with the content, added under the parent.
    ProjectElement *file(ProjectElement *parent, const char *name, const QByteArray &content = "int x;\n")
    {
        const QString path = projectDirectory(parent) + QLatin1Char('/') + QString::fromLatin1(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(content);
        out.close();
        return system.addFile(parent, QString::fromLatin1(name));
    }
    QString projectDirectory(ProjectElement *element)
    {
        return system.baseDirectory(StandardProjectSystem::projectOf(element));
    }
    void set(ProjectElement *element, const char *name, const QString &value)
    {
        PropertyClass *propertyClass = system.ProjectSystem::findPropertyClass(name);
        ASSERT_TRUE(propertyClass) << name;
        system.setElementPropertyValue(element, propertyClass, QStringLiteral("Common"), value);
    }
    void dependsOn(ProjectElement *project, const char *name)
    {
        system.addProjectDependency(project, QStringLiteral("Common"), QString::fromLatin1(name));
    }
    QString objectOf(ProjectElement *file)
    {
        return system.outputPathFor(StandardProjectSystem::CompileC, file, kDebug, true);
    }

    int build(ProjectElement *element, unsigned flags = 0, int threads = 1)
    {
        std::vector<std::unique_ptr<ScriptedBuilder>> owned;
        std::vector<Builder *> builders;
        for (int i = 0; i < threads; ++i) {
            owned.push_back(std::make_unique<ScriptedBuilder>(run));
            builders.push_back(owned.back().get());
        }
        run.lines.clear();
        run.commands.clear();
        run.directories.clear();
        ProjectSystemBuilder engine(&system);
        return engine.build(element, kDebug, threads, builders.data(), &idler, flags, true, false);
    }
    // Commands of the last build whose text holds the piece.
    int commandsWith(const QString &piece) const
    {
        return int(std::count_if(run.commands.begin(), run.commands.end(),
                                 [&](const QString &command) { return command.contains(piece); }));
    }

    // Every file below the temporary directory gets a time in the past, so a touched file is newer,
    // and the property changes made so far count as older than every output.
    // Each call a second further back: a target rebuilt in between never gets its old time again,
    // which the record of its options would take for a build that did not write it.
    void ageEverything(int seconds = 100)
    {
        system.clearChangeList();
        const qint64 time = agingBase - seconds - agings++;
        QDirIterator it(root(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            setTime(it.next(), time);
    }
    const qint64 agingBase = QDateTime::currentSecsSinceEpoch();
    int agings = 0;
    static void setTime(const QString &path, qint64 seconds)
    {
        const utimbuf times{time_t(seconds), time_t(seconds)};
        utime(path.toLocal8Bit().constData(), &times);
    }
    static void touch(const QString &path) { setTime(path, QDateTime::currentSecsSinceEpoch()); }

    const QString kDebug = QStringLiteral("Debug");
    QTemporaryDir directory;
    SystemMacros macros;
    WarningProjectHelpers helpers;
    CommandProjectSystem system;
    ScriptedRun run;
    Idler idler;
};
