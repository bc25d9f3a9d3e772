#pragma once
// An options page over a list of property values: a property list of the values of one page (of
// all pages for an empty name), grouped, which a search text can narrow.
#include <QWidget>

class PropertyListView;
class PropertyValueList;

class EnvironmentPropertyOptionsWidget : public QWidget
{
    Q_OBJECT
public:
    // The list is not owned and must outlive the widget.
    EnvironmentPropertyOptionsWidget(QWidget *parent, PropertyValueList *list, const QString &page);

    PropertyListView *propertyView() const { return view; }
    const QString &page() const { return pageName; }

public slots:
    void setPropertyFilter(const QString &text);

private:
    PropertyValueList *values;
    QString pageName;
    PropertyListView *view;
};
