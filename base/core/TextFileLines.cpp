#include "TextFileLines.h"
#include "TextFileBytes.h"

#include <QFile>
#include <QTextCodec>
#include <QTextDecoder>

#include <cstring>
#include <iterator>
#include <memory>

namespace {

// Follows the earlier list as the lines come: the lines of two versions of a file mostly come in
// the same order, a few inserted, deleted or changed between them, so a line is looked for a few
// places on either side of where the last shared one stood.
class EarlierLines
{
public:
    explicit EarlierLines(const QStringList &lines) : lines(lines) {}

    template <typename Text> const QString *find(const Text &text)
    {
        // The first file read has nothing to share with.
        if (lines.isEmpty())
            return nullptr;
        for (int step = 0; step <= 2 * window; ++step) {
            const int at = cursor + (step % 2 ? -(step + 1) / 2 : step / 2);
            if (at < 0 || at >= lines.size())
                continue;
            const QString &line = lines.at(at);
            if (line.size() == text.size() && line == text) {
                cursor = at + 1;
                return &line;
            }
        }
        return nullptr;
    }

private:
    static constexpr int window = 8;
    const QStringList &lines;
    int cursor = 0;
};

// Short lines (braces, "else", "};") recur all through a source file: one text serves each of them,
// which saves an allocation for every line after its first.
class ShortLines
{
public:
    static constexpr int longest = 8;

    // The text of 1 to `longest` characters, as kept from an earlier line where one was.
    const QString &find(const QLatin1String &text)
    {
        const auto *units = reinterpret_cast<const uchar *>(text.data());
        QString &slot = texts[(text.size() * 7 + units[0] + units[text.size() - 1] * 3) % std::size(texts)];
        if (slot.size() != text.size() || slot != text)
            slot = QString(text);
        return slot;
    }

private:
    QString texts[64];
};

// Decodes one line at a time as decoding the whole file would: a line of plain ASCII without
// carriage returns is its own Latin-1 text; the others, and always the first (which may open with a
// byte order mark), go through one decoder that keeps its state across lines, given their line feed
// so that a sequence the line feed cuts short decodes as it would in the whole text.
class LineDecoder
{
public:
    LineDecoder(QStringList &lines, const QStringList &earlier)
        : lines(lines), earlier(earlier), decoder(QTextCodec::codecForName("UTF-8")->makeDecoder())
    {
    }

    // A line known to be plain (from its block) is not looked through again.
    void append(const char *text, int size, bool plain = false)
    {
        if (!lines.isEmpty() && (plain || TextFileBytes::isPlainText(text, size_t(size)))) {
            const QLatin1String plain(text, size);
            if (const QString *shared = earlier.find(plain))
                lines.append(*shared);
            else if (size > 0 && size <= ShortLines::longest)
                lines.append(shortLines.find(plain));
            else
                lines.append(QString(plain));
            return;
        }
        scratch.resize(0);
        for (int i = 0; i < size; ++i)
            if (text[i] != '\r')
                scratch.append(text[i]);
        scratch.append('\n');
        QString line = decoder->toUnicode(scratch);
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        const QString *shared = earlier.find(line);
        lines.append(shared ? *shared : line);
    }

private:
    QStringList &lines;
    EarlierLines earlier;
    ShortLines shortLines;
    std::unique_ptr<QTextDecoder> decoder;
    QByteArray scratch;
};

} // namespace

bool TextFileLines::read(const QString &path, QStringList &lines, const QStringList &earlier)
{
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    LineDecoder decoder(lines, earlier);
    // The start of a line that goes on in the next block.
    QByteArray pending;
    char block[1 << 16];
    for (;;) {
        const qint64 count = file.read(block, sizeof block);
        if (count < 0) {
            lines.clear();
            return false;
        }
        if (count == 0)
            break;
        const char *start = block, *const end = block + count;
        // Most blocks are plain as a whole, and so is every line within them.
        const bool plainBlock = TextFileBytes::isPlainText(block, size_t(count));
        while (const char *feed = static_cast<const char *>(std::memchr(start, '\n', size_t(end - start)))) {
            if (pending.isEmpty()) {
                decoder.append(start, int(feed - start), plainBlock);
            } else {
                pending.append(start, int(feed - start));
                decoder.append(pending.constData(), pending.size());
                pending.resize(0);
            }
            start = feed + 1;
        }
        pending.append(start, int(end - start));
    }
    decoder.append(pending.constData(), pending.size());
    return true;
}
