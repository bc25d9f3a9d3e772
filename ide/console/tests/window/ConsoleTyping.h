#pragma once
// Types a line into a console the way a user does, and reads back what its owner printed.
#include <console/ConsoleWidget.h>

#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

// Types the line and Return; what the console printed below it before the next prompt ">".
inline QString enterLine(ConsoleWidget *console, const QString &line)
{
    const int before = console->lineCount();
    QTest::keyClicks(console, line);
    QTest::keyClick(console, Qt::Key_Return);
    QStringList printed;
    for (int i = before; i < console->lineCount() - 1; ++i)
        printed << console->lineText(i);
    EXPECT_EQ(console->lineText(console->lineCount() - 1), ">") << "the prompt returns";
    return printed.join('\n');
}
