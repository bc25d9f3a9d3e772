// File > Import Project: a plug-in loaded for the one command reads the foreign project and writes
// the solution through the window's helper object; the window then opens what it wrote.
#include "ImportPlugins.h"
#include "MyImportProjectHelperFunctionsImpl.h"

#include <mainwindow/HalvaneWindow.h>
#include <mainwindow/WindowLookups.h>
#include <projectexplorer/ProjectWindow.h>

#include <base/core/HException.h>
#include <base/core/InstallDirectories.h>
#include <base/core/SystemMacros.h>
#include <project/StandardProjectSystem.h>
#include <target/importhelpers/ImportPluginLibrary.h>
#include <target/importhelpers/ImportProject.h>

#include <QFileDialog>

#include <memory>

void HalvaneWindow::importProjectWith(const QString &variant)
{
    QString directory;
    if (!solutionFileName.isEmpty()) {
        if (StandardProjectSystem *system = projectSystem())
            directory = system->elementDirectory(system->solution, buildConfiguration(), true);
        if (!canCloseSolution(QStringLiteral("Close")))
            return;
        deleteProjectSystem();
    } else {
        directory = windowSettingText("Environment/General/Solution Directory");
    }
    clearAndShowBuildLog();
    const ImportPlugin *plugin = importPluginFor(variant);
    if (!plugin)
        return;
    const QString fileName = QFileDialog::getOpenFileName(this, QLatin1String(plugin->caption), directory,
                                                          QLatin1String(plugin->filter));
    if (fileName.isEmpty())
        return;
    const QString path =
        QTx::installDirectory() + systemMacros()->replaceMacros({}, QLatin1String(plugin->path), true, true);
    auto library = std::make_unique<ImportPluginLibrary>(path);
    if (!library->isLoaded()) {
        displayError(QStringLiteral("error loading dll: ") + library->loadError(), false);
        return;
    }
    std::unique_ptr<MyImportProjectHelperFunctionsImpl> helper(createImportHelper());
    ImportProject *importer = helper ? library->makeImporter(helper.get(), variant) : nullptr;
    if (!importer) {
        library.reset();
        displayError(QStringLiteral("failed to create importer"), false);
        return;
    }
    QString error;
    QString solution;
    // A template the user named but the templates lack ends the import like an error of its own,
    // with the plug-in given back and the half-made solution gone.
    try {
        solution = importer->importProject(fileName, error);
    } catch (const HException &failure) {
        error = QString::fromStdString(failure.message);
        solution.clear();
    }
    // The plug-in wrote and closed its solution; opening it makes it the window's own.
    if (projectSystem())
        deleteProjectSystem();
    library->deleteImporter(importer);
    // The texts may share the plug-in's literals, which go with it.
    error.detach();
    solution.detach();
    library.reset();
    helper.reset();
    if (!error.isEmpty()) {
        displayError(error, true);
        return;
    }
    if (solution.isEmpty())
        return;
    openSolution(solution, false);
    if (projectWindow)
        projectWindow->saveSolution();
}
