#include "QuickOpenDynamicTip.h"

#include <gui/lists/CorvelListBox.h>
#include <gui/lists/MatchListBoxItem.h>

QuickOpenDynamicTip::QuickOpenDynamicTip(CorvelListBox *box) : QTx::ToolTip(box->viewport()), list(box) {}

void QuickOpenDynamicTip::maybeTip(const QPoint &pos)
{
    if (auto *row = dynamic_cast<MatchListBoxItem *>(list->itemAt(pos)))
        tip(list->itemRect(row), row->match().path);
}
