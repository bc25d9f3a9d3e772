/*
 * Checks the exact bytes that the progress bar and the progress indicator write to a console. Both
 * write to a temporary file, and each check takes back the part written since the last one. The
 * bar reads its time from a variable that the tests move forward by hand, so elapsed times are the
 * same in every run. Output left untaken by one step turns up in the next check.
 */
#include "base/core/TextProgressBar.h"
#include "base/core/TextProgressIndicator.h"

#include <QByteArray>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

uint64_t fakeNow = 0;

uint64_t fakeClock()
{
    return fakeNow;
}

// A console stand-in: collects what is written and hands back what is new.
class Console
{
public:
    Console() : stream(std::tmpfile()) {}
    ~Console() { std::fclose(stream); }

    QByteArray take()
    {
        std::fflush(stream);
        // The position is the end of the text so far: each take leaves it there and the writers
        // add behind it.
        const long end = std::ftell(stream);
        QByteArray text(int(end - read), '\0');
        std::fseek(stream, read, SEEK_SET);
        const size_t got = std::fread(text.data(), 1, size_t(text.size()), stream);
        text.resize(int(got));
        // C asks for a repositioning between reading and writing the same stream; going to the end
        // also makes the next output append.
        std::fseek(stream, 0, SEEK_END);
        read = end;
        return text;
    }

    FILE *stream;

private:
    long read = 0;
};

class ProgressBarTest : public ::testing::Test
{
protected:
    ProgressBarTest() : bar(80)
    {
        bar.setOutput(console.stream);
        bar.setClock(fakeClock);
        // The clock is shared by the whole file, so each test sets it back before it starts.
        fakeNow = 1000000;
    }

    // The text fills 79 of the bar's 80 columns. "Loading" takes 7, the brackets and their blanks
    // 4 and the percentage 5, which leaves 63 for stars and dots; with "Task" it is 66.
    static QByteArray line(const char *description, int stars, int dots, const char *percent)
    {
        return QByteArray("\r") + description + " [" + QByteArray(stars, '*') + QByteArray(dots, '.') + "] " + percent;
    }
    // 79 blanks cover whatever line() describes, and the second return puts the next text at
    // column 0.
    static QByteArray blankLine() { return "\r" + QByteArray(79, ' ') + "\r"; }

    // Declared before the bar, so the stream is closed only after the bar is destroyed.
    Console console;
    TextProgressBar bar;
};

} // namespace

TEST_F(ProgressBarTest, BarAndRedrawing)
{
    bar.progress(50, 100, QStringLiteral("Loading"));
    // Half of 63 is 31.5, rounded down to 31 stars.
    EXPECT_EQ(console.take(), line("Loading", 31, 32, " 50% "));
    bar.progress(50);
    EXPECT_EQ(console.take(), QByteArray());
    // 51 and 52 per cent both give 32 stars: the percentage alone changes the line.
    bar.progress(51);
    EXPECT_EQ(console.take(), line("Loading", 32, 31, " 51% "));
    bar.progress(52);
    EXPECT_EQ(console.take(), line("Loading", 32, 31, " 52% "));

    // A message goes above the bar, which is drawn again.
    bar.message(QStringLiteral("note"));
    EXPECT_EQ(console.take(), blankLine() + "note\n" + line("Loading", 32, 31, " 52% "));
}

TEST_F(ProgressBarTest, NoStepsShowsFullStopsUntilCompletion)
{
    bar.progress(5, 0, QStringLiteral("Task"));
    EXPECT_EQ(console.take(), line("Task", 0, 66, "  0% "));
    fakeNow += 20;
    // The total comes only with this call, and the name is still that of the first. The full bar
    // is drawn before it is wiped for the summary.
    bar.progress(10, 10);
    EXPECT_EQ(console.take(), line("Task", 66, 0, "100% ") + blankLine() + "Task completed in 20.0 milliseconds\n");
    // Nothing is drawn without a task, and reaching the end of one that was never named says nothing.
    bar.progress(3, 10);
    EXPECT_EQ(console.take(), QByteArray());
    bar.progress(10);
    EXPECT_EQ(console.take(), QByteArray());
}

// A task that fails part of the way leaves no line and no word of completion.
TEST_F(ProgressBarTest, AnAbandonedTaskSaysNothingOfCompletion)
{
    bar.progress(40, 100, QStringLiteral("Verifying"));
    console.take();
    bar.abandon();
    EXPECT_EQ(console.take(), blankLine());
    // The task ended with abandon(), so neither reaching the old total nor abandoning again writes
    // anything.
    bar.progress(100);
    bar.abandon();
    EXPECT_EQ(console.take(), QByteArray());
}

// Seconds are used only above 1000 milliseconds. The rate is steps over time: 3000 in 1.5 seconds
// gives 2000.0, and an elapsed time of 0 counts as one millisecond, giving 3000000.0.
TEST_F(ProgressBarTest, CompletionSummary)
{
    const struct {
        uint64_t elapsed;
        const char *units;
        bool showTime;
        const char *summary;
    } cases[] = {
        {800, nullptr, true, "Erase completed in 800.0 milliseconds\n"},
        {1000, nullptr, true, "Erase completed in 1000.0 milliseconds\n"},
        {1500, nullptr, true, "Erase completed in 1.5 seconds\n"},
        {1500, "bytes", true, "Erase completed in 1.5 seconds (2000.0 bytes/sec)\n"},
        {0, "bytes", false, "Erase completed (3000000.0 bytes/sec)\n"},
    };
    for (const auto &c : cases) {
        bar.setShowElapsedTime(c.showTime);
        bar.progress(0, 3000, QStringLiteral("Erase"), c.units);
        console.take();
        fakeNow += c.elapsed;
        bar.progress(3000);
        const QByteArray output = console.take();
        EXPECT_TRUE(output.endsWith(blankLine() + c.summary)) << output.constData();
    }
    // Units and description are gone after a completed task.
    bar.progress(1, 2, QStringLiteral("Next"));
    // The elapsed-time setting outlasts a task: the last case turned it off, so these 10
    // milliseconds go unmentioned.
    fakeNow += 10;
    bar.progress(2);
    EXPECT_TRUE(console.take().endsWith(blankLine() + "Next completed\n"));
}

TEST(ProgressIndicator, PercentageBehindTheLabel)
{
    Console console;
    {
        TextProgressIndicator indicator(QString::fromUtf8("Downloading caf\xc3\xa9"), console.stream);
        EXPECT_EQ(console.take(), QByteArray("Downloading caf\xc3\xa9 "));
        indicator.setProgress(0, 5);
        EXPECT_EQ(console.take(), QByteArray(" (0%)"));
        // The total is the first argument here, whereas the bar takes the step first.
        indicator.setProgress(200, 100);
        // Each old character is erased by a backspace, a blank and a backspace: " (0%)" has five.
        EXPECT_EQ(console.take(), QByteArray("\b \b").repeated(5) + " (50%)");
        // 101 of 200 is 50.5 %, cut to 50, so nothing is redrawn.
        indicator.setProgress(200, 101);
        EXPECT_EQ(console.take(), QByteArray());
        // Beyond the total the indicator stays at 100 %.
        indicator.setProgress(100, 5000);
        EXPECT_EQ(console.take(), QByteArray("\b \b").repeated(6) + " (100%)");
    }
    // The destructor, run at the end of the block above, removes the percentage and ends the line.
    EXPECT_EQ(console.take(), QByteArray("\b \b").repeated(7) + "\n");
}
