#pragma once
// A compact progress bar with a text beside it, as in download and package lists.
#include <QWidget>

class ProgressLabel : public QWidget
{
    Q_OBJECT
public:
    ProgressLabel(QWidget *parent, const char *name);

    int progress() const { return done; }
    int totalSteps() const { return total; }
    int doneWidth() const { return doneBar; }
    int remainingWidth() const { return remainingBar; }
    QString text() const { return label; }
    void setMaximumBarWidth(int pixels) { maxBar = pixels; }
    // The bar's pixel widths of the done and remaining parts; true when either changed.
    bool updateBarWidths();

public slots:
    void setTotalSteps(int steps);
    void setProgress(int progress);
    void incrementProgress(int by);
    void incrementProgress();
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int barWidth() const { return qMin(maxBar, width() / 3); }

    int done = 0;
    int total = 1;
    int doneBar = 0;
    int remainingBar = 0;
    QString label;
    int maxBar = 150;
};
