#pragma once
// One command of a build step as a child process that leads its own process group, started
// with posix_spawn (no copy of the builder's memory per command) and polled without blocking;
// its standard output and error come back as lines through one pipe. The spawn itself runs on a
// thread of its own: it holds the caller until the child has replaced its image, which under
// load takes longer than the step's planning, and the request's other slots must not wait for it.
#include "BackgroundCall.h"

#include <QStringList>
#include <string>
#include <vector>

class SpawnedCommand
{
public:
    SpawnedCommand() = default;
    ~SpawnedCommand();
    SpawnedCommand(const SpawnedCommand &) = delete;
    SpawnedCommand &operator=(const SpawnedCommand &) = delete;

    // False when a redirection is not one of "<", ">", ">>", "2>", "2>>" followed by its file
    // (relative to the working directory) or no pipe could be made. A program that cannot be
    // started ends at the first poll that finds its spawn over, with startFailed set.
    bool start(const QStringList &arguments, const QString &workingDirectory,
               const QStringList &redirections = QStringList());
    // Reads what output there is without waiting; true once the child has ended, with its status
    // (the exit code, or 128 plus the signal of a killed child).
    bool finished(int &status, QStringList &lines);
    // Hangs up the whole group, then kills it when it has not ended after a bounded wait.
    void terminate();
    bool running() const { return pid > 0 || launcher.pending(); }
    bool startFailed() const { return failedStart; }
    // What to sleep on until the command has news: its output pipe, and a descriptor that becomes
    // readable when the child ends (a child closes its output a moment before it can be
    // collected, and a grandchild may keep it open long after).
    void waitDescriptors(std::vector<int> &descriptors) const;

private:
    void readOutput(QStringList &lines, bool atEnd);
    // Collects the spawning thread once it is over (waiting for it if asked); false while it runs.
    bool launched(bool wait);
    void forgetProcess();

    int pid = 0;
    int pipe = -1;
    int processDescriptor = -1;
    std::string pending;
    BackgroundCall launcher;
    int launchedPid = -1;
    bool failedStart = false;
};
