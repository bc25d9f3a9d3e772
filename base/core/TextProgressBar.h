#pragma once
// A self-overwriting progress line on the console: the task, a bar of "*" and "." and a
// percentage, ended by a summary with the elapsed time and the rate.
#include <QObject>
#include <QString>
#include <cstdint>
#include <cstdio>

class TextProgressBar : public QObject
{
    Q_OBJECT
public:
    explicit TextProgressBar(int width, QObject *parent = nullptr);

    // Standard output unless a test hands in another stream.
    void setOutput(FILE *stream) { out = stream; }
    // The monotonic clock unless a test hands in another one.
    void setClock(uint64_t (*milliseconds)()) { clock = milliseconds; }

public slots:
    // -1 for step or steps keeps that value; an empty description and null units keep theirs.
    // The task is complete when the step given equals the steps.
    void progress(int step, int steps, const QString &description, const char *units);
    void progress(int step, int steps, const QString &description);
    void progress(int step, int steps);
    void progress(int step);
    void message(const QString &text);
    void clearLine();
    // Ends a task that did not complete: its line goes, and no summary says it completed.
    void abandon();
    void setShowElapsedTime(bool show);
    void setTaskDescription(const QString &description);
    void setUnits(const char *units);

private:
    void draw();
    void complete();

    int width;
    int steps = 0;
    int step = 0;
    QString taskDescription;
    QString units;
    int barLength = 0;
    uint64_t startTime = 0;
    bool showElapsedTime = true;
    int lastCount = -1;
    int lastPercent = -1;
    FILE *out = stdout;
    uint64_t (*clock)();
};
