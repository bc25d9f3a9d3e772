#pragma once
// One command of a build step as a child process that leads its own process group, started
// with posix_spawn (no copy of the builder's memory per command) and polled without blocking;
// its standard output and error come back as lines through one pipe.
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

    // False when the program could not be started or a redirection is not one of "<", ">", ">>",
    // "2>", "2>>" followed by its file (relative to the working directory).
    bool start(const QStringList &arguments, const QString &workingDirectory,
               const QStringList &redirections = QStringList());
    // Reads what output there is without waiting; true once the child has ended, with its status
    // (the exit code, or 128 plus the signal of a killed child).
    bool finished(int &status, QStringList &lines);
    // Hangs up the whole group, then kills it when it has not ended after a bounded wait.
    void terminate();
    bool running() const { return pid > 0; }
    // What to sleep on until the command has news: its output pipe, and a descriptor that turns
    // readable when the child ends.
    void waitDescriptors(std::vector<int> &descriptors) const;

private:
    void readOutput(QStringList &lines, bool atEnd);
    void forgetProcess();

    int pid = 0;
    int pipe = -1;
    int endDescriptor = -1;
    std::string pending;
};
