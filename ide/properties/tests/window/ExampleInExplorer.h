#pragma once
// The example's solution opened in the window under a project explorer, as the properties tests
// reach its project.
#include <arm/ARMHalvaneWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <projectexplorer/ProjectWindow.h>

#include <gtest/gtest.h>

// The example's project "Hello"; null (the failure recorded) when the solution did not open.
inline ProjectElement *openExampleInExplorer(ARMHalvaneWindow *window, const QString &solutionFile)
{
    new ProjectWindow(window);
    window->openSolution(solutionFile, true);
    StandardProjectSystem *system = window->projectSystem();
    EXPECT_TRUE(system && system->solution) << solutionFile.toStdString();
    if (!system || !system->solution)
        return nullptr;
    ProjectElement *project = system->findProject(system->solution, QStringLiteral("Hello"));
    EXPECT_TRUE(project);
    return project;
}
