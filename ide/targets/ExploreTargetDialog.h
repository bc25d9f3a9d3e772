#pragma once
// The devices of the JTAG chain behind a target, scanned when the dialog is made; "Connect"
// is offered for a device the target can debug while a project is active.
#include <gui/dialogs/CorvelDialog.h>

class CorvelListView;
class ExploreTargetListViewItem;
class TargetJTAGInterface;

class ExploreTargetDialog : public CorvelDialog
{
    Q_OBJECT

public:
    ExploreTargetDialog(QWidget *parent, TargetJTAGInterface *jtag);

    // The current device row, or null.
    ExploreTargetListViewItem *currentDevice() const;

    CorvelListView *deviceList;
    unsigned totalIRLength = 0;
    unsigned deviceCount = 0;

public slots:
    void selectionChanged();
};
