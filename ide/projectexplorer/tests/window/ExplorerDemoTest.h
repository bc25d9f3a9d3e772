#pragma once
// The explorer's window tests over the demo solution: the test's own project "App" in "app" and an
// empty library "Lib" in "lib", written to a temporary directory and opened in the main window.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <projectexplorer/ProjectWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QTemporaryDir>

class ExplorerDemoTest : public MainWindowTest
{
protected:
    // Writes the solution around the App project's configurations, files and folders, opens it and
    // finds App.
    void openDemoSolution(const char *appProject)
    {
        solution = writeTestFile(dir, "demo.duz",
                                 QByteArray("<!DOCTYPE Halvane_Project_File>\n"
                                            "<solution Name=\"Demo\" target=\"0\" version=\"2\">\n"
                                            "  <configuration Name=\"Common\"/>\n"
                                            "  <project Name=\"App\">\n") +
                                     appProject +
                                     "  </project>\n"
                                     "  <project Name=\"Lib\">\n"
                                     "    <configuration Name=\"Common\" project_directory=\"lib\" "
                                     "project_type=\"Library\"/>\n"
                                     "  </project>\n"
                                     "</solution>\n");
        window->openSolution(solution, false);
        system = window->projectSystem();
        ASSERT_NE(system, nullptr);
        app = system->findProject(system->solution, QStringLiteral("App"));
        ASSERT_NE(app, nullptr);
    }

    QTemporaryDir dir;
    QString solution;
    ProjectWindow *explorer = nullptr;
    StandardProjectSystem *system = nullptr;
    ProjectElement *app = nullptr;
};
