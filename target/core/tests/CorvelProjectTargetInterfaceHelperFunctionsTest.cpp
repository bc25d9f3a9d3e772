#include "target/core/CorvelProjectTargetInterfaceHelperFunctions.h"
#include "target/core/tests/WithoutWindowCallbacks.h"

#include "base/core/ProductInformation.h"
#include "build/log/BuildLog.h"
#include "build/log/BuildLogItem.h"

#include <gtest/gtest.h>

namespace {

// The window-bound callbacks, which the IDE supplies, answer nothing here.
using LogHelper = WithoutWindowCallbacks<CorvelProjectTargetInterfaceHelperFunctions>;

QStringList childTexts(const BuildLogItem *item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->messageText();
    return texts;
}

} // namespace

TEST(CorvelProjectTargetInterfaceHelperFunctions, MessagesBecomeOneItemPerLineOfTheGroupWithItsProgress)
{
    BuildLog messages, log;
    LogHelper helper(&messages, &log, nullptr, nullptr);
    helper.beginGroup("Downloading 'app.elf' to Board", true, true, true);
    helper.message("first line\n\nsecond line", 0);
    helper.setProgress(5, -1, QString(), QString(), true);
    ASSERT_EQ(log.root()->childCount(), 1);
    BuildLogItem *group = log.root()->child(0);
    EXPECT_EQ(group->messageText(), "Downloading 'app.elf' to Board");
    EXPECT_EQ(childTexts(group), (QStringList{"first line", "second line"}));
    EXPECT_EQ(group->doneSteps, 5);
    EXPECT_EQ(group->totalSteps, 0);
    helper.setProgress(6, 10, "Programming", "bytes", true);
    EXPECT_EQ(group->totalSteps, 10);
    EXPECT_EQ(group->doneSteps, 6);
    helper.error("bad\nworse");
    EXPECT_EQ(childTexts(group).mid(2), (QStringList{"bad", "worse"}));
    helper.endGroup("Download successful");
    EXPECT_EQ(group->statusText, "Download successful");
    helper.logMessage("Download failed", true, true);
    ASSERT_EQ(messages.root()->childCount(), 1);
    EXPECT_EQ(helper.formatAddress(0x1000), "00001000");
    const int digits = addressDigits();
    setAddressDigits(16);
    EXPECT_EQ(helper.formatAddress(0x1000), "0000000000001000");
    setAddressDigits(digits);
}
