#pragma once
// The package manager's "Progress" page: two captioned bars, the first for analysis, removal,
// downloads and installing one after the other, the second for installing while downloads still run.
#include <QWidget>

class PackageManagerProgressBarWidget;

class PackageManagerProgressWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PackageManagerProgressWidget(QWidget *parent);

    // 0 the first row, 1 the second (hidden until installing runs beside the downloads).
    PackageManagerProgressBarWidget *bar(int row) const { return bars[row]; }

private:
    PackageManagerProgressBarWidget *bars[2];
};
