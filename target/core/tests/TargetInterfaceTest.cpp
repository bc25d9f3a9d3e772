#include "TargetTestDoubles.h"

#include "base/core/HException.h"
#include "base/xml/XMLElement.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyValue.h"

#include <gtest/gtest.h>

namespace {

class FailingFinishTarget : public StubTarget
{
public:
    using StubTarget::StubTarget;
    void finishLoad() override { throw HException("loader did not finish"); }
};

class ConnectionsTarget : public StubTarget
{
public:
    using StubTarget::StubTarget;
    bool hasConnections() override { return true; }
    QStringList connections() override { return offered; }
    QStringList offered;
};

// Records each connect with its connection and flag, and each disconnect.
class ReconnectingTarget : public ConnectionsTarget
{
public:
    using ConnectionsTarget::ConnectionsTarget;
    void connect(const QString &connection, bool reconnecting) override
    {
        calls << QStringLiteral("connect %1 %2").arg(connection).arg(reconnecting);
        ConnectionsTarget::connect(connection, reconnecting);
    }
    void disconnect() override
    {
        calls << QStringLiteral("disconnect");
        ConnectionsTarget::disconnect();
    }
    QStringList calls;
};

TargetInterface *polled = nullptr;

} // namespace

TEST(TargetInterface, OnlyTheOutermostLoadPreparesAndFinishes)
{
    RecordingHelper helper;
    StubTarget target(&helper);
    target.beginLoad(nullptr);
    target.beginLoad(nullptr);
    EXPECT_EQ(target.prepared, 1);
    EXPECT_TRUE(target.isLoading());
    target.endLoad();
    EXPECT_EQ(target.finished, 0);
    target.endLoad();
    EXPECT_EQ(target.finished, 1);
    EXPECT_FALSE(target.isLoading());

    FailingFinishTarget failing(&helper);
    failing.beginLoad(nullptr);
    EXPECT_THROW(failing.endLoad(), HException);
    EXPECT_FALSE(failing.isLoading());
}

TEST(TargetInterface, TheIdleCallbackGivesTheHostOneEventPass)
{
    RecordingHelper helper;
    StubTarget target(&helper);
    target.idleCallback();
    target.idleCallback();
    EXPECT_EQ(helper.eventPasses, 2);

    StubTarget hostless(nullptr);
    hostless.idleCallback();
}

TEST(TargetInterface, ATargetWithoutAProjectReadsEmptyPropertiesAndRunsNoScripts)
{
    RecordingHelper helper;
    RecordingMemory memory;
    StubTarget target(&helper, &memory);
    EXPECT_TRUE(target.getProjectProperty("target_reset_script", true).isEmpty());
    EXPECT_FALSE(target.isNoLoadSection(".text", 0, 4));
    EXPECT_TRUE(target.reset(true));
    EXPECT_TRUE(target.connectScript());
    EXPECT_TRUE(helper.scripts.empty());
    EXPECT_TRUE(helper.log.empty());
}

TEST(TargetInterface, PropertiesShowTheDeviceTypeWhenConnectedAndSaveOnlyWhatDiffersFromTheDefault)
{
    RecordingHelper helper;
    ConnectionsTarget target(&helper);
    std::vector<PropertyValue *> values;
    target.properties(values);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0]->propertyClass()->name(), "Connection");

    target.connect(QString(), false);
    target.setDeviceTypeProperty("Cortex-M3 <r1>");
    values.clear();
    target.properties(values);
    EXPECT_EQ(values.size(), 2u);

    XMLElement element("ConnectionsTarget");
    target.save(&element);
    EXPECT_FALSE(element.hasAttribute("Connection"));
    target.setConnection("usb & serial");
    target.save(&element);
    EXPECT_STREQ(element.attribute("Connection"), "usb &amp; serial");

    ConnectionsTarget restored(&helper);
    restored.load(&element);
    EXPECT_EQ(restored.connectionName(), "usb & serial");
}

TEST(TargetInterface, AConnectionNotOfferedFallsBackToTheFirstOfSeveral)
{
    RecordingHelper helper;
    ConnectionsTarget target(&helper);
    target.setConnection("gone");
    target.offered = QStringList{"one"};
    EXPECT_EQ(target.connectionName(), "gone");
    target.offered = QStringList{"one", "two"};
    EXPECT_EQ(target.connectionName(), "one");
    target.setConnection("two");
    EXPECT_EQ(target.connectionName(), "two");
    EXPECT_EQ(target.setInterfaceKindBits(0x5, true), 0u);
    EXPECT_EQ(target.setInterfaceKindBits(0x1, false), 0x5u);
    EXPECT_EQ(target.interfaceKind(), 0x4u);
}

TEST(TargetInterface, AReconnectOpensTheConnectionAgainAndThePollHookGetsTheTarget)
{
    RecordingHelper helper;
    ReconnectingTarget target(&helper);
    target.offered = QStringList{"USB", "TCP"};
    target.setConnection("gone");
    target.reconnect();
    EXPECT_TRUE(target.calls.isEmpty()) << "nothing to reopen while disconnected";
    target.connectTo("TCP");
    target.reconnect();
    EXPECT_EQ(target.calls, (QStringList{"connect TCP 0", "disconnect", "connect USB 1"}))
        << "the connection a connect uses, marked as a reconnect";

    target.callPollHook();
    target.setPollHook([](TargetInterface *t) { polled = t; });
    target.callPollHook();
    EXPECT_EQ(polled, &target);
}
