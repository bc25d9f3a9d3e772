#pragma once
// The two-column list ("Property", "Setting") through which the IDE shows and edits property
// values: project options, property dialogs and the environment options pages.
#include <gui/lists/CorvelListView.h>

#include <QHash>
#include <QStringList>

class CorvelListViewItem;
class PropertyClass;
class PropertyListViewDynamicTip;
class PropertyListViewItem;
class PropertyValue;
class PropertyValueList;

class PropertyListView : public CorvelListView
{
    Q_OBJECT

public:
    PropertyListView(QWidget *parent, const char *name, int flags = 0);
    // Filled at once, grouped and unfiltered.
    PropertyListView(QWidget *parent, const char *name, int flags, PropertyValueList *list);
    ~PropertyListView() override;

    // The row that shows each property class, filled as the view is populated.
    QHash<PropertyClass *, PropertyListViewItem *> &classRows() { return rows; }
    bool groupStyle() const { return groupRows; }
    bool itemStyle() const { return showOrigin; }
    // They apply to the rows and group rows made afterwards.
    void setGroupStyle(bool on) { groupRows = on; }
    void setItemStyle(bool on) { showOrigin = on; }
    bool isGrouped() const { return grouped; }
    void setGrouped(bool on) { grouped = on; }

    // The top-level group row of that name, made when missing.
    CorvelListViewItem *groupItem(const QString &name);
    // Keeps the rows of the classes still present, rebound to the new values of the same element.
    void updatePropertyValueList(PropertyValueList *list);
    void clear() override;
    // These two only forward to the base.
    void setCurrentItem(Q3ListViewItem *item) override;
    PropertyListViewDynamicTip *dynamicTip() const { return tip; }
    PropertyListViewItem *currentPropertyItem() const;

    // The first row, in list order, whose first column shows the text becomes current; without one
    // the current row stays.
    virtual void selectPropertyByText(const QString &text);
    virtual bool favoritesGrouping() const { return false; }
    virtual bool isFavorite(const QString &name) const { return favorites().contains(name); }
    virtual QStringList favorites() const { return QStringList(); }
    virtual void setFavorites(const QStringList &) {}
    // Called by a row after it stored a new value.
    virtual void propertyValueEdited(PropertyValue *) {}

public slots:
    void itemPressed(Q3ListViewItem *item, const QPoint &pos, int column);
    void itemDoubleClicked(Q3ListViewItem *item, const QPoint &pos, int column);
    void contextMenuRequested(Q3ListViewItem *item, const QPoint &pos, int column);
    virtual void saveGroupSettings() {}
    void toggleFavorite();
    void copyPropertyValue();
    void copyPropertyName();
    void copyPropertySaveName();
    void copyPropertyXMLAttribute();
    void useInheritedValue();
    void openFileFromProperty();
    void importFileFromProperty();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void init();
    // The current row's value when it belongs to a project element, else null.
    PropertyValue *currentProjectValue() const;

    PropertyListViewDynamicTip *tip;
    QHash<PropertyClass *, PropertyListViewItem *> rows;
    bool groupRows = true;
    bool grouped = false;
    bool showOrigin = true;
};

// Refills the view under one group row per property group. Empty page and group take every value;
// every word of the filter must occur in the property's texts or its value.
void populatePropertyList(PropertyListView *view, PropertyValueList *list, const QString &page,
                          const QString &filter, bool noFavorites, const QString &group, bool modifiedOnly);
// Refills the view under "Overridden Options", "Default Options" and "(Information)".
void populatePropertyListByState(PropertyListView *view, PropertyValueList *list, const QString &filter);
