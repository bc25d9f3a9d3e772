/*
 * Checks which script functions the simulator target registers with its host and how it answers
 * calls to them. The recording host keeps each registration as "id name" and reports whatever call
 * id the test puts in it, so host.id alone selects the function and the call record can stay
 * zeroed.
 */
#include "ARMSimulatorTargetInterface.h"

#include "target/core/TargetScriptCall.h"
#include "target/core/tests/TargetTestDoubles.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Records the functions a target registers and hands it the call id a test chooses.
class ScriptRegistrationHost : public RecordingHelper
{
public:
    void registerScriptFunction(ESContext *, ESObjectRecord *, const char *name, const char *, int, int, int id,
                                const char *) override
    {
        registered << QString("%1 %2").arg(id).arg(name);
    }
    int callId(const TargetScriptCall &) override { return id; }
    void setString(ESValue *, const QString &text) override { answered = text; }

    QStringList registered;
    int id = 0;
    QString answered;
};

TEST(SimulatorScriptFunctions, TheHardwareFamilyIsRegisteredAndItsCallsIgnored)
{
    ScriptRegistrationHost host;
    ARMSimulatorTargetInterface target(&host);
    target.registerScriptFunctions(nullptr, nullptr);
    EXPECT_TRUE(host.registered.contains("49 type"));
    EXPECT_TRUE(host.registered.contains("50 setICEBreakerBreakpoint"));
    EXPECT_TRUE(host.registered.contains("72 pokeDebugWord"));

    TargetScriptCall call{};
    host.id = 49;
    target.callScriptFunction(nullptr, &host, call, nullptr);
    EXPECT_EQ(host.answered, "quenmark_simulator");
    host.answered.clear();
    // The earlier answer was cleared, so text left at the end could only come from one of these
    // calls. The ids cover registered functions as well as 1000, far above those checked here.
    for (int id : {50, 59, 72, 1000}) {
        host.id = id;
        target.callScriptFunction(nullptr, &host, call, nullptr);
    }
    EXPECT_TRUE(host.answered.isEmpty());
}

} // namespace
