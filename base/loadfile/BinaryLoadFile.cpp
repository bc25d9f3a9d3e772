#include "BinaryLoadFile.h"

#include "HException.h"
#include "StandardLoadFileSection.h"

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every way out of the constructor.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

BinaryLoadFile::BinaryLoadFile(const char *fileName)
{
    const Descriptor file{::open(fileName, O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        throw HException(std::string("cannot open ") + fileName);
    struct stat status;
    // A section holds at most 4 GiB less one byte.
    if (::fstat(file.fd, &status) != 0 || uint64_t(status.st_size) > UINT32_MAX)
        throw HException(std::string("cannot read ") + fileName);
    fileSize = uint64_t(status.st_size);
    bytes.reset(new unsigned char[fileSize]);
    uint64_t done = 0;
    while (done < fileSize) {
        const ssize_t got = ::read(file.fd, bytes.get() + done, fileSize - done);
        if (got <= 0)
            throw HException(std::string("cannot read ") + fileName);
        done += uint64_t(got);
    }
}

void BinaryLoadFile::setLoadAddress(uint64_t address)
{
    if (address == loadAddress)
        return;
    resetSections();
    loadAddress = address;
}

void BinaryLoadFile::resetSections()
{
    sectionList.clear();
    sectionsRead = false;
}

bool BinaryLoadFile::readSections()
{
    sectionList.add(new StandardLoadFileSection("data", loadAddress, uint32_t(fileSize), bytes.get()));
    return true;
}
