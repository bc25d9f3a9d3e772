#pragma once
// One device row of the Explore Target dialog, with the device it shows and whether the target
// can debug it.
#include <gui/lists/CorvelListViewItem.h>
#include <target/jtag/JTAGChainDevice.h>

class ExploreTargetListViewItem : public CorvelListViewItem
{
public:
    ExploreTargetListViewItem(Q3ListView *view, Q3ListViewItem *after, int index, const JTAGChainDevice &device,
                              bool connectable);

    const JTAGChainDevice &device() const { return shown; }
    bool isConnectable() const { return connectable; }

private:
    JTAGChainDevice shown;
    bool connectable;
};
