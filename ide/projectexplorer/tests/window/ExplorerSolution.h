#pragma once
// A solution of one project, "App" in the folder "app", made on disk for the project explorer's
// tests, with a linker-script property naming a vendor's file outside the project.
#include <mainwindow/tests/window/MessageBoxAnswer.h>

#include <base/core/SystemMacros.h>
#include <project/ProjectSystemHelpers.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <project/tests/QuietProjectHelpers.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>

class ExplorerSolution
{
public:
    ExplorerSolution()
    {
        system = std::make_unique<StandardProjectSystem>(&macros, QStringLiteral("$(CorvelDir)/templates.xml"),
                                                         QStringList(), false, QString(), &helpers,
                                                         QStringLiteral("/opt/quenmark"));
        property = new PropertyClass(QStringLiteral("linker_script_file"), PropertyType::String, QString(), QString(),
                                     QString(), QString(), QString(), 0);
        system->addOwnedClass(property);
        // The property names the vendor's file by a macro of the project's own.
        writeTestFile(dir, "demo.duz",
                      R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Demo" target="8" version="2">
  <project Name="App">
    <configuration Name="Common" project_directory="app" project_type="Executable"
      macros="Vendor=../vendor" linker_script_file="$(ProjectDir)/$(Vendor)/board.ld"/>
    <file file_name="main.c"/>
  </project>
</solution>
)");
        QDir(dir.path()).mkpath("app");
        QDir(dir.path()).mkpath("vendor");
        writeTestFile(dir, "vendor/board.ld", "MEMORY {}\n");
        system->expandTemplatedProjects(dir.filePath("demo.duz"), nullptr, nullptr, nullptr, true);
        app = system->findProject(system->solution, QStringLiteral("App"));
        EXPECT_NE(app, nullptr);
    }
    ~ExplorerSolution() { system->closeSolution(); }

    QTemporaryDir dir;
    SystemMacros macros;
    QuietProjectHelpers helpers;
    std::unique_ptr<StandardProjectSystem> system;
    PropertyClass *property = nullptr;
    ProjectElement *app = nullptr;
};
