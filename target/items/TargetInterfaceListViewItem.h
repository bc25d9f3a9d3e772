#pragma once
// One row of the targets window: the target it shows, its class name, how many probes of its
// kind are present and whether it is a favourite. The widget row comes with the widget toolkit.
#include <QString>

class TargetInterface;

class TargetInterfaceListViewItem
{
public:
    // `backgroundScan`: the setting "Environment/Targets Window/Background Target Scan".
    TargetInterfaceListViewItem(TargetInterface *target, const QString &className, bool backgroundScan);

    // Column 0, part 0: "Connected", "Present", "<n> Present" or nothing.
    QString adornmentText(int column, int part) const;
    QString text() const;
    void setFavorite(bool on) { favorite = on; }
    bool isFavorite() const { return favorite; }
    // Favourites sort before every other row.
    int sortRank() const { return favorite ? -1 : 0; }
    TargetInterface *target() const { return shown; }
    const QString &className() const { return classNameText; }

private:
    TargetInterface *shown;
    QString classNameText;
    int present;
    bool favorite = false;
};
