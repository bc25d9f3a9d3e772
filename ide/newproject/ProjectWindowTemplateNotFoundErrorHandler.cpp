/*
 * Supplies a template name for a project that lacks one, by running the chooser over the named
 * templates. The last choice is remembered: with "use for all" checked it answers later calls
 * without a dialog, otherwise it becomes the next chooser's search text.
 */
#include "ProjectWindowTemplateNotFoundErrorHandler.h"
#include "ProjectTemplateChooserDialog.h"

#include <mainwindow/CorvelWindow.h>

#include <QCheckBox>

std::function<int(ProjectTemplateChooserDialog &)> ProjectWindowTemplateNotFoundErrorHandler::runChooser =
    [](ProjectTemplateChooserDialog &dialog) { return dialog.exec(); };

ProjectWindowTemplateNotFoundErrorHandler::~ProjectWindowTemplateNotFoundErrorHandler() = default;

bool ProjectWindowTemplateNotFoundErrorHandler::chooseTemplate(ProjectTemplates *templates,
                                                               const QString &projectName, QString &templateName)
{
    if (useForAll) {
        templateName = remembered;
        return true;
    }
    QStringList names;
    for (const auto &node : templates->projectTemplates().nodes())
        if (!node->name.isEmpty())
            names.append(node->name);
    ProjectTemplateChooserDialog chooser(corvelWindow, templates, projectName, remembered, names, QString());
    // A cancel or an empty choice returns before a member or templateName changes, so the next
    // project asks again.
    if (runChooser(chooser) != QDialog::Accepted || chooser.chosenTemplate().isEmpty())
        return false;
    remembered = chooser.chosenTemplate();
    templateName = remembered;
    useForAll = chooser.useForAllCheckBox()->isChecked();
    return true;
}
