#pragma once
// The Kestrix test library's board in another process: the library's end forwards each board
// operation over the link, the server's end answers it from the emulated probe it holds.
#include "BoardLink.h"
#include "EmulatedKestrixBoard.h"

class RemoteKestrixBoard final : public EmulatedKestrixBoard
{
public:
    bool available() { return link.available(); }

    bool connect(uint32_t &dpidr) override;
    bool readMemory(uint32_t address, uint32_t count, uint8_t *bytes) override;
    bool writeMemory(uint32_t address, uint32_t count, const uint8_t *bytes) override;
    bool readCoreRegister(uint32_t selector, uint32_t &value) override;
    bool writeCoreRegister(uint32_t selector, uint32_t value) override;
    bool readPort(bool accessPort, uint32_t address, uint32_t &value) override;
    bool writePort(bool accessPort, uint32_t address, uint32_t value) override;
    void idle() override;

private:
    // The reply after its success word, or false.
    bool call(BoardMessage request, BoardMessage &reply);

    BoardLinkClient link;
};

BoardMessage answerKestrixRequest(EmulatedKestrixBoard &board, BoardMessage &request);
