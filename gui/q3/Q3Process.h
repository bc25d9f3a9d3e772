#pragma once
// The Qt 3 child process: a program started with its arguments in a working directory, its output
// read by lines on each of its two channels, and one announcement when it has ended.
#include <QByteArray>
#include <QDir>
#include <QObject>
#include <QStringList>

class QProcess;

class Q3Process : public QObject
{
    Q_OBJECT

public:
    explicit Q3Process(QObject *parent = nullptr, const char *name = nullptr);
    ~Q3Process() override;

    // The first word is the program.
    void setArguments(const QStringList &arguments);
    QStringList arguments() const { return words; }
    void setWorkingDirectory(const QDir &directory);
    // Each entry NAME=value; null keeps this process's environment. False when the program could
    // not be started.
    bool start(const QStringList *environment = nullptr);
    bool isRunning() const;
    // Whether the program ended by itself; the status is its exit code then and 0 otherwise.
    bool normalExit() const;
    int exitStatus() const;
    void kill() const;

    bool canReadLineStdout() const;
    bool canReadLineStderr() const;
    // A line without its line end; at the end the unfinished rest; empty when nothing is left.
    QString readLineStdout();
    QString readLineStderr();

signals:
    void readyReadStdout();
    void readyReadStderr();
    void processExited();

private:
    QString readLine(int channel);
    bool canReadLine(int channel) const;

    QProcess *process;
    QStringList words;
};
