#pragma once
// Applies a template's device-dependent settings to a newly imported project and offers the
// settings that the template marks as to be chosen; shown only when there are any.
#include <gui/dialogs/CorvelDialog.h>

#include <QStringList>
#include <memory>

class ProjectElement;
class PropertyListView;
class PropertyValue;
class PropertyValueList;
class QCheckBox;
class StandardProjectSystem;
class XMLElement;

class ImportProjectDialog : public CorvelDialog
{
    Q_OBJECT

public:
    // The device settings are applied here, whether or not the dialog is shown; the parent
    // element is not used.
    ImportProjectDialog(QWidget *parent, StandardProjectSystem *system, XMLElement *projectTemplate,
                        const QString &device, ProjectElement *parentElement, ProjectElement *project,
                        const QStringList &configurations);
    ~ImportProjectDialog() override;
    // The item's "choose" is "yes" in any case.
    static bool isChosen(const XMLElement *item);

    PropertyListView *propertyList;
    QCheckBox *useForAllCheckBox;
    // The values shown in the list; edits go to the project at once.
    std::unique_ptr<PropertyValueList> chosenValues;

private:
    void applyItem(XMLElement *item, const QString &configuration);
    void offer(PropertyValue *value);

    StandardProjectSystem *system;
    ProjectElement *project;
    QString device;
};
