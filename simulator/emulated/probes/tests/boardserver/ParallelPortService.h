#pragma once
// The board server's end of the forwarded parallel-port seam: each request answered from the
// parallel-port host the server installed, with the ports it opened.
#include "BoardLink.h"
#include "ParallelPort.h"

#include <map>
#include <memory>

class ParallelPortService
{
public:
    BoardMessage answer(BoardMessage &request);

private:
    std::map<uint32_t, std::unique_ptr<ParallelPort>> ports;
    uint32_t nextHandle = 1;
};
