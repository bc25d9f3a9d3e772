/*
 * Turns a failed write of a solution file into a question to the user and answers the saver with
 * whether to try again. Choosing to ignore is kept in a flag, because that answer and cancelling
 * both return false.
 */
#include "ProjectWindowProjectFileSaveErrorHandler.h"

#include <base/core/FileFunctions.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <mainwindow/CorvelWindow.h>
#include <project/elements/ProjectElement.h>

bool ProjectWindowProjectFileSaveErrorHandler::handleSaveError(ProjectElement *element)
{
    // Without a main window the name is asked for with an empty configuration.
    const QString file = element->fileName(corvelWindow ? corvelWindow->buildConfiguration() : QString());
    CorvelMessageBox box(QString(), QStringLiteral("Cannot save solution"),
                         QStringLiteral("Cannot open ") + file + QStringLiteral(" for writing."),
                         CorvelMessageBox::Warning, CorvelDialog::Ignore, CorvelDialog::Overwrite,
                         CorvelDialog::Cancel | CorvelDialog::DefaultButton | CorvelDialog::EscapeButton, nullptr, 0,
                         corvelWindow);
    switch (box.exec()) {
    case CorvelDialog::Ignore:
        ignoreFlag = true;
        return false;
    case CorvelDialog::Overwrite:
        // A retry is requested only if the file could be made writable.
        return QTx::setWritable(file, true);
    default:
        // Clears an Ignore left from an earlier question.
        ignoreFlag = false;
        return false;
    }
}
