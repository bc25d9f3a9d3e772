#pragma once
// The status-bar icon that shows while an installed package has a newer version in the package
// list; clicking it asks for the updates.
#include <gui/help/CorvelUpdateIcon.h>

class PackageUpdateIcon : public CorvelUpdateIcon
{
    Q_OBJECT

public:
    explicit PackageUpdateIcon(QWidget *parent);

signals:
    // The main window offers the updates.
    void activated();

public slots:
    // Shown exactly when some package has an update.
    void refresh() override;

protected:
    void activate() override;
};
