#pragma once
// The combo box of build configurations that the property windows show: no duplicates, no typed
// entries, the public, private and loader configurations of an element under title rows.
#include "CorvelComboBox.h"

class ProjectElement;
class QListWidget;
class StandardProjectSystem;

class ConfigurationComboBox : public CorvelComboBox
{
    Q_OBJECT
public:
    ConfigurationComboBox(QWidget *parent, const char *name);

    ProjectElement *element() const { return shownElement; }
    void setElement(ProjectElement *element) { shownElement = element; }
    // Makes the entry current, or, when there is none, shows the name in the current entry.
    void selectConfiguration(const QString &name);
    // A title row over the names, sorted, each with the icon.
    void addSection(const QString &title, QStringList names, const QIcon &icon);

private:
    QListWidget *list;
    ProjectElement *shownElement = nullptr;
};

// Refills the box with the element's configurations; an empty name keeps the current choice.
void fillConfigurationComboBox(ConfigurationComboBox *combo, ProjectElement *element, const QString &name);
