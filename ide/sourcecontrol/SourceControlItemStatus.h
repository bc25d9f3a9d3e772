#pragma once
// The source-control state of one explorer row's file: whether it can be controlled at all, is
// being asked about, or what the provider answered; what the row shows for it and which
// operations it takes.
#include <QPixmap>
#include <QString>

struct SourceControlItemState
{
    enum : int { NotControllable = 0, UnknownAtPresent = 1, Controlled = 2, NotControlled = 3 };
};

struct SourceControlItemStatus
{
    // The mark beside the status in the explorer's source-control column.
    enum Overlay { NoOverlay, PendingOverlay, UpdateOverlay, ModifiedOverlay, CleanOverlay };

    int state = SourceControlItemState::NotControllable;
    // The provider's status flags, valid in state Controlled.
    int flags = 0;
    QString statusText;
    QString localRevision;
    QString remoteRevision;
    QString lastAuthor;
    // The provider's name for the file; every operation addresses the file by it.
    QString remoteName;
    QString providerStatusText;
    // What stands for the row's kind beside the status.
    QPixmap stateIcon;

    // Forgets what the provider said of the file (its flags, revisions, author and own text);
    // the state, the shown status text and the file's name stay.
    void clearSourceControlDetails();

    static QString statusTextFor(int state, int flags);
    // The column's text style in state Controlled.
    static int columnStyle(int flags);
    static Overlay overlayFor(int state, int flags);
    // The icon catalogue's name of the overlay; null for none.
    static const char *overlayIconName(Overlay overlay);
    // Whether the base operation (the code without its Recursive and Immediate bits) applies to the
    // file in this state.
    bool takes(int operation, bool fileExists, bool locksSupported) const;
};
