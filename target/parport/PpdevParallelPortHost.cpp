/*
 * Turns a device path into an owned port object whose operations are ioctls on one descriptor.
 * Opening and each operation report failure as an errno value, and the descriptor is closed when
 * the port object is destroyed.
 */
#include "PpdevParallelPortHost.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace {

class PpdevParallelPort : public ParallelPort
{
public:
    explicit PpdevParallelPort(int descriptor) : descriptor(descriptor) {}
    ~PpdevParallelPort() override { ::close(descriptor); }

    int exclusive() override { return call(PPEXCL, nullptr); }
    int claim() override { return call(PPCLAIM, nullptr); }
    int release() override { return call(PPRELEASE, nullptr); }
    int readData(uint8_t &data) override { return call(PPRDATA, &data); }
    // The parameter is a by-value copy, so its address is good just for the duration of this call,
    // which is all the ioctl needs.
    int writeData(uint8_t data) override { return call(PPWDATA, &data); }
    int readStatus(uint8_t &status) override { return call(PPRSTATUS, &status); }

private:
    int call(unsigned long request, void *argument)
    {
        return ::ioctl(descriptor, request, argument) == 0 ? 0 : errno;
    }

    int descriptor;
};

} // namespace

std::unique_ptr<ParallelPort> PpdevParallelPortHost::open(const std::string &path, int &errnoValue)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        errnoValue = errno;
        return nullptr;
    }
    errnoValue = 0;
    return std::make_unique<PpdevParallelPort>(descriptor);
}
