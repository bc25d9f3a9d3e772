#pragma once
// The expressions of one laid-out section and the GNU ld text written from them.
#include <QString>

class QTextStream;
struct PlacedSection;

struct GnuSectionText
{
    enum Kind { Plain, RunOffset, RunIn, RunTarget };

    const PlacedSection *section = nullptr;
    const PlacedSection *effectivePredecessor = nullptr;
    Kind kind = Plain;
    QString loadStart;
    QString runAddress;
    // Empty when the section has no size.
    QString size;
    QString end;
    QString inputSections;
    // The element's address_symbol and end_symbol, or the C library's names for an init or fini array.
    QString addressSymbol;
    QString endSymbol;
    bool loaded = false;
};

void writeGnuSection(QTextStream &out, const GnuSectionText &text, bool checkSegmentOverflow,
                     bool checkSectionOverflow, const QString &defaultFillPattern);
// Lower-case hexadecimal of at least 8 digits, never cut.
QString hexAddress(uint64_t value);
