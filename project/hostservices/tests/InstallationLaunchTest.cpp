/*
 * Launches a shell script in place of an installed IDE and compares the arguments it records with
 * the words that were passed. The launch returns at once, so the test has to wait for the script's
 * record to appear.
 */
#include "InstallationLaunch.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(InstallationLaunchTest, WordsReachTheOtherInstallationAsTheyStand)
{
    QTemporaryDir directory;
    // The space checks that the executable's path is itself kept as one word.
    const QString executable = directory.filePath("bin halvane");
    const QString record = directory.filePath("arguments");
    QFile script(executable);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Writes its arguments one per line, then renames the file into place, so that a reader never sees half of it.
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + record.toUtf8() +
                 ".part\"\nmv \"" + record.toUtf8() + ".part\" \"" + record.toUtf8() + "\"\n");
    // Closing flushes the script, which must be complete before it is run.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Each word holds something a shell or macro expansion would act on: a space, a command
    // separator, a redirection, a macro and a command substitution.
    const QStringList arguments = {"my solution.duz", "; touch injected", "> redirected", "$(HOME)", "`id`"};
    QStringList words = arguments;
    launchInstallation(InstallationRecord{QStringLiteral("Halvane"), VersionNumber(), executable}, words);
    EXPECT_EQ(words, QStringList(executable) + arguments);

    // If the 30 seconds run out, opening the record below fails the test.
    QDeadlineTimer deadline(30000);
    while (!QFile::exists(record) && !deadline.hasExpired())
        QThread::msleep(10);
    QFile received(record);
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(received.readAll()), arguments.join('\n') + '\n');
    EXPECT_FALSE(QFile::exists(directory.filePath("injected")));
    EXPECT_FALSE(QFile::exists(directory.filePath("redirected")));
}

} // namespace
