#pragma once
// Carries an outside CMSIS-DAP host's packets from a loopback socket to a probe found through
// the USB or HID host seam, as a driver would reach it. Frames: 'W', a 16-bit little-endian
// length and the packet, answered by one status byte (0 sent, 1 refused); 'R', answered by a
// 16-bit length and the response (length 0 when none is waiting).
#include "HSynchronousServer.h"

#include <string>
#include <vector>

class CmsisDapSeamClient;

class CmsisDapPeerBridge : public HSynchronousServer
{
public:
    explicit CmsisDapPeerBridge(CmsisDapSeamClient &probe);

    // Serves until the host closes its connection or time-out seconds pass without a request.
    void serveUntilClosed(int timeoutSeconds);
    const std::vector<std::string> &errors() const { return failures; }
    // The port the bridge listens on (it asks for any free one).
    int listeningPort() const;

private:
    void serve(HSocketLink *link) override;
    void reportError(const char *message) override;
    int waitTime() override { return limit; }
    void idle() override;

    CmsisDapSeamClient &probe;
    int limit = 30;
    bool served = false;
    std::vector<std::string> failures;
};
