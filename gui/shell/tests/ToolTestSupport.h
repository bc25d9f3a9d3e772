#pragma once
// Project trees for the tool tests: bare elements, and a solution read from a file of its own.
#include <base/core/SystemMacros.h>
#include <project/ProjectSystemHelpers.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <project/tests/QuietProjectHelpers.h>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// An element with the resolved path, added under the parent when there is one.
inline ProjectElement *addElement(ProjectElement *parent, const char *tag, const QString &path = QString())
{
    auto *element = new ProjectElement(nullptr, nullptr, tag);
    if (!path.isEmpty())
        element->setResolvedPath(path);
    if (parent)
        parent->addChild(element);
    return element;
}

// The standard system, with the preprocessor options a toolchain would give every file.
class OptionsSystem : public StandardProjectSystem
{
public:
    OptionsSystem(SystemMacros *macros, ProjectSystemHelpers *helpers)
        : StandardProjectSystem(macros, QString(), QStringList(), false, QString(), helpers, QString())
    {
    }
    QStringList preprocessorOptions(ProjectElement *, const QString &) override { return options; }
    QStringList options;
};

// A solution whose project holds the given number of C files, the first of them excluded from
// the build in Debug.
struct ToolSolution {
    QTemporaryDir directory;
    SystemMacros macros;
    QuietProjectHelpers helpers;
    std::unique_ptr<OptionsSystem> system;
    explicit ToolSolution(int files)
    {
        QString text = "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"Lint\" target=\"8\" version=\"2\">\n"
                       "  <configuration Name=\"Debug\"/>\n  <project Name=\"App\">\n"
                       "    <file file_name=\"skipped.c\"><configuration Name=\"Debug\" "
                       "build_exclude_from_build=\"Yes\"/></file>\n"
                       "    <file file_name=\"lower.c\"><configuration Name=\"Debug\" "
                       "build_exclude_from_build=\"no\"/></file>\n";
        for (int i = 0; i < files; ++i)
            text += QString("    <file file_name=\"f%1.c\"/>\n").arg(i);
        text += "  </project>\n</solution>\n";
        QFile file(directory.filePath("lint.duz"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        system = std::make_unique<OptionsSystem>(&macros, &helpers);
        system->expandTemplatedProjects(file.fileName(), nullptr, nullptr, nullptr, true);
    }
    ~ToolSolution() { system->closeSolution(); }
    ProjectElement *project() { return system->findProject(system->solution, "App"); }
};

