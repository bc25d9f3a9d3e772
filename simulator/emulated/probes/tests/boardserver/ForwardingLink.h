#pragma once
// The one link of the USB and HID libraries' test builds to the board server: the server answers
// one connection at a time, so both libraries, one file under both names, share it.
#include "BoardLink.h"

// The reply, or false when the server cannot be reached.
bool forwardingCall(const BoardMessage &request, BoardMessage &reply);
