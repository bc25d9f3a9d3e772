#pragma once
// elfinspect -cmp: compares an ELF file with a second build, by symbol sizes or by the halfwords
// of the code and constant sections (passing over Thumb encodings that do the same thing).
#include <QString>
#include <cstdio>

class ElfFile;
class ElfSymbol;

class ElfComparison
{
public:
    ElfComparison(const ElfFile &first, const ElfFile &second, const QString &firstName, const QString &secondName);

    // Differing sizes and one-sided symbols, to `out`.
    void compareSymbols(FILE *out) const;
    // Differing sections, to standard error.
    void compareSections() const;

    // The symbol that stands for `name` in `file`: the same name, or for a clone ("f.part.0") the
    // first symbol in name order that begins with the part before the point.
    static const ElfSymbol *counterpart(const ElfFile &file, const QString &name);
    static bool equivalentHalfwords(uint16_t a, uint16_t b);

private:
    void listOneSided(const ElfFile &file, const ElfFile &other, const QString &fileName, FILE *out) const;

    const ElfFile &first;
    const ElfFile &second;
    QString firstName, secondName;
};
