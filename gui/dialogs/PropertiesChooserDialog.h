#pragma once
// The property list of the new-project wizard's "Choose common project settings" page: the
// values, grouped, without origin tags, and the description of the selected one below.
#include <QWidget>

class PropertyListView;
class PropertyValueList;
class Q3ListViewItem;
class QLabel;

class PropertiesChooserDialog : public QWidget
{
    Q_OBJECT
public:
    // The list is not owned and must outlive the widget.
    PropertiesChooserDialog(QWidget *parent, PropertyValueList *list);

    PropertyListView *propertyView() const { return view; }
    QLabel *descriptionLabel() const { return description; }

public slots:
    void showDescription(Q3ListViewItem *item);

private:
    PropertyListView *view;
    QLabel *description;
};
