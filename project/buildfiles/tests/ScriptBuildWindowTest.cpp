#include "ScriptBuildWindow.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {
// A main window whose build runs for a few event-loop turns and then records its outcome.
class FakeWindow : public ScriptBuildWindow
{
public:
    bool internalBuild(int operation, bool, bool) override
    {
        lastOperation = operation;
        started = !refuse;
        if (started) {
            building = true;
            turnsLeft = 3;
            tick();
        }
        return buildResult() <= Complete;
    }
    bool internalBuildStarted() const override { return started; }
    bool isBuilding() const override { return building; }
    int buildResult() const override { return result; }

    void tick()
    {
        QTimer::singleShot(0, [this] {
            if (--turnsLeft > 0)
                return tick();
            result = outcome;
            building = false;
        });
    }

    bool refuse = false;
    bool started = false;
    bool building = false;
    int turnsLeft = 0;
    int outcome = Complete;
    int result = UpToDate;
    int lastOperation = -1;
};
}

TEST(ScriptBuildWindow, ReturnsTheOutcomeOnceTheBuildHasEnded)
{
    const struct
    {
        int outcome;
        bool expected;
    } cases[] = {{ScriptBuildWindow::UpToDate, true},
                 {ScriptBuildWindow::Complete, true},
                 {ScriptBuildWindow::Failed, false},
                 {ScriptBuildWindow::Terminated, false}};
    for (const auto &c : cases) {
        FakeWindow window;
        window.outcome = c.outcome;
        EXPECT_EQ(window.buildAndWait(7), c.expected) << c.outcome;
        EXPECT_FALSE(window.isBuilding());
        EXPECT_EQ(window.turnsLeft, 0);
        EXPECT_EQ(window.lastOperation, 7);
    }
}

TEST(ScriptBuildWindow, ABuildThatNeverStartedIsAFailure)
{
    FakeWindow window;
    window.refuse = true;
    EXPECT_FALSE(window.buildAndWait(0)) << "no build has finished yet";
    window.result = ScriptBuildWindow::Complete;
    EXPECT_FALSE(window.buildAndWait(1)) << "the recorded outcome belongs to an earlier build";
}
