#pragma once
// An options page over a list of property values: a property list of the values of one page (of
// all pages for an empty name), grouped, which a search text can narrow, with the selected
// property's description below it.
#include <QWidget>

class CorvelLabel;
class PropertyListView;
class PropertyValueList;
class Q3ListViewItem;
class QVBoxLayout;

class EnvironmentPropertyOptionsWidget : public QWidget
{
    Q_OBJECT
public:
    // The list is not owned and must outlive the widget. The list form is the only form there is.
    EnvironmentPropertyOptionsWidget(QWidget *parent, const char *name, PropertyValueList *values,
                                     const QString &page, bool listForm, int spacing);

    PropertyListView *propertyView() const { return view; }
    CorvelLabel *descriptionLabel() const { return description; }
    const QString &page() const { return pageName; }

public slots:
    void propertySelected(Q3ListViewItem *item);
    // Offers "Set to default value" for the current row, whatever row the request came from.
    void contextMenuRequested(Q3ListViewItem *item, const QPoint &pos, int column);
    void setPropertyFilter(const QString &text);

private:
    CorvelLabel *description;
    PropertyListView *view;
    QString pageName;
    PropertyValueList *values;
    QVBoxLayout *layout;
};
