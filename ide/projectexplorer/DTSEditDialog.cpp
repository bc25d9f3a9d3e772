#include "DTSEditDialog.h"

#include <gui/lists/CorvelListView.h>
#include <gui/lists/ListServices.h>

#include <QVBoxLayout>

DTSEditDialog::DTSEditDialog(QWidget *parent)
    : CorvelDialog(parent, "DTSEditDialog", false, "DTS Edit Dialog", 60), list(new CorvelListView(this, "DTSNodes"))
{
    mainLayout()->addWidget(list);
}

void DTSEditDialog::showOverlayedChanged(int on)
{
    showBoldRows(list, on != 0);
}
