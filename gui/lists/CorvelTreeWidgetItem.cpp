#include "CorvelTreeWidgetItem.h"

CorvelTreeWidgetItem::~CorvelTreeWidgetItem() = default;

QString CorvelTreeWidgetItem::copyText() const { return data(0, Qt::DisplayRole).toString(); }
