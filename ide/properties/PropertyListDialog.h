#pragma once
// The properties dialog of a project element: pages and groups on the left, the element's values in
// the chosen configuration on the right with their description, a search box, a modified-only
// filter, and buttons that move to the parent element and back again.
#include <gui/dialogs/CorvelDialog.h>

#include <QList>

class ConfigurationComboBox;
class CorvelListView;
class ProjectElement;
class PropertyListDialogPropertyListView;
class PropertyValueList;
class Q3ListViewItem;
class QCheckBox;
class QTextBrowser;
class QToolButton;
class SearchBox;

class PropertyListDialog : public CorvelDialog
{
    Q_OBJECT

public:
    PropertyListDialog(QWidget *parent, ProjectElement *element, const QString &configuration);
    ~PropertyListDialog() override;

    ProjectElement *element() const { return shownElement; }
    const QList<ProjectElement *> &history() const { return elementHistory; }
    CorvelListView *groupsTree() const { return groups; }
    PropertyListDialogPropertyListView *propertyView() const { return view; }
    PropertyValueList *valueList() const { return values; }
    QTextBrowser *descriptionBrowser() const { return description; }
    ConfigurationComboBox *configurationCombo() const { return configurations; }
    SearchBox *searchBox() const { return search; }
    QCheckBox *modifiedOnlyBox() const { return modifiedOnly; }
    QToolButton *upButton() const { return upTool; }
    QToolButton *downButton() const { return downTool; }

    void updateTitles();

public slots:
    void groupSelected();
    void propertySelected(Q3ListViewItem *item);
    void configurationChanged();
    void searchTextChanged();
    void showModifiedStateChanged(int state);
    void up();
    void down();

private:
    // After the element changed: titles, the combo keeping the chosen name, the tree.
    void showElement();

    ProjectElement *shownElement;
    QList<ProjectElement *> elementHistory;
    CorvelListView *groups;
    PropertyListDialogPropertyListView *view;
    PropertyValueList *values = nullptr;
    // Rows or open editors may still point into replaced lists; they go with the dialog.
    QList<PropertyValueList *> oldValues;
    QTextBrowser *description;
    ConfigurationComboBox *configurations;
    SearchBox *search;
    QCheckBox *modifiedOnly;
    QToolButton *upTool;
    QToolButton *downTool;
};
