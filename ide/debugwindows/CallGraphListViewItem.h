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

    SymbolInformation *symbol;
    uint32_t callSiteAddress = 0;
    Path callSiteFile;
    int32_t callSiteLine = -1;
    uint64_t sumFrameSize = 0;
    CallGraphListViewItem *linkedItem = nullptr;
};
