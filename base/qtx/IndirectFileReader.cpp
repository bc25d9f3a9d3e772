#include "IndirectFileReader.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace QTx {

namespace {

const int maximumDepth = 100;

// Closes the file, frees the line buffer and leaves the chain of open files however
// the reading ends, also when a handler of the parsed words throws.
struct ReadingScope
{
    ReadingScope(FILE *f, QStringList &chain, const QString &name) : file(f), openFiles(chain)
    {
        openFiles.append(name);
    }
    ~ReadingScope()
    {
        std::free(buffer);
        std::fclose(file);
        openFiles.removeLast();
    }
    FILE *file;
    QStringList &openFiles;
    char *buffer = nullptr;
    size_t capacity = 0;
};

}

IndirectFileReader::Result IndirectFileReader::read(const QByteArray &fileName,
                                                    const std::function<void(int, const char *, size_t)> &line,
                                                    int &error)
{
    const QString canonical = QFileInfo(QFile::decodeName(fileName)).canonicalFilePath();
    if (depth() >= maximumDepth || (!canonical.isEmpty() && openFiles.contains(canonical)))
        return TooDeep;
    FILE *file = std::fopen(fileName.constData(), "r");
    if (!file) {
        error = errno;
        return CannotOpen;
    }
    ReadingScope scope(file, openFiles, canonical);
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
