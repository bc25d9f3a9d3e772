// What a row shows for each source-control state and which operations each state takes.
#include "SourceControl.h"
#include "SourceControlFileStatus.h"
#include "SourceControlItemStatus.h"

#include <gtest/gtest.h>

namespace {

using Flag = SourceControlStatusFlag;
using State = SourceControlItemState;
using Item = SourceControlItemStatus;

TEST(SourceControlItemStatusTest, TextStyleAndMarkFollowTheStateAndTheFirstFlagThatCounts)
{
    const struct {
        int state, flags;
        const char *text;
        int style;
        Item::Overlay overlay;
    } cases[] = {
        {State::NotControllable, 0, "Not Controllable", 0, Item::NoOverlay},
        {State::UnknownAtPresent, 0, "Unknown at Present", 0, Item::PendingOverlay},
        {State::NotControlled, 0, "Not Controlled", 0, Item::NoOverlay},
        {State::Controlled, Flag::StatusControlled, "Clean", 0, Item::CleanOverlay},
        {State::Controlled, Flag::StatusModified | Flag::StatusUpdateAvailable, "Modified", 2, Item::UpdateOverlay},
        {State::Controlled, Flag::StatusModified | Flag::StatusAdded, "Modified", 2, Item::ModifiedOverlay},
        {State::Controlled, Flag::StatusUpdateAvailable | Flag::StatusAdded, "Update Available", 13, Item::UpdateOverlay},
        {State::Controlled, Flag::StatusAdded | Flag::StatusRemoved, "Added", 0, Item::CleanOverlay},
        {State::Controlled, Flag::StatusRemoved, "Removed", 0, Item::CleanOverlay},
        {State::Controlled, Flag::StatusConflict, "Clean", 1, Item::CleanOverlay},
        {State::Controlled, Flag::StatusConflict | Flag::StatusModified, "Modified", 1, Item::ModifiedOverlay},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Item::statusTextFor(c.state, c.flags), c.text) << c.state << " " << c.flags;
        if (c.state == State::Controlled) {
            EXPECT_EQ(Item::columnStyle(c.flags), c.style) << c.flags;
        }
        EXPECT_EQ(Item::overlayFor(c.state, c.flags), c.overlay) << c.state << " " << c.flags;
    }
    EXPECT_EQ(Item::overlayIconName(Item::NoOverlay), nullptr);
}

TEST(SourceControlItemStatusTest, ClearingTheDetailsKeepsTheStateTheShownTextAndTheName)
{
    Item status;
    status.state = State::Controlled;
    status.flags = Flag::StatusControlled | Flag::StatusModified;
    status.statusText = "Modified";
    status.localRevision = "12";
    status.remoteRevision = "14";
    status.lastAuthor = "ann";
    status.remoteName = "src/main.c";
    status.providerStatusText = "M";
    status.clearSourceControlDetails();
    EXPECT_EQ(status.state, State::Controlled);
    EXPECT_EQ(status.flags, 0);
    EXPECT_EQ(status.statusText, "Modified");
    EXPECT_EQ(status.remoteName, "src/main.c");
    for (const QString &cleared : {status.localRevision, status.remoteRevision, status.lastAuthor, status.providerStatusText})
        EXPECT_TRUE(cleared.isEmpty()) << cleared.toStdString();
}

TEST(SourceControlItemStatusTest, OperationsApplyByStateAndFlags)
{
    // The operations in code order: Commit Update Revert Lock Unlock Add Remove Resolved Get.
    const struct {
        int state, flags;
        bool fileExists, locks;
        const char *takes;
    } cases[] = {
        {State::NotControllable, Flag::StatusModified, true, true, "---------"},
        {State::UnknownAtPresent, 0, true, true, "---------"},
        {State::NotControlled, 0, true, true, "-----A---"},
        {State::NotControlled, 0, false, true, "---------"},
        {State::Controlled, Flag::StatusControlled, true, false, "------R-G"},
        {State::Controlled, Flag::StatusModified, true, false, "C-R-----G"},
        {State::Controlled, Flag::StatusModified | Flag::StatusConflict, true, false, "--R----RG"},
        {State::Controlled, Flag::StatusUpdateAvailable, true, false, "-U----R-G"},
        {State::Controlled, Flag::StatusAdded, true, false, "C-R---R-G"},
        {State::Controlled, 0, true, true, "---L--R-G"},
        {State::Controlled, Flag::StatusLocked, true, true, "----U-R-G"},
    };
    for (const auto &c : cases) {
        Item item;
        item.state = c.state;
        item.flags = c.flags;
        std::string takes;
        for (int operation = 0; operation < SourceControl::OperationCount; ++operation)
            takes += item.takes(operation, c.fileExists, c.locks) ? "CURLUARRG"[operation] : '-';
        EXPECT_EQ(takes, c.takes) << c.state << " " << c.flags;
    }
}

} // namespace
