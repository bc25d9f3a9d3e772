/*
 * Carries one pkgtool command from its arguments to an exit status. The arguments become options
 * and macros, the options choose the package sources and folders, and only then does PackageTool
 * do the requested work. One SystemMacros object is handed to the option parser, the
 * configuration, the package system and the tool, so a macro set in one step is there for the
 * next. An HException from any of these steps becomes an error line and status 1.
 */
#include "PackageToolRun.h"

#include "PackageTool.h"
#include "PackageToolOptions.h"

#include "ARMHalvaneEnvironmentSettings.h"
#include "ArgumentWords.h"
#include "CorvelXml.h"
#include "EnvironmentPropertyValue.h"
#include "FileNameClasses.h"
#include "HException.h"
#include "InstallDirectories.h"
#include "PackageSystem.h"
#include "SystemMacros.h"
#include "UserDirectories.h"

#include <cstdio>

namespace {

const QStringList modes = {"history", "install", "list", "remove", "search", "update", "upgrade"};

int run()
{
    SystemMacros macros;
    PackageToolOptions options;
    options.parseArguments(QTx::applicationArguments(), macros);
    // Options alone, as in "-yes -verbose", leave the mode null too, so they end here and not at
    // the unknown mode below.
    if (options.mode.isNull()) {
        PackageToolOptions::printUsage();
        return 1;
    }
    if (!modes.contains(options.mode))
        throw HException("unknown mode " + options.mode.toLocal8Bit().toStdString());
    PackageSystem system;
    system.setSystemMacros(&macros);
    if (options.packageSources.isEmpty())
        system.addDefaultRepository();
    else
        system.addRepositories(options.packageSources);
    QTx::setInstallDirectories(QTx::applicationFilePath(), 1);
    CorvelXml *configuration = CorvelXml::instance(&macros);
    configuration->loadConfigFile(QTx::installDirectory());
    // The command line wins over the configuration, which has to be loaded by now;
    // rootUserDirectory() is read further down.
    setRootUserDirectory(!options.rootUserDirectory.isEmpty() ? options.rootUserDirectory
                                                              : configuration->variable(QStringLiteral("root-user-dir")));
    macros.addCorvelMacros(QTx::installDirectory());
    macros.addPackageMacros(options.packagesDirectory);
    ARMHalvaneEnvironmentSettings settings(false, rootUserDirectory(), corvelUserDirectory(),
                                           textEncodingNames(true, true));
    configuration->updateEnvironmentSettings(&settings);
    QString directory = options.packagesDirectory;
    if (directory.isEmpty()) {
        const EnvironmentPropertyValue *setting =
            settings.findValue(QStringLiteral("Environment/Package/Destination Directory"));
        directory = setting && !setting->value().isEmpty() ? setting->value()
                                                           : QStringLiteral("$(CorvelUserDir)/packages");
    }
    directory = macros.replaceMacros(directory);
    // Set a second time, now with the final folder after macro replacement.
    macros.addPackageMacros(directory);
    // The switch reads the folder's installed packages and every source's list.
    system.changePackagesDirectory(directory, true);
    PackageTool(system, options, macros).run();
    return 0;
}

} // namespace

int runPackageTool()
{
    try {
        const int status = run();
        fflush(stdout);
        return status;
    } catch (const HException &exception) {
        // Flushed first, so that earlier output comes before the error line when both streams
        // share a target.
        fflush(stdout);
        fprintf(stderr, "error: %s\n", exception.message.c_str());
    }
    return 1;
}
