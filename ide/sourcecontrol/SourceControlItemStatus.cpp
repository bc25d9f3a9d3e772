#include "SourceControlItemStatus.h"

#include "SourceControl.h"
#include "SourceControlFileStatus.h"

void SourceControlItemStatus::clearSourceControlDetails()
{
    flags = 0;
    localRevision.clear();
    remoteRevision.clear();
    lastAuthor.clear();
    providerStatusText.clear();
}

QString SourceControlItemStatus::statusTextFor(int state, int flags)
{
    switch (state) {
    case SourceControlItemState::UnknownAtPresent:
        return QStringLiteral("Unknown at Present");
    case SourceControlItemState::NotControlled:
        return QStringLiteral("Not Controlled");
    case SourceControlItemState::Controlled:
        if (flags & SourceControlStatusFlag::StatusModified)
            return QStringLiteral("Modified");
        if (flags & SourceControlStatusFlag::StatusUpdateAvailable)
            return QStringLiteral("Update Available");
        if (flags & SourceControlStatusFlag::StatusAdded)
            return QStringLiteral("Added");
        if (flags & SourceControlStatusFlag::StatusRemoved)
            return QStringLiteral("Removed");
        return QStringLiteral("Clean");
    default:
        return QStringLiteral("Not Controllable");
    }
}

int SourceControlItemStatus::columnStyle(int flags)
{
    if (flags & SourceControlStatusFlag::StatusConflict)
        return 1;
    if (flags & SourceControlStatusFlag::StatusModified)
        return 2;
    if (flags & SourceControlStatusFlag::StatusUpdateAvailable)
        return 13;
    return 0;
}

SourceControlItemStatus::Overlay SourceControlItemStatus::overlayFor(int state, int flags)
{
    if (state == SourceControlItemState::UnknownAtPresent)
        return PendingOverlay;
    if (state != SourceControlItemState::Controlled)
        return NoOverlay;
    if (flags & SourceControlStatusFlag::StatusUpdateAvailable)
        return UpdateOverlay;
    return flags & SourceControlStatusFlag::StatusModified ? ModifiedOverlay : CleanOverlay;
}

const char *SourceControlItemStatus::overlayIconName(Overlay overlay)
{
    switch (overlay) {
    case PendingOverlay:
        return "SourceControlStatePending";
    case UpdateOverlay:
        return "SourceControlStateUpdate";
    case ModifiedOverlay:
        return "SourceControlStateModified";
    case CleanOverlay:
        return "SourceControlStateClean";
    default:
        return nullptr;
    }
}

bool SourceControlItemStatus::takes(int operation, bool fileExists, bool locksSupported) const
{
    if (state == SourceControlItemState::NotControlled)
        return operation == SourceControl::Add && fileExists;
    if (state != SourceControlItemState::Controlled)
        return false;
    const auto any = [this](int bits) { return (flags & bits) != 0; };
    using Flag = SourceControlStatusFlag;
    switch (operation) {
    case SourceControl::Commit:
        return !any(Flag::StatusConflict) && any(Flag::StatusModified | Flag::StatusAdded | Flag::StatusRemoved);
    case SourceControl::Update:
        return any(Flag::StatusUpdateAvailable);
    case SourceControl::Revert:
        return any(Flag::StatusModified | Flag::StatusConflict | Flag::StatusAdded | Flag::StatusRemoved);
    case SourceControl::Lock:
        return locksSupported && !any(Flag::StatusLocked);
    case SourceControl::Unlock:
        return locksSupported && any(Flag::StatusLocked);
    case SourceControl::Remove:
        return !any(Flag::StatusModified);
    case SourceControl::Resolved:
        return any(Flag::StatusConflict);
    case SourceControl::Get:
        return true;
    default:
        return false;
    }
}
