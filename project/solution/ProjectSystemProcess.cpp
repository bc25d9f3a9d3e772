/*
 * Runs a command to its end inside the constructor: it sets the environment, starts the program
 * and polls until it finishes, while ProgressProcess passes each output line on as a progress
 * message.
 */
#include "ProjectSystemProcess.h"
#include "Process.h"
#include "ProjectLoadProgressInterface.h"
#include "SystemServices.h"

#include <unistd.h>

namespace {
class ProgressProcess : public Process
{
public:
    explicit ProgressProcess(ProjectLoadProgressInterface *progress) : progress(progress) {}

protected:
    void output(bool, const char *line) override
    {
        if (progress)
            progress->message(QString::fromLocal8Bit(line));
    }

private:
    ProjectLoadProgressInterface *progress;
};
}

ProjectSystemProcess::ProjectSystemProcess(ProjectLoadProgressInterface *progress, const QStringList &words,
                                           const QString &workingDirectory, const QStringList &environment)
{
    for (const QString &entry : environment) {
        // Only the first "=" splits an entry: "A=b=c" sets A to "b=c", and a bare "A" sets A to
        // empty.
        const int equals = entry.indexOf(QLatin1Char('='));
        QTx::setEnvironmentVariable((equals < 0 ? entry : entry.left(equals)).toLocal8Bit().constData(),
                                    (equals < 0 ? QString() : entry.mid(equals + 1)).toLocal8Bit().constData());
    }
    if (progress)
        progress->beginGroup(words.join(QLatin1Char(' ')), 1);
    std::vector<std::string> argv;
    for (const QString &word : words)
        argv.push_back(word.toLocal8Bit().toStdString());
    ProgressProcess process(progress);
    const QByteArray directory = workingDirectory.toLocal8Bit();
    // With no words or a failed start the block is skipped and status keeps its initial -1; the
    // progress group is closed either way.
    if (!argv.empty() && process.start(argv, {}, directory.constData(), true, false) == 0) {
        int exit = -1;
        while (process.poll(exit) == 1) {
            if (progress)
                progress->processEvents();
            // Waits a millisecond between polls, so the loop does not spin while progress events
            // are still handled.
            usleep(1000);
        }
        status = exit;
    }
    if (progress)
        progress->endGroup();
}
