// The import of a CMake-generated Ninja manifest, converted in-process as ninjaread converts it.
#include "HalvaneWindow.h"
#include "MyImportProjectHelperFunctionsImpl.h"

#include <projectexplorer/ProjectWindow.h>
#include <project/StandardProjectSystem.h>
#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>
#include <tools/ninjaread/NinjaImporter.h>

#include <QFileDialog>
#include <QFileInfo>

// Closes the open solution, asks for the manifest, converts it to a solution on disk and opens
// that through the window's usual path.
void HalvaneWindow::fileImportProjectCMakeGeneratedNinjaClicked()
{
    QString directory;
    if (!solutionFileName.isEmpty()) {
        // The folder is read before the project system is deleted, so the dialog starts beside the
        // solution that was open. With none open it starts in the configured solution directory,
        // or in Qt's default when that is not set.
        directory = QFileInfo(solutionFileName).absolutePath();
        if (!canCloseSolution(QStringLiteral("Close")))
            return;
        deleteProjectSystem();
    } else if (const EnvironmentPropertyValue *value =
                   environmentSetting(QStringLiteral("Environment/General/Solution Directory"))) {
        directory = value->value();
    }
    clearAndShowBuildLog();
    const QString manifest = QFileDialog::getOpenFileName(this, QStringLiteral("CMake Generated Ninja"), directory,
                                                          QStringLiteral("Ninja (*.ninja)"));
    if (manifest.isEmpty())
        return;
    MyImportProjectHelperFunctionsImpl helpers(this);
    QString error;
    const QString solution = NinjaImporter().importNinjaBuild(&helpers, manifest, QStringLiteral("build"),
                                                              QStringLiteral("all"), error);
    // The import wrote and closed its solution; opening it makes the window's own.
    if (projectSystem())
        deleteProjectSystem();
    // The error is looked at first, since a message must be shown even if no solution came back.
    // No error and no solution ends the import quietly.
    if (!error.isEmpty()) {
        displayError(error, true);
        return;
    }
    if (solution.isEmpty())
        return;
    openSolution(solution, false);
    // Saves the freshly opened solution through the project window.
    if (projectWindow)
        projectWindow->saveSolution();
}
