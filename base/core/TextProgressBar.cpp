#include "TextProgressBar.h"

#include "SystemServices.h"

#include <algorithm>

TextProgressBar::TextProgressBar(int width, QObject *parent)
    : QObject(parent), width(std::max(width, 1)), clock(QTx::monotonicTimeMilliseconds)
{
}

void TextProgressBar::draw()
{
    if (taskDescription.isEmpty())
        return;
    int count = 0, percent = 0;
    if (steps != 0) {
        const double done = double(step) / double(steps);
        count = int(barLength * done);
        percent = int(done * 100);
    }
    if (count == lastCount && percent == lastPercent)
        return;
    std::fprintf(out, "\r%s [", taskDescription.toLocal8Bit().constData());
    for (int i = 0; i < barLength; ++i)
        std::fputc(i < count ? '*' : '.', out);
    for (int i = barLength; i < count; ++i)
        std::fputc('*', out);
    std::fprintf(out, "] %3d%% ", percent);
    lastCount = count;
    lastPercent = percent;
}

void TextProgressBar::complete()
{
    if (taskDescription.isEmpty())
        return;
    clearLine();
    const uint64_t elapsed = clock() - startTime;
    std::fprintf(out, "%s completed", taskDescription.toLocal8Bit().constData());
    if (showElapsedTime) {
        if (elapsed > 1000)
            std::fprintf(out, " in %0.1f seconds", double(elapsed) / 1000);
        else
            std::fprintf(out, " in %0.1f milliseconds", double(elapsed));
    }
    if (!units.isEmpty())
        std::fprintf(out, " (%0.1f %s/sec)", step / (double(std::max<uint64_t>(elapsed, 1)) / 1000),
                     units.toLocal8Bit().constData());
    std::fputc('\n', out);
    units.clear();
    taskDescription.clear();
    lastCount = lastPercent = -1;
}

void TextProgressBar::progress(int newStep, int newSteps, const QString &description, const char *newUnits)
{
    if (!description.isEmpty())
        setTaskDescription(description);
    if (newUnits)
        setUnits(newUnits);
    if (newSteps != -1)
        steps = newSteps;
    if (newStep != -1)
        step = newStep;
    draw();
    if (newStep == steps)
        complete();
    std::fflush(out);
}

void TextProgressBar::progress(int newStep, int newSteps, const QString &description)
{
    progress(newStep, newSteps, description, nullptr);
}

void TextProgressBar::progress(int newStep, int newSteps)
{
    progress(newStep, newSteps, QString(), nullptr);
}

void TextProgressBar::progress(int newStep)
{
    progress(newStep, -1, QString(), nullptr);
}

void TextProgressBar::message(const QString &text)
{
    clearLine();
    std::fprintf(out, "%s\n", text.toLocal8Bit().constData());
    lastCount = lastPercent = -1;
    draw();
    std::fflush(out);
}

void TextProgressBar::clearLine()
{
    std::fprintf(out, "\r%*s\r", width - 1, "");
}

void TextProgressBar::abandon()
{
    if (taskDescription.isEmpty())
        return;
    clearLine();
    std::fflush(out);
    units.clear();
    taskDescription.clear();
    lastCount = lastPercent = -1;
}

void TextProgressBar::setShowElapsedTime(bool show)
{
    showElapsedTime = show;
}

void TextProgressBar::setTaskDescription(const QString &description)
{
    taskDescription = description;
    barLength = width - description.toLocal8Bit().size() - 10;
    startTime = clock();
}

void TextProgressBar::setUnits(const char *newUnits)
{
    units = QString::fromLatin1(newUnits);
}
