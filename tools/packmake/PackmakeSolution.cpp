/*
 * Sets up the environment a solution needs for loading, loads it and hands it to PackageSystem for
 * packing. The steps build on each other: the install directory leads to the configuration, which
 * names the root user directory, and the macros and settings filled from these serve the project
 * system.
 */
#include "PackmakeSolution.h"

#include "ARMHalvaneEnvironmentSettings.h"
#include "ARMProjectSystem.h"
#include "CorvelXml.h"
#include "InstallDirectories.h"
#include "SystemMacros.h"
#include "FileNameClasses.h"
#include "UserDirectories.h"
#include <gui/packages/PackageSystem.h>

#include <QFileInfo>

void packageSolutionFile(const QStringList &positional)
{
    SystemMacros macros;
    // The macros stay unexpanded in this text, which is built before they are defined.
    const QString templates = QStringLiteral("$(CorvelDir)/targets/$(PROJECT_TEMPLATE_FILE:project_templates).xml;"
                                             "$(TargetsDir)/*/project_templates*.xml;"
                                             "$(TargetsDir)/*/*/project_templates*.xml");
    QTx::setInstallDirectories(QTx::applicationFilePath(), 1);
    CorvelXml *configuration = CorvelXml::instance(&macros);
    configuration->loadConfigFile(QTx::installDirectory());
    setRootUserDirectory(configuration->variable(QStringLiteral("root-user-dir")));
    macros.addCorvelMacros(QTx::installDirectory());
    macros.addPackageMacros(QStringLiteral("$(CorvelUserDir)/packages"));
    ARMHalvaneEnvironmentSettings settings(false, rootUserDirectory(), corvelUserDirectory(),
                                           textEncodingNames(true, true));
    settings.createSourceControlImmediateSettings();
    configuration->updateEnvironmentSettings(&settings);
    ARMProjectSystem system(macros, templates, QStringList(), true, false, nullptr,
                            QStringLiteral("$(CorvelDir)/bin/gcc_warning_options.xml"), QStringLiteral("$(CorvelDir)"));
    // The list must not be empty.
    const QString solutionFile = positional.first();
    system.expandTemplatedProjects(QFileInfo(solutionFile).absoluteFilePath(), nullptr, nullptr, nullptr, false);
    const QFileInfo info(solutionFile);
    // The default output has no folder, so "work/app.duz" gives "app.dur" in the current
    // directory, while the description is looked for beside the solution, as
    // "work/app_package.xml".
    const QString output = positional.size() > 1 ? positional[1] : info.baseName() + ".dur";
    const QString description = info.path() + '/' + info.baseName() + "_package.xml";
    PackageSystem::packageSolution(system.solution, output, QFileInfo::exists(description) ? description : QString());
}
