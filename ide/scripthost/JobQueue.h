#pragma once
// Command jobs run one after another as child processes, their output going line by line to a
// text view or to the build log; a job named "filecopy" is a file copy done by the IDE itself.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class BuildLog;
class Q3Process;
class QTextEdit;

class JobQueue : public QObject
{
    Q_OBJECT

public:
    struct Job
    {
        QString title;
        QString workingDirectory;
        // The first word is the program, or "filecopy" with the source and destination after it.
        QStringList command;
        // Entries NAME=value; empty keeps the IDE's own environment.
        QStringList environment;
    };

    JobQueue(QObject *parent, QTextEdit *textOutput, bool showCommandLines);
    JobQueue(QObject *parent, BuildLog *buildLog, bool showCommandLines);

    // Waits behind the jobs already queued; start() runs the queue.
    void addJob(const Job &job);
    int waitingJobs() const { return jobs.size(); }
    bool isRunning() const;
    bool isBusy() const;
    static QString commandText(const Job &job);

public slots:
    void start();
    void clear();
    void kill();
    void setShowCommandLines(bool on);
    void processExited();
    void readyReadStdout();
    void readyReadStderr();

signals:
    void jobDone(int status);
    void allJobsDone();

private:
    void output(const QString &text, bool isError);
    // True when the job's process was started; a finished copy or a failed start has reported.
    bool runJob(const Job &job);

    QList<Job> jobs;
    Q3Process *process = nullptr;
    QTextEdit *textOutput = nullptr;
    BuildLog *buildLog = nullptr;
    bool showCommandLines;
};
