#pragma once
// Target memory through a server program on the target that answers memory requests over the
// ARM debug comms channel (DCC): write, read, fill, erase, erase all, CRC, parameters and calls.
#include "ARMChannelMemoryInterface.h"

#include <vector>

class ARMCommsChannelMemoryInterface : public ARMChannelMemoryInterface
{
public:
    enum Command : uint32_t {
        Write = 0, Read = 1, Fill = 2, Erase = 3, EraseAll = 4, Terminate = 5, SetParameter = 7, Crc = 8,
        ExecuteFunction = 9, Release = 10
    };
    static constexpr uint32_t MaxRequest = 0xFFFFFF;

    ARMCommsChannelMemoryInterface(ARMTargetInterface *target, bool dataFlag, uint32_t loaderTimeout,
                                   uint32_t eraseAllTimeout);

    void startLoader(uint32_t entry, bool parameterGiven, uint32_t parameter, bool option,
                     uint32_t loaderRamTop) override;
    void stopLoader() override;
    void setParameter(uint32_t index, uint32_t value);
    uint32_t executeFunction(uint32_t address, uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3, uint32_t timeout,
                             uint32_t *r1Result);
    // Ends a debug I/O request served over the channel: the stop (release) word when the program
    // asked to stop, else the terminate word, which the server answers with 1.
    void sendRelease();
    void terminateServerOperation();

    void loaderErase(uint32_t address, uint32_t length, uint32_t *erasedStart, uint32_t *erasedLength) override;
    void loaderWrite(uint32_t address, uint32_t length, const unsigned char *data) override;
    void loaderRead(uint32_t address, uint32_t length, unsigned char *data) override;
    void loaderFill(uint32_t address, uint32_t length, uint8_t value) override;
    bool loaderVerify(uint32_t address, uint32_t length, const unsigned char *expected) override;
    void eraseAll() override;

    bool supportsDifferentialDownload() override;
    uint32_t reservedSizeLimitA() override;
    uint32_t maxWriteSize() override;
    uint32_t maxReadSize() override;
    uint32_t reservedSizeLimitB() override;
    uint32_t maxFillSize() override;
    uint32_t maxEraseSize() override;
    uint32_t maxVerifySize() override;

private:
    void send(std::vector<uint32_t> words, uint32_t timeout = 1000);
    uint32_t receive(uint32_t timeout);
    // Runs `piece` over the range in requests of at most MaxRequest bytes; false from it stops.
    template <class Piece> static bool inRequests(uint32_t address, uint32_t length, Piece piece);

    bool dataFlag;
};
