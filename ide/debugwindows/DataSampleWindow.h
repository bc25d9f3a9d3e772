#pragma once
// The dock window of sampled data values. Nothing in this start-up makes one; where a layout places
// it, it goes to the right-hand middle site in every perspective.
#include <gui/shell/CorvelDockWindow.h>

class DataSampleWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    DataSampleWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                     const char *name, Qt::WindowFlags flags = {});

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockRightMiddle"); }
};
