/*
 * Feeds the file line by line to a reader that carries state from one line to the next. A register
 * line makes its register the current one, and the bit-field lines after it attach to that
 * register until the next register line. Registers are owned by the reader until a group line
 * names them and moves them into the map's tree, so a group can gather only registers that stand
 * above it. The root has to exist before the first line is handled, because groups are appended to
 * it at once.
 */
#include "SfrFileReader.h"
#include "BitFieldPlace.h"
#include "MemoryMap.h"
#include "SvdconvFailure.h"

#include <QFile>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
uint32_t literal(const QByteArray &text)
{
    return uint32_t(std::strtoul(text.constData(), nullptr, 0));
}

// Reads the SFR files' line pieces: a bit field's bits, a register and its place, and the groups.
class SfrReader
{
public:
    SfrReader(MemoryMap &map, const QString &path) : map(map), path(path) {}

    // `number` counts the file's lines from 1.
    void line(const QByteArray &text, int number)
    {
        lineNumber = number;
        // A "//" anywhere drops the whole line, not just the text behind it.
        if (text.startsWith(';') || text.contains("//"))
            return;
        if (text.contains("sfr = ")) {
            // The 6 is the length of "sfr = ", which is expected at the start of the line, as
            // "group = " with its 8 is below.
            const QList<QByteArray> fields = splitDdfFields(text.mid(6));
            if (fields.isEmpty())
                return;
            // A dot in the first field marks a bit field: "CTRL.EN" is one, "CTRL" is a register.
            if (fields[0].contains('.'))
                bitField(fields);
            else
                registerLine(fields);
        } else if (text.contains("group = ")) {
            const QList<QByteArray> fields = splitDdfFields(text.mid(8));
            if (!fields.isEmpty())
                group(fields);
        }
    }

private:
    void bitField(const QList<QByteArray> &fields)
    {
        // The name before the dot serves the error messages; the field itself goes under the
        // latest register line.
        const int dot = fields[0].indexOf('.');
        const BitFieldPlace place(path, lineNumber, fields[0].left(dot), fields[0].mid(dot + 1));
        uint64_t start = 0, count = 0;
        for (const QByteArray &field : fields) {
            if (field.contains("bitMask=")) {
                const uint32_t mask = literal(field.mid(8));
                count = uint32_t(__builtin_popcount(mask));
                // Mask 0xF0 has four set bits and four zeros below them, giving start 4 and count
                // 4. __builtin_ctz is undefined for 0, so an empty mask takes 32 instead; its
                // count of 0 then drops the field.
                start = mask ? uint32_t(__builtin_ctz(mask)) : 32;
            } else if (field.contains("bitRange=")) {
                char *end = nullptr;
                const QByteArray range = field.mid(9);
                start = std::strtoull(range.constData(), &end, 10);
                // "4-7" stops at the dash and gives start 4 and count 4; a lone "5" gives one bit
                // at 5. The numbers are read as decimal.
                if (*end == '-') {
                    const uint64_t last = std::strtoull(end + 1, nullptr, 10);
                    if (last < start)
                        place.fail("the bit range " + range.trimmed() + " is reversed");
                    count = last - start + 1;
                } else {
                    count = 1;
                }
            }
        }
        // A field before any register line has nowhere to go.
        if (count == 0 || !current)
            return;
        // A register line without a size has no such attribute; that reads as 0, a register of no
        // known size.
        place.check(start, count, literal(current->attribute("size")));
        // Made after the check, so a failing field leaves no element without an owner.
        MemoryMapElement *element = make("BitField", fields[0].mid(dot + 1));
        element->setAttribute("start", QByteArray::number(qulonglong(start)).constData());
        element->setAttribute("size", QByteArray::number(qulonglong(count)).constData());
        current->appendChild(element);
    }

    void registerLine(const QList<QByteArray> &fields)
    {
        std::unique_ptr<MemoryMapElement> reg(make("Register", fields[0]));
        // The raw pointer stays valid when the owner moves into a list below, as moving a
        // unique_ptr does not move the element.
        current = reg.get();
        // The full form is name, kind, start and size. Just this form enters the list that group
        // lines search.
        if (fields.size() >= 3 && (fields[1] == "Memory" || fields[1] == "Register")) {
            reg->setAttribute("start", fields[2].constData());
            if (fields.size() >= 4) {
                reg->setAttribute("size", fields[3].constData());
                known.push_back(std::move(reg));
                return;
            }
        }
        // Kept alive because the bit fields that follow still attach to it, although no group can
        // find it.
        unplaced.push_back(std::move(reg));
    }

    void group(const QList<QByteArray> &fields)
    {
        MemoryMapElement *group = make("RegisterGroup", fields[0]);
        map.root->appendChild(group);
        uint32_t lowest = 0xFFFFFFFFu;
        // Field 0 is the group's own name. Names that match no known register are passed over.
        for (int i = 1; i < fields.size(); ++i) {
            const auto found = std::find_if(known.begin(), known.end(), [&](const auto &reg) { return fields[i] == reg->name(); });
            if (found == known.end())
                continue;
            // A register named by a second group line goes there as a copy.
            MemoryMapElement *reg = (*found)->parent ? map.cloneElement(found->get()) : found->get();
            group->appendChild(reg);
            lowest = qMin(lowest, literal(reg->startText()));
        }
        // The group starts at its lowest register: starts 0x40000010 and 0x40000004 give
        // "0x40000004".
        group->setAttribute("start", QByteArray("0x") + QByteArray::number(lowest, 16));
    }

    // The new element has no owner yet; the caller must append it or put it in a unique_ptr.
    MemoryMapElement *make(const char *tag, const QByteArray &name)
    {
        auto *element = static_cast<MemoryMapElement *>(map.createElement(tag));
        element->setAttribute("name", name.constData());
        return element;
    }

public:
    // Registers that no group took are dropped with the reader.
    ~SfrReader()
    {
        // A register with a parent belongs to the map's tree by now. Letting go of it here keeps
        // it from being deleted twice.
        for (auto &reg : known)
            if (reg->parent)
                reg.release();
    }

private:
    MemoryMap &map;
    const QString path;
    int lineNumber = 0;
    MemoryMapElement *current = nullptr;
    std::vector<std::unique_ptr<MemoryMapElement>> known;
    std::vector<std::unique_ptr<MemoryMapElement>> unplaced;
};
}

QList<QByteArray> splitDdfFields(const QByteArray &text)
{
    QList<QByteArray> fields;
    int start = -1;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A negative start means between fields. Blanks are skipped there but do not end an open
        // field, so "a b,c," gives "a b" and "c".
        if (start < 0) {
            if (c != '\t' && c != ' ' && c != '"' && c != ',')
                start = i;
        } else if (c == '\t' || c == '\n' || c == '"' || c == ',') {
            fields.append(text.mid(start, i - start));
            start = -1;
        }
    }
    return fields;
}

void readDdfFile(const QString &path, MemoryMap &map)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SvdconvFailure{"error: read of " + path.toLocal8Bit() + " failed\n"};
    delete map.root;
    map.root = map.createElement("Root");
    SfrReader reader(map, path);
    // A line longer than a piece is handled piece by piece; its pieces share its number.
    int number = 1;
    while (!file.atEnd()) {
        const QByteArray piece = file.readLine(32768);
        reader.line(piece, number);
        // Only a piece that ends the line moves the count on, which keeps the numbers in error
        // messages true to the file.
        if (piece.endsWith('\n'))
            ++number;
    }
}
