#pragma once
// The "Build Configurations" dialog: the solution's public and private configurations, created,
// renamed and removed in place. Each change goes to the solution at once, so no value text of it
// is ever taken; accepting only tells the project explorer.
#include <gui/dialogs/PropertyEditor.h>

class CorvelListView;
class ProjectElement;
class Q3ListViewItem;
class QLabel;
class QPoint;
class TitleItemWithButtons;

class ConfigurationEditor : public PropertyEditor
{
    Q_OBJECT

public:
    // It edits the solution, not a value: callers pass a null value.
    ConfigurationEditor(PropertyValue *value, QWidget *parent, const char *name, const char *geometryName = nullptr);

    QString valueText() const override;
    void setSolution(ProjectElement *solution);
    ProjectElement *solution() const { return solutionElement; }
    CorvelListView *configurationList() const { return list; }
    TitleItemWithButtons *publicGroup() const { return groups[0]; }
    TitleItemWithButtons *privateGroup() const { return groups[1]; }
    // Checks the name a row was renamed to and changes the model (or refuses), then rebuilds.
    void configurationRenamed(Q3ListViewItem *row);
    // Rebuilds both groups from the solution.
    void refresh();

public slots:
    void doubleClicked(Q3ListViewItem *item);
    void createPublicConfiguration();
    void createPrivateConfiguration();
    void removeConfiguration();
    // Opens the in-place editor on the name of the selected configuration.
    void renameConfiguration();
    void currentChanged(Q3ListViewItem *item);
    void contextMenuRequested(Q3ListViewItem *item, const QPoint &position, int column);
    void createEditingWidget(QGridLayout *grid, int row) override;
    void accept() override;

private:
    void createConfiguration(int group);
    void fillGroup(int group);
    // The other way round from the row to its group: 0 public, 1 private, -1 neither.
    int groupOf(Q3ListViewItem *row) const;

    ProjectElement *solutionElement = nullptr;
    CorvelListView *list = nullptr;
    QLabel *information = nullptr;
    TitleItemWithButtons *groups[2] = {nullptr, nullptr};
};
