#pragma once
// The two-column list ("Property", "Setting") through which the IDE shows and edits property
// values: project options, property dialogs and the environment options pages.
#include <gui/lists/CorvelListView.h>

#include <QHash>

class PropertyClass;
class PropertyListViewDynamicTip;
class PropertyListViewItem;

class PropertyListView : public CorvelListView
{
    Q_OBJECT

public:
    PropertyListView(QWidget *parent, const char *name, int flags = 0);
    ~PropertyListView() override;

    // The row that shows each property class, filled as the view is populated.
    QHash<PropertyClass *, PropertyListViewItem *> &classRows() { return rows; }
    bool groupStyle() const { return groupRows; }
    bool itemStyle() const { return itemRows; }
    // They apply to the rows and group rows made afterwards.
    void setGroupStyle(bool on) { groupRows = on; }
    void setItemStyle(bool on) { itemRows = on; }

    void clear() override;
    PropertyListViewDynamicTip *dynamicTip() const { return tip; }

private:
    PropertyListViewDynamicTip *tip;
    QHash<PropertyClass *, PropertyListViewItem *> rows;
    bool groupRows = true;
    bool itemRows = true;
};
