#pragma once
// The editor of "inherited_configurations": one check-box row per private configuration of the
// solution, toggled by a double click or Space as well.
#include <gui/dialogs/PropertyEditor.h>

class CorvelListView;
class ProjectElement;
class ProjectPropertyValue;
class Q3ListViewItem;
class QLabel;

class InheritedConfigurationEditor : public PropertyEditor
{
    Q_OBJECT

public:
    InheritedConfigurationEditor(PropertyValue *value, QWidget *parent);

    void createEditingWidget(QGridLayout *grid, int row) override;
    void setPropertyValue(PropertyValue *value) override;
    // The checked rows in list order, joined with ";".
    QString valueText() const override;
    // The edited value as a project option; null without a value or for any other value.
    ProjectPropertyValue *projectPropertyValue() const;

    CorvelListView *listView() const { return list; }
    QLabel *solutionLabel() const { return solutionName; }
    QLabel *configurationLabel() const { return configurationName; }

public slots:
    void doubleClicked(Q3ListViewItem *item);

private:
    ProjectElement *solution = nullptr;
    QLabel *solutionName = nullptr;
    QLabel *configurationName = nullptr;
    CorvelListView *list = nullptr;
};
