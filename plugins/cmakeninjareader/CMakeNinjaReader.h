#pragma once
// Imports a CMake-generated Ninja manifest as ninjaread does: solution "build", one project per
// build target, the default target "all".
#include <ImportProject.h>

class CMakeNinjaReader : public ImportProject
{
public:
    using ImportProject::ImportProject;

    QString importProject(const QString &fileName, QString &error) override;
};
