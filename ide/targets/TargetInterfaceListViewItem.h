#pragma once
// One row of the targets window: the target it shows (not owned), the class name the definitions
// store, how many probes of its kind are attached and whether it is a favourite.
#include <gui/lists/CorvelListViewItem.h>

class TargetInterface;

class TargetInterfaceListViewItem : public CorvelListViewItem
{
public:
    TargetInterfaceListViewItem(Q3ListView *view, Q3ListViewItem *after, TargetInterface *target,
                                const QString &className);

    // Column 0, part 0: "Connected", "Present", "<n> Present" or nothing.
    QString adornmentText(int column, int part) const override;

    TargetInterface *target() const { return shown; }
    const QString &className() const { return classNameText; }
    int present() const { return presentCount; }
    // Asks the target for its attached probes while the background scan is on, else counts none;
    // the row is repainted when the count changed.
    void updatePresent(bool backgroundScan);
    bool isFavorite() const { return favorite; }
    // Favourites sort first and show the favourite icon; others the target's own icon.
    void setFavorite(bool on);
    // The icon of the target's connection state, or the favourite icon.
    void updateIcon();

private:
    TargetInterface *shown;
    QString classNameText;
    int presentCount = 0;
    bool favorite = false;
};
