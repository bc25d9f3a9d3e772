#pragma once
// Runs one external program as a child that its owner polls: the child's output comes back
// split into lines through `output`, and words such as "> file" at the end of a command
// line send its output into files instead.
#include <string>
#include <vector>

class Process
{
public:
    Process();
    virtual ~Process();
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;

    // Removes the redirection words (from the first one to the end) from a command line
    // as written and returns them. Callers that expand values into the words do this
    // first, so that no value can become a redirection.
    static std::vector<std::string> takeRedirections(std::vector<std::string> &words);

    // Takes the redirection words out of `words` and starts the rest. Returns -1 when
    // nothing could be started (no word, a failed pipe or fork, a program that cannot be
    // executed, a child of this object still running); with capture 0; without capture
    // the child's status when it ended at once, else 0 (such a child runs on its own and
    // is not tracked).
    int start(std::vector<std::string> &words, const char *workingDirectory, bool capture,
              bool inputPipe);
    // The same with the redirections given apart; no word of `words` is read as one.
    int start(const std::vector<std::string> &words, const std::vector<std::string> &redirections,
              const char *workingDirectory, bool capture, bool inputPipe);

    // 1 while the child runs; 0 once it has ended, or with no child, with the status:
    // the exit code as a signed 8-bit value (200 gives -56, 255 gives -1), the signal number
    // of a killed child, -1 before any child.
    // Waits up to 1 ms for output first.
    int poll(int &status) { return poll(status, 1); }
    // The same, waiting at most waitMilliseconds (0: not at all) for output. A caller that
    // watches many children sleeps on all their descriptors at once instead.
    int poll(int &status, int waitMilliseconds);
    // Hangs the child up and collects it (killing it outright when it ignores that);
    // returns its process id, 0 with no child, or the signal's failure.
    int kill();

    long writeInput(const void *bytes, unsigned count);
    // Ends the child's standard input, so a program that reads it sees the end at once.
    void closeInput();
    long readOutput(void *buffer, unsigned size);
    // A stream holds bytes after its last delivered line.
    bool hasPendingOutput() const;

    // "NAME=value" settings that later children get over the parent's environment; only they see
    // them, so a child can be handed a secret that must not stand on its command line.
    void setEnvironment(std::vector<std::string> settings) { environment = std::move(settings); }
    // Later children lead a process group of their own, which kill then signals as a whole.
    void setOwnProcessGroup(bool own) { ownProcessGroup = own; }
    // The child's open output pipes and a descriptor that turns readable when it ends, for a
    // caller that sleeps until one has news.
    void waitDescriptors(std::vector<int> &descriptors) const;

    int processId() const { return childId; }
    int exitStatus() const { return lastStatus; }

protected:
    // One complete line without its end, valid during the call only. It runs inside poll
    // and must not call back into this object.
    virtual void output(bool fromStandardOutput, const char *line) = 0;
    // The same line with its length, for readers that keep bytes after a NUL; by default the
    // line goes to output.
    virtual void outputBytes(bool fromStandardOutput, const char *line, size_t length);

private:
    // Takes on a started child and the parent's ends of its pipes.
    int adopt(int pid, int outputPipe, int errorPipe, int writePipe);
    // One output stream of the child: its pipe and the bytes not yet handed on as lines.
    struct Stream
    {
        int pipe = -1;
        std::string pending; // bytes after the last delivered line
        size_t scanned = 0;  // of `pending`, already searched for a line end
        bool afterCarriageReturn = false;
    };

    // Starts the program of `words` in the directory of the descriptor `directory` (or the suite's
    // own, AT_FDCWD), its output going into the redirection files that are open (-1: a pipe).
    int spawn(const std::vector<std::string> &words, const int redirectFiles[2], int directory, bool capture,
              bool inputPipe);
    void readAvailable(int stream, bool atEnd);
    void receive(int stream);
    void flushOutput();
    void finish(int status);
    void closeDescriptors();

    Stream streams[2];
    int childId = 0;
    int inputPipe = -1;
    int endDescriptor = -1;
    int lastStatus = -1;
    bool ownProcessGroup = false;
    std::vector<std::string> environment;
};
