#pragma once
// A function's row in the call graph: the call site it stands for, its own and its sum frame size,
// and, for a function whose subtree stands elsewhere in the tree, the row that holds it.
#include <base/core/Path.h>
#include <gui/lists/CorvelTreeWidgetItem.h>

class SymbolInformation;

class CallGraphListViewItem : public CorvelTreeWidgetItem
{
public:
    enum Icon { Root, Function };

    CallGraphListViewItem(SymbolInformation *symbol, Icon icon);

    // By the tree's sort column: calls in call-site line order below their caller, roots by name
    // whatever the case; the frame-size columns by number, not by their grouped texts.
    bool operator<(const QTreeWidgetItem &other) const override;

    SymbolInformation *symbol;
    uint32_t callSiteAddress = 0;
    Path callSiteFile;
    int32_t callSiteLine = -1;
    uint64_t sumFrameSize = 0;
    CallGraphListViewItem *linkedItem = nullptr;
};
