#pragma once
// A text file held as its bytes and indexed by line, for comparisons that look at most lines only
// through a hash and a byte comparison: a line is decoded only when its text is asked for, and then
// to the same text as TextFileLines gives (UTF-8, carriage returns dropped, a last line feed
// followed by one last empty line); an empty text has no lines here, as diff counts it.
#include <QByteArray>
#include <QString>
#include <vector>

class TextFileBytes
{
public:
    // False, with no lines, when the file cannot be opened or read.
    bool read(const QString &path);
    void setBytes(const QByteArray &bytes);

    int count() const { return starts.empty() ? 0 : int(starts.size()) - 1; }
    const char *data(int line) const { return bytes.constData() + starts[size_t(line)]; }
    int size(int line) const { return starts[size_t(line) + 1] - starts[size_t(line)] - 1; }
    // A plain line is ASCII without carriage returns, so its bytes are its text's code units.
    bool isPlain(int line) const { return !notPlain[size_t(line)]; }
    QString text(int line) const;
    static bool isPlainText(const char *text, size_t size);

private:
    void indexLines();

    QByteArray bytes;
    // Line i is bytes starts[i] .. starts[i + 1] - 2; a line feed ends every line, the last one's
    // added past the end of the file.
    std::vector<int> starts;
    std::vector<bool> notPlain;
};
