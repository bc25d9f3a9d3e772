#include "NinjareadRun.h"

#include "ARMHardwareTargetInterface.h"
#include "ARMHalvaneEnvironmentSettings.h"
#include "ARMProjectSystem.h"
#include "ARMSimulatorTargetInterface.h"
#include "ARMTargetTraceInterface.h"
#include "ArgumentWords.h"
#include "CorvelXml.h"
#include "EnvironmentPropertyValue.h"
#include "FileNameClasses.h"
#include "InstallDirectories.h"
#include "MyImportProjectHelpers.h"
#include "NinjaImporter.h"
#include "ProductInformation.h"
#include "SystemMacros.h"
#include "TargetInterface.h"
#include "TargetJTAGInterface.h"
#include "UserDirectories.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {

void showUsage()
{
    showBanner(QTx::applicationFilePath().toLocal8Bit().constData());
    std::fputs("\nUsage: ninjaread [options] <args>\n\n"
               "  -template 't' specify the template to create the project\n"
               "  -target 't' specify the target to set\n",
               stderr);
}

}  // namespace

int runNinjaread(int argc, char *argv[])
{
    // Everything made here lives to the end of the process, which ends by an explicit exit.
    auto *application = new QCoreApplication(argc, argv);
    (void)application;
    auto *macros = new SystemMacros;
    QTx::setInstallDirectories(QTx::applicationFilePath(), 1);
    CorvelXml *configuration = CorvelXml::instance(macros);
    configuration->loadConfigFile(QTx::installDirectory());
    setRootUserDirectory(configuration->variable("root-user-dir"));
    auto *settings = new ARMHalvaneEnvironmentSettings(false, rootUserDirectory(), corvelUserDirectory(),
                                                       textEncodingNames(true, true));
    configuration->updateEnvironmentSettings(settings);
    macros->addCorvelMacros(QTx::installDirectory());
    const EnvironmentPropertyValue *packages =
        settings->findValue(QStringLiteral("Environment/Package/Destination Directory"));
    // Without a setting the packages live where the package manager puts them, never at the root.
    macros->addPackageMacros(packages && !packages->value().isEmpty() ? packages->value()
                                                                      : QStringLiteral("$(CorvelUserDir)/packages"));
    auto *system = new ARMProjectSystem(*macros, MyImportProjectHelpers::templatesSearchPath, QStringList(), true,
                                        false, nullptr, QStringLiteral("$(CorvelDir)/bin/gcc_warning_options.xml"),
                                        QStringLiteral("$(CorvelDir)"));
    // The import is written out and the run ends: none of its edits is ever reverted or built against.
    system->propertyChangesRecorded = false;
    TargetInterface::registerScriptProperties(system);
    TargetInterface::registerJTAGChainProperties(system);
    ARMTargetTraceInterface::registerProjectProperties(system);
    ARMSimulatorTargetInterface::registerProjectProperties(system);
    ARMHardwareTargetInterface::registerProjectProperties(system, false);
    auto *helpers = new MyImportProjectHelpers(system);

    const QStringList arguments = QTx::applicationArguments();
    if (arguments.size() <= 1) {
        showUsage();
        std::exit(0);
    }
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &word = arguments.at(i);
        if (word != QLatin1String("-template") && word != QLatin1String("-target"))
            continue;
        if (i + 1 >= arguments.size()) {
            std::fputs("argument expected\n", stderr);
            std::exit(1);
        }
        (word == QLatin1String("-template") ? helpers->commandTemplate : helpers->commandTarget) = arguments.at(++i);
    }
    QString error;
    NinjaImporter().importNinjaBuildFromCommandLine(helpers, QStringLiteral("build.ninja"), error);
    std::fflush(stdout);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        std::exit(1);
    }
    std::exit(0);
}
