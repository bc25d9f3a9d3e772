#pragma once
// The status-bar icon that shows while an installed package has a newer version in the package
// list; clicking it asks for the updates.
#include <QToolButton>

class PackageUpdateIcon : public QToolButton
{
    Q_OBJECT

public:
    explicit PackageUpdateIcon(QWidget *parent);

signals:
    void activated();

public slots:
    // Shown exactly when some package has an update.
    void refresh();
};
