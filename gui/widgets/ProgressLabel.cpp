/*
 * Draws a progress bar with a text to its right. Progress is turned into two pixel widths, done
 * and remaining, and a new value repaints only when these change.
 */
#include "ProgressLabel.h"

#include <gui/paint/FillStyle.h>
#include <gui/paint/ToolkitLook.h>

#include <QPainter>
#include <qdrawutil.h>

ProgressLabel::ProgressLabel(QWidget *parent, const char *name) : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

void ProgressLabel::setTotalSteps(int steps)
{
    // A total of zero or less is refused, as updateBarWidths() divides by it.
    if (steps == total || steps <= 0)
        return;
    total = steps;
    doneBar = remainingBar = 0;
    // Progress must not exceed the total, or the done part would outgrow the bar.
    done = qMin(done, steps);
    repaint();
}

void ProgressLabel::setProgress(int progress)
{
    progress = qMin(progress, total);
    if (progress == done)
        return;
    done = progress;
    // With 1000 steps on 100 pixels, about every tenth step repaints.
    if (updateBarWidths())
        repaint();
}

void ProgressLabel::incrementProgress(int by)
{
    setProgress(done + by);
}

void ProgressLabel::incrementProgress()
{
    incrementProgress(1);
}

void ProgressLabel::setText(const QString &text)
{
    if (text == label)
        return;
    label = text;
    repaint();
}

bool ProgressLabel::updateBarWidths()
{
    const int room = barWidth() - 2;
    // Example: 1 of 3 steps with a room of 100 gives 33 done and 67 remaining. The product is
    // taken in 64 bits, since large step counts times the width can exceed an int.
    const int newDone = done != total ? int(qint64(done) * room / total) : room;
    const int newRemaining = done != total ? room - newDone : 0;
    const bool changed = newDone != doneBar || newRemaining != remainingBar;
    doneBar = newDone;
    remainingBar = newRemaining;
    return changed;
}

void ProgressLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int bar = barWidth();
    const int h = height();
    qDrawPlainRect(&p, 0, 0, bar, h, palette().color(QPalette::Midlight), 1, nullptr);
    // Needed here too, because setTotalSteps() resets both widths to 0 before it repaints.
    updateBarWidths();
    FillStyle(54).paint(&p, QRectF(1, 1, doneBar, h - 2), true, 0);
    if (remainingBar != 0)
        FillStyle(57).paint(&p, QRectF(doneBar + 1, 1, remainingBar, h - 2), true, 0);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(bar + 5, 0, width() - bar, h), Qt::AlignLeft | Qt::AlignVCenter,
               elideText(label, fontMetrics(), width() - bar - 5));
}
