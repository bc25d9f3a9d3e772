#pragma once
// A solution's text written to "demo.duz" in a scratch folder and opened in the project system, for
// the property tests that read what its elements set.
#include <project/StandardProjectSystem.h>

#include <QTemporaryDir>
#include <ToolRun.h>
#include <gtest/gtest.h>

// The named project of the opened solution; null (the failure recorded) when there is none.
inline ProjectElement *openScratchSolution(StandardProjectSystem &system, const QTemporaryDir &directory,
                                           const char *text, const QString &projectName)
{
    const QString file = directory.filePath(QStringLiteral("demo.duz"));
    EXPECT_TRUE(writeWholeFile(file, text)) << file.toStdString();
    system.expandTemplatedProjects(file, nullptr, nullptr, nullptr, true);
    ProjectElement *project = system.findProject(system.solution, projectName);
    EXPECT_TRUE(project) << projectName.toStdString();
    return project;
}
