#include "TextFileBytes.h"

#include <QFile>
#include <QTextCodec>

#include <algorithm>
#include <cstring>

bool TextFileBytes::isPlainText(const char *text, size_t size)
{
    if (std::memchr(text, '\r', size))
        return false;
    // Eight bytes at a time.
    quint64 bits = 0;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, text + i, sizeof word);
        bits |= word;
    }
    for (; i < size; ++i)
        bits |= uchar(text[i]);
    return (bits & 0x8080808080808080ull) == 0;
}

bool TextFileBytes::read(const QString &path)
{
    setBytes(QByteArray());
    QFile file(path);
    // Read straight into the bytes, past the device's own buffer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    // One read of the file's size, with room for the line feed that ends the last line; a file that
    // grows or reports no size is read to its end.
    bytes.resize(int(std::max<qint64>(file.size(), 0)) + 1);
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const qint64 count = file.read(bytes.data() + filled, bytes.size() - filled);
        if (count < 0) {
            bytes.clear();
            return false;
        }
        if (count == 0)
            break;
        filled += count;
    }
    bytes.resize(int(filled));
    indexLines();
    return true;
}

void TextFileBytes::setBytes(const QByteArray &content)
{
    bytes = content;
    indexLines();
}

void TextFileBytes::indexLines()
{
    starts.clear();
    notPlain.clear();
    if (bytes.isEmpty())
        return;
    bytes.append('\n');
    const char *const begin = bytes.constData(), *const end = begin + bytes.size();
    // Room for lines of 8 bytes on average: pages of it that no line needs are never touched.
    starts.reserve(size_t(bytes.size() / 8) + 2);
    for (const char *start = begin; start != end;) {
        starts.push_back(int(start - begin));
        start = static_cast<const char *>(std::memchr(start, '\n', size_t(end - start))) + 1;
    }
    starts.push_back(bytes.size());
    // The first line always goes through the decoder, which drops an opening byte order mark.
    notPlain.assign(starts.size() - 1, false);
    notPlain[0] = true;
    if (!isPlainText(begin, size_t(bytes.size())))
        for (int line = 1; line < count(); ++line)
            notPlain[size_t(line)] = !isPlainText(data(line), size_t(size(line)));
    // A file of only a byte order mark or carriage returns is empty, as its decoded text is.
    if (count() == 1 && text(0).isEmpty()) {
        starts.clear();
        notPlain.clear();
    }
}

QString TextFileBytes::text(int line) const
{
    if (isPlain(line))
        return QString::fromLatin1(data(line), size(line));
    QByteArray scratch;
    scratch.reserve(size(line) + 1);
    for (const char *c = data(line), *end = c + size(line); c != end; ++c)
        if (*c != '\r')
            scratch.append(*c);
    // Given its line feed, a sequence the line feed cuts short decodes as in the whole text.
    scratch.append('\n');
    QTextCodec::ConverterState state(line == 0 ? QTextCodec::DefaultConversion : QTextCodec::IgnoreHeader);
    QString text = QTextCodec::codecForName("UTF-8")->toUnicode(scratch.constData(), scratch.size(), &state);
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}
