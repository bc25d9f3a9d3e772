// The parallel-port seam: ppdev reports a missing device by its errno, and an installed host
// replaces ppdev until it is removed.
#include "ParallelPortHost.h"
#include "PpdevParallelPortHost.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

class NoPorts : public ParallelPortHost
{
public:
    std::unique_ptr<ParallelPort> open(const std::string &, int &errnoValue) override
    {
        errnoValue = ENODEV;
        return nullptr;
    }
};

} // namespace

TEST(ParallelPortHostTest, PpdevAnswersAMissingDeviceWithItsErrno)
{
    PpdevParallelPortHost host;
    int error = 0;
    EXPECT_EQ(host.open("/nonexistent/parport0", error), nullptr);
    EXPECT_EQ(error, ENOENT);
}

TEST(ParallelPortHostTest, AnInstalledHostServesUntilRemoved)
{
    NoPorts ports;
    ParallelPortHost::install(&ports);
    EXPECT_EQ(&ParallelPortHost::current(), &ports);
    ParallelPortHost::install(nullptr);
    EXPECT_NE(dynamic_cast<PpdevParallelPortHost *>(&ParallelPortHost::current()), nullptr);
}
