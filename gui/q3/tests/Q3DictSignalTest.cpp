// The Qt 3 dictionary and signal object.
#include <gui/q3/Q3Dict.h>
#include <gui/q3/Q3Signal.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(Q3Dict, TheLastInsertedItemOfAKeyIsFoundAndRemovalTakesOnlyThatItem)
{
    // The dictionary hands back pointers, so the two items under one key are told apart by
    // address.
    int first = 1, second = 2;
    Q3Dict<int> dict;
    dict.insert("Key", &first);
    dict.insert("Key", &second);
    EXPECT_EQ(dict.find("Key"), &second);
    EXPECT_EQ(dict.find("key"), nullptr) << "case-sensitive by default";
    // Naming the item removes that one alone, and the earlier item under the key shows again.
    dict.remove("Key", &second);
    EXPECT_EQ(dict.find("Key"), &first);
    EXPECT_EQ(dict.find("Missing"), nullptr);

    // The false turns case sensitivity off.
    Q3Dict<int> anyCase(17, false);
    anyCase.insert("Key", &first);
    EXPECT_EQ(anyCase.find("KEY"), &first);
}

TEST(Q3Signal, ActivationReachesAConnectedSignalAndNothingWhenTheMemberDoesNotFit)
{
    Q3Signal relay, target;
    QSignalSpy reached(&target, SIGNAL(signal()));
    EXPECT_TRUE(relay.connect(&target, SIGNAL(signal())));
    EXPECT_FALSE(relay.connect(&target, SLOT(noSuchSlot())));
    // The failed connect must not disturb the first one, so a single activation arrives exactly
    // once.
    relay.activate();
    EXPECT_EQ(reached.count(), 1);
}
