/*
 * Forks a child per logging case, lets it choose a destination and write, then compares in the
 * parent the exact text left on disk. The fixture's temporary directory and log path exist before
 * the fork, so both processes mean the same file. A child reports its own checks through the
 * returned bool. In the child the destination has to be set before the first write. The level and
 * mask conversions write nothing and are checked in the test process itself.
 */
#include "Logging.h"

#include "RunApart.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

// The log resolves its destination once per process, so every case runs in a fresh fork.
class Logging : public testing::Test
{
protected:
    std::string readLog() const
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    QTemporaryDir dir;
    // Built from dir, so it has to stay declared after it.
    const std::string path = dir.filePath("log.txt").toStdString();
};

TEST_F(Logging, MessagesAndHexDumps)
{
    EXPECT_APART([this] {
        setLogFile(path.c_str());
        logMessage("error", 1, "bad value %d", 5);
        logMessage("warning", 1, "%s", ""); // empty text: no head, no line end
        // The zero leaves the line open, so the next message continues it as "progress ends".
        logMessage(nullptr, 0, "progress");
        logMessage(nullptr, 1, " ends");
        const unsigned char bytes[] = {0x01, 0xAB, 0xFF};
        // Of the flags, 1 ends the line and 2 appends the length; 3 does both. The empty dump with
        // 2 therefore runs straight into the "01" of the next one.
        logHexDump("dump", 3, bytes, 3);
        logHexDump("none", 2, bytes, 0);
        logHexDump(nullptr, 1, bytes, 1);
        return true;
    });
    EXPECT_EQ(readLog(), "error: bad value 5\nprogress ends\ndump: 01 AB FF (length = 3)\n"
                         "none:  (length = 0)01\n");
}

TEST_F(Logging, NoDestinationAtFirstWriteKeepsTheLogOff)
{
    EXPECT_APART([this] {
        logMessage("error", 1, "lost");
        setLogFile(path.c_str());
        logMessage("error", 1, "also lost");
        // The first write settled on no destination, so naming a file afterwards must not even
        // create it.
        return access(path.c_str(), F_OK) != 0;
    });
}

TEST_F(Logging, StandardStreamNamesAndLookAlikes)
{
    struct Case { const char *destination; const char *expectOut; const char *expectErr; };
    const Case cases[] = {{"-", "x: y\n", ""}, {"stdout", "x: y\n", ""}, {"stderr", "", "x: y\n"},
                          {"stdout.txt", "", ""}};
    for (const Case &c : cases) {
        const std::string out = dir.filePath("out").toStdString(), err = dir.filePath("err").toStdString();
        EXPECT_APART([&] {
            freopen(out.c_str(), "w", stdout);
            freopen(err.c_str(), "w", stderr);
            // The look-alike "stdout.txt" is a relative file name; changing directory puts it in
            // the temporary directory, and only the child moves.
            if (chdir(dir.path().toLocal8Bit().constData()) != 0)
                return false;
            setLogFile(c.destination);
            logMessage("x", 1, "y");
            return true;
        });
        std::ifstream o(out), e(err);
        std::stringstream outText, errText;
        outText << o.rdbuf();
        errText << e.rdbuf();
        EXPECT_EQ(outText.str(), c.expectOut) << c.destination;
        EXPECT_EQ(errText.str(), c.expectErr) << c.destination;
    }
    std::ifstream file(dir.filePath("stdout.txt").toStdString());
    std::string line;
    EXPECT_TRUE(std::getline(file, line) && line == "x: y");
}

TEST_F(Logging, LevelsAndMasks)
{
    // Level n sets the lowest n + 1 bits: level 2 gives 7. From 31 on, all bits are set, which
    // reads as -1.
    const std::pair<unsigned, int> levels[] = {{0, 1}, {1, 3}, {2, 7}, {30, 0x7FFFFFFF}, {31, -1}, {200, -1}};
    for (const auto &[level, mask] : levels) {
        setLogLevel(level);
        EXPECT_EQ(logMask, mask) << level;
    }
    setLogLevelText("258"); // options take the level modulo 256
    EXPECT_EQ(logMask, 7);
    // Taken as the mask itself, in decimal: 19 is 0x13.
    setLogMaskText("19");
    EXPECT_EQ(logMask, 0x13);
}

TEST_F(Logging, EnvironmentOverridesOptionsOnlyWithAFile)
{
    EXPECT_APART([this] {
        setLogLevel(2);
        setenv("CORVEL_LOG_LEVEL", "0", 1);
        unsetenv("CORVEL_LOG_FILE");
        applyLogEnvironment();
        // Without a log file in the environment its level 0 is ignored, and level 2 keeps its mask
        // of 7.
        if (logMask != 7)
            return false;
        setLogFile("stderr");
        setenv("CORVEL_LOG_FILE", path.c_str(), 1);
        applyLogEnvironment();
        logMessage("error", 1, "here");
        return logMask == 1;
    });
    EXPECT_EQ(readLog(), "error: here\n");
}

TEST_F(Logging, TimeStampsInLineHeads)
{
    EXPECT_APART([this] {
        setLogFile(path.c_str());
        startLogElapsedTime();
        logMessage(nullptr, 1, "first");
        startLogTime();
        logMessage("error", 1, "second");
        return true;
    });
    // The second clock, started while the log is in use, adds a second figure to the heads that
    // follow.
    const std::regex expected("\\[ *\\d+ms\\] first\n\\[\\d+ms +\\d+ms\\] error: second\n");
    EXPECT_TRUE(std::regex_match(readLog(), expected)) << readLog();
}

TEST_F(Logging, LongTextIsCutButFullLengthReturned)
{
    const std::string longText(70000, 'a');
    EXPECT_APART([&] {
        setLogFile(path.c_str());
        // The return value counts the formatted text, 70000, although 65535 characters reach the
        // file.
        const bool counted = logPrintf("%s", longText.c_str()) == 70000;
        logFlush();
        return counted;
    });
    EXPECT_EQ(readLog(), longText.substr(0, 65535));
}
