#include "InstanceChannel.h"

#include <QSignalSpy>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

TEST(InstanceChannel, ALaterInstanceHandsEachTextToTheFirst)
{
    const QString id = "quenmark-test-" + QUuid::createUuid().toString(QUuid::Id128);
    auto first = std::make_unique<InstanceChannel>(id);
    EXPECT_FALSE(first->otherInstanceRunning());
    QSignalSpy received(first.get(), &InstanceChannel::received);
    InstanceChannel second(id);
    EXPECT_TRUE(second.otherInstanceRunning());
    EXPECT_TRUE(second.send("/home/ann/p/main.c", 5000));
    EXPECT_TRUE(second.send("/home/ann/p/ünïcode.c", 5000));
    while (received.count() < 2)
        ASSERT_TRUE(received.wait(5000));
    // The second instance's probe brought no text of its own.
    EXPECT_EQ(received.count(), 2);
    EXPECT_EQ(received[0][0].toString(), "/home/ann/p/main.c");
    EXPECT_EQ(received[1][0].toString(), "/home/ann/p/ünïcode.c");

    // Once the first has gone, a text reaches nobody and is reported undelivered.
    first.reset();
    EXPECT_FALSE(second.send("/home/ann/p/main.c", 200));
}
