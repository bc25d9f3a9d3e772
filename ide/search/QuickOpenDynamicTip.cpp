#include "QuickOpenDynamicTip.h"

#include <gui/lists/CorvelListBox.h>
#include <gui/lists/MatchListBoxItem.h>

QuickOpenDynamicTip::QuickOpenDynamicTip(CorvelListBox *box) : QTx::ToolTip(box->viewport()) {}

void QuickOpenDynamicTip::maybeTip(const QPoint &pos)
{
    // The tip watches the list's viewport; the list is the viewport's parent.
    auto *list = qobject_cast<CorvelListBox *>(widget()->parentWidget());
    if (auto *row = list ? dynamic_cast<MatchListBoxItem *>(list->itemAt(pos)) : nullptr)
        tip(list->itemRect(row), row->match().path);
}
