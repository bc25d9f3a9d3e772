#pragma once
// The Kestrix test library's board in another process: the library's end forwards each board
// operation over the link, the server's end answers it from the emulated probe it holds.
#include "BoardLink.h"
#include "EmulatedKestrixBoard.h"

class RemoteKestrixBoard final : public EmulatedKestrixBoard
{
public:
    bool available() { return link.available(); }

    EMULATED_KESTRIX_BOARD_OVERRIDES

private:
    // The reply after its success word, or false.
    bool call(BoardMessage request, BoardMessage &reply);

    BoardLinkClient link;
};

BoardMessage answerKestrixRequest(EmulatedKestrixBoard &board, BoardMessage &request);
