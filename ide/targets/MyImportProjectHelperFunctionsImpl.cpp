/*
 * Serves an import plug-in: it creates the solution in a project system of the window, gives each
 * imported project a template, and sets target devices. newSolution has to come first, because it
 * sets the system pointer that the template and device methods use. Two answers carry over from
 * one project to the next: templateName holds the template to reuse, and rememberedProject the
 * project whose settings are copied instead of showing the properties dialog again. Cancelling the
 * template chooser answers false, while cancelling the properties dialog still counts as success.
 */
#include "MyImportProjectHelperFunctionsImpl.h"
#include "ImportProjectDialog.h"

#include <mainwindow/CorvelWindow.h>
#include <newproject/ProjectTemplateChooserDialog.h>

#include <base/core/HException.h>
#include <base/xml/XMLElement.h>
#include <build/log/BuildLog.h>
#include <project/StandardProjectSystem.h>
#include <project/groups/PropertyValueGroupValue.h>
#include <settings/PropertyValueGroupClass.h>
#include <settings/PropertyValueList.h>
#include <target/importhelpers/ImportTemplates.h>

#include <QCheckBox>

#include <cstring>

namespace {
const QString kCommon = QStringLiteral("Common");
}

MyImportProjectHelperFunctionsImpl::MyImportProjectHelperFunctionsImpl(CorvelWindow *window)
    : ImportProjectHelperFunctionsImpl(nullptr), window(window)
{
}

MyImportProjectHelperFunctionsImpl::~MyImportProjectHelperFunctionsImpl() = default;

ProjectElement *MyImportProjectHelperFunctionsImpl::newSolution(const QString &name, const QString &directory,
                                                                 int kind)
{
    if (!window->createProjectSystem(kind))
        return nullptr;
    // Taken over before the base call, so that the base class finds the window's new project
    // system.
    system = window->projectSystem();
    return ImportProjectHelperFunctionsImpl::newSolution(name, directory, kind);
}

bool MyImportProjectHelperFunctionsImpl::createProjectFromTemplate(QString &device, ProjectElement *parent,
                                                                   ProjectElement *project,
                                                                   const QStringList &configurations, const QString &)
{
    ImportTemplates templates(system);
    QStringList executables;
    QStringList matching;
    for (const XMLElement *candidate : templates.executables(true)) {
        executables << ImportTemplates::nameOf(candidate);
        // An empty device matches no template, which leaves the full list of executables for the
        // chooser.
        if (!device.isEmpty() && templates.deviceEntry(candidate, device))
            matching << executables.last();
    }
    QString chosen;
    // A single match wins even over a remembered template. With two matches the remembered
    // template is used if there is one, else the chooser lists just those two; with no match and
    // nothing remembered it lists every executable.
    if (matching.size() == 1) {
        chosen = matching.first();
    } else if (!templateName.isEmpty()) {
        chosen = templateName;
    } else {
        ProjectTemplateChooserDialog chooser(window, &templates.templates(), StandardProjectSystem::elementName(project),
                                             QString(), matching.isEmpty() ? executables : matching,
                                             QStringLiteral("Select project template for device ") + device);
        if (chooser.exec() != QDialog::Accepted)
            return false;
        chosen = chooser.chosenTemplate();
        // Only a choice made in the chooser is remembered; a template found by its device is not,
        // so the next project is matched afresh.
        if (chooser.useForAllCheckBox()->isChecked())
            templateName = chosen;
    }
    // Looked up before the project is changed, so an unknown name throws with the project still
    // untouched.
    XMLElement *found = templates.templates().findTemplate(chosen, 0);
    if (!found)
        throw HException((QStringLiteral("Project template ") + chosen + QStringLiteral(" is not supported by ") +
                          system->templatesFilePath())
                             .toStdString());
    applyImportTemplate(templates, found, parent, project, configurations);
    // Set once the user has accepted the properties dialog with its box checked; from then on the
    // settings are copied and no dialog is built.
    if (rememberedProject) {
        copyChosenSettings(found, project);
        return true;
    }
    // Built even when nothing is left to choose, because the constructor itself writes the device
    // into the project.
    ImportProjectDialog dialog(window, system, found, device, parent, project, configurations);
    // Cancelling undoes nothing and does not stop the import; it only means that no project is
    // remembered and device stays as it was.
    if (dialog.chosenValues->isEmpty() || dialog.exec() != QDialog::Accepted)
        return true;
    rememberedProject = dialog.useForAllCheckBox->isChecked() ? project : nullptr;
    // device is also an output: when the plug-in named none, it receives the Target value that the
    // project has after the dialog.
    if (device.isEmpty())
        if (PropertyValueGroupClass *group = system->findPropertyGroup(project, kCommon, QStringLiteral("Target"),
                                                                       system->usesCPlusPlus(project, kCommon)))
            device = PropertyValueGroupValue(system, group, project, kCommon).propertyValue();
    return true;
}

// Requires rememberedProject to be set. Reads each setting marked as chosen from that project and
// writes it to the new one, one template element at a time.
void MyImportProjectHelperFunctionsImpl::copyChosenSettings(const XMLElement *projectTemplate, ProjectElement *project)
{
    for (XMLNode *node = projectTemplate->firstChild; node; node = node->nextSibling) {
        auto *item = dynamic_cast<XMLElement *>(node);
        if (!item || !ImportProjectDialog::isChosen(item))
            continue;
        QString configuration = QString::fromUtf8(item->attribute("configuration"));
        if (configuration.isEmpty())
            configuration = kCommon;
        const QString name = QString::fromUtf8(item->attribute("name"));
        if (std::strcmp(item->tagName, "property") == 0) {
            // A property without a class in this system is skipped.
            if (PropertyClass *propertyClass = system->findPropertyClass(name))
                system->setElementPropertyValue(
                    project, propertyClass, configuration,
                    system->getElementPropertyValue(rememberedProject, propertyClass, configuration));
        } else if (PropertyValueGroupClass *group = system->findPropertyGroup(
                       rememberedProject, configuration, name, system->usesCPlusPlus(rememberedProject, configuration))) {
            // The group is looked up in the remembered project, where the value is read, and the
            // same group then serves for writing to the new project.
            system->setPropertyValue(
                project, configuration, group,
                PropertyValueGroupValue(system, group, rememberedProject, configuration).propertyValue());
        }
    }
}

bool MyImportProjectHelperFunctionsImpl::setTargetDevice(ProjectElement *project, const QString &configuration,
                                                         const QString &device)
{
    PropertyValueGroupClass *group = system->findPropertyGroup(project, configuration, QStringLiteral("Target"),
                                                               system->usesCPlusPlus(project, configuration));
    if (!group)
        return false;
    // The device is written without looking for its entry in the group, so true means only that
    // the group exists.
    system->setPropertyValue(project, configuration, group, device);
    return true;
}

void MyImportProjectHelperFunctionsImpl::reportMessage(const QString &text)
{
    // A line of its own on the log's text page, which keeps a copy: the plug-in goes before the log.
    window->buildLog->addPlainOutput(0, text);
}
