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
    // Shown at once, also while the caller keeps the event loop waiting.
    void setStatusText(const QString &text);
    void setDetailText(const QString &text);

private:
    QLabel *upper;
    CorvelProgressBar *bar;
    QLabel *lower;
};
