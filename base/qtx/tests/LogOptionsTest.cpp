/*
 * Checks that log options given to a parser change the global log state, and that environment
 * settings applied afterwards override them. The lambda sets up its own error record, parses
 * options in steps, noting logMask after each, then applies the environment and logs one message.
 * The files are examined after it has run.
 */
#include "LogOptions.h"

#include "ArgParse.h"
#include "ErrorRecord.h"
#include "Logging.h"
#include "base/core/tests/RunApart.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <regex>

namespace {

// A program's parser with nothing but the log options.
class LogParser : public QTx::ArgParse
{
public:
    // The options belong to pass 0, so parsing with pass 1 below leaves logMask at 5.
    LogParser() { QTx::addLogOptions(*this, 0); }
    void argument(const QString &) override {}
};

} // namespace

TEST(LogOptions, OptionsReachTheLogAndTheEnvironmentWins)
{
    QTemporaryDir dir;
    const QString optionLog = dir.filePath("option.log"), environmentLog = dir.filePath("environment.log");
    EXPECT_APART([&] {
        QString errors;
        QTextStream stream(&errors);
        ErrorRecord record("prog", stream);
        ErrorRecord::setCurrent(&record);
        LogParser parser;
        parser.parse({"-log", optionLog, "-log-level", "258", "-log-time"}, 0);
        const bool levelTaken = logMask == 7;
        parser.parse({"-log-flags", "5"}, 0);
        const bool maskTaken = logMask == 5;
        parser.parse({"-log-level", "1"}, 1); // another pass: no effect
        setenv("CORVEL_LOG_FILE", environmentLog.toLocal8Bit().constData(), 1);
        // With no level in the environment, the mask from the options must survive.
        unsetenv("CORVEL_LOG_LEVEL");
        applyLogEnvironment();
        logMessage("error", 1, "logged");
        return levelTaken && maskTaken && logMask == 5 && record.errorCount == 0;
    });
    // The option's file must not even be created, so naming it may not open it.
    EXPECT_FALSE(QFile::exists(optionLog));
    QFile log(environmentLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The time prefix comes from -log-time, which still holds although the file was replaced.
    EXPECT_TRUE(std::regex_match(log.readAll().toStdString(), std::regex("\\[\\d+ms\\] error: logged\n")));
}
