#include "IndirectFileReader.h"
#include "FileObservations.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace QTx {

namespace {

const int maximumDepth = 100;

// Closes the file, frees the line buffer and leaves the chain of open files however
// the reading ends, also when a handler of the parsed words throws.
struct ReadingScope
{
    ReadingScope(FILE *f, std::vector<IndirectFileReader::FileId> &chain, const IndirectFileReader::FileId &id)
        : file(f), openFiles(chain)
    {
        openFiles.push_back(id);
    }
    ~ReadingScope()
    {
        std::free(buffer);
        std::fclose(file);
        openFiles.pop_back();
    }
    FILE *file;
    std::vector<IndirectFileReader::FileId> &openFiles;
    char *buffer = nullptr;
    size_t capacity = 0;
};

}

IndirectFileReader::Result IndirectFileReader::read(const QByteArray &fileName,
                                                    const std::function<void(int, const char *, size_t)> &line,
                                                    int &error)
{
    if (depth() >= maximumDepth)
        return TooDeep;
    if (FileObservations::recording())
        FileObservations::noteState(fileName, FileState::of(fileName));
    FILE *file = std::fopen(fileName.constData(), "r");
    if (!file) {
        error = errno;
        return CannotOpen;
    }
    // By device and inode, so that links and other names of a file being read count as it.
    struct stat status;
    FileId id;
    if (::fstat(::fileno(file), &status) == 0)
        id = {status.st_dev, status.st_ino};
    if (id.second != 0 && std::find(openFiles.begin(), openFiles.end(), id) != openFiles.end()) {
        std::fclose(file);
        return TooDeep;
    }
    ReadingScope scope(file, openFiles, id);
    int number = 0;
    ssize_t length;
    while ((length = ::getline(&scope.buffer, &scope.capacity, file)) >= 0) {
        if (length > 0 && scope.buffer[length - 1] == '\n')
            --length;
        if (length > 0 && scope.buffer[length - 1] == '\r')
            --length;
        line(++number, scope.buffer, size_t(length));
    }
    return Read;
}

} // namespace QTx
