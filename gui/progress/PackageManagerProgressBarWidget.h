#pragma once
// A label, a progress bar and a second label stacked, as the package manager shows its downloads.
#include <QWidget>

class CorvelProgressBar;
class QLabel;

class PackageManagerProgressBarWidget : public QWidget
{
public:
    explicit PackageManagerProgressBarWidget(QObject *owner);

    QLabel *upperLabel() const { return upper; }
    CorvelProgressBar *progressBar() const { return bar; }
    QLabel *lowerLabel() const { return lower; }

private:
    QLabel *upper;
    CorvelProgressBar *bar;
    QLabel *lower;
};
