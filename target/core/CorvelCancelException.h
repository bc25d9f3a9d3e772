#pragma once
// Thrown by a load flow that the user stopped; the operation frame turns it into the
// operation's cancel text.
class CorvelCancelException
{
};
