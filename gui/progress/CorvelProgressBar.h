#pragma once
// The flat progress bar: a faint rounded capsule whose filled part grows from the left in the
// colour scheme's accent colour; its painter also draws bars inside list cells.
#include <QFrame>

class CorvelProgressBar : public QFrame
{
    Q_OBJECT

public:
    explicit CorvelProgressBar(QWidget *parent);

    int totalSteps() const { return total; }
    int progress() const { return current; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static int barHeight(const QFontMetrics &metrics);
    static void paintBar(QPainter *painter, const QColor &background, int x, int y, int width, int height, int total,
                         int progress);
    // The active colour scheme's colour once schemes are loaded, else the built-in blue.
    static QColor accentColor();

public slots:
    void reset();
    virtual void setTotalSteps(int total);
    virtual void setProgress(int progress);
    void setProgress(int progress, int total);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int total = 100;
    int current = -1;
};
