#pragma once
// The toolkit's tree-widget row; copying takes its copyText, by default the column-0 text.
#include <QTreeWidgetItem>

class CorvelTreeWidgetItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    ~CorvelTreeWidgetItem() override;

    virtual QString copyText() const;
};
