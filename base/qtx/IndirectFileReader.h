#pragma once
// Reads the indirect files of a command line line by line, refusing a file nested too
// deep or one that is already being read (which would otherwise repeat without end).
#include <QByteArray>
#include <QStringList>
#include <cstddef>
#include <functional>

namespace QTx {

class IndirectFileReader
{
public:
    enum Result { Read, TooDeep, CannotOpen };

    // Calls line(number, text, length) for every line, its end removed, numbering from 1.
    // CannotOpen leaves the reason in `error` (an errno value).
    Result read(const QByteArray &fileName, const std::function<void(int, const char *, size_t)> &line, int &error);
    int depth() const { return int(openFiles.size()); }

private:
    QStringList openFiles;
};

} // namespace QTx
