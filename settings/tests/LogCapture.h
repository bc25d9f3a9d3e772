#pragma once
// Runs code in a forked copy of the test with warnings logged to a file and returns what was
// logged: the log chooses its destination once per process, so each capture needs a fresh one.
#include <base/core/Logging.h>

#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

template <class Code>
std::string logOutputOf(Code code)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("log.txt").toStdString();
    pid_t child = fork();
    if (child == 0) {
        setLogFile(path.c_str());
        setLogMask(3);
        code();
        logFlush();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps the test's own process from writing log lines, so that its first line, and with it the
// log's destination, is left to the captures.
class QuietLog
{
public:
    QuietLog() : saved(logMask) { setLogMask(0); }
    ~QuietLog() { setLogMask(saved); }
    QuietLog(const QuietLog &) = delete;
    QuietLog &operator=(const QuietLog &) = delete;

private:
    int saved;
};
