#pragma once
// Reads the indirect files of a command line line by line, refusing a file nested too
// deep or one that is already being read (which would otherwise repeat without end).
#include <QByteArray>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace QTx {

class IndirectFileReader
{
public:
    enum Result { Read, TooDeep, CannotOpen };

    // Calls line(number, text, length) for every line, its end removed, numbering from 1.
    // CannotOpen leaves the reason in `error` (an errno value).
    Result read(const QByteArray &fileName, const std::function<void(int, const char *, size_t)> &line, int &error);
    int depth() const { return int(openFiles.size()); }

    using FileId = std::pair<unsigned long, unsigned long>;

private:
    std::vector<FileId> openFiles;
};

} // namespace QTx
