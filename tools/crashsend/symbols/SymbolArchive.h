#pragma once
// The installation's "symbols.sym": a package archive of text symbol files, one per module build,
// behind a small header that marks it as a symbol archive and says where and when it was made.
#include <gui/packages/PackageArchive.h>

class SymbolArchive : public PackageArchive
{
public:
    explicit SymbolArchive(const QString &path = QString());

    const QString &buildString() const { return build; }
    // The member that holds a module's symbols: debug file, identifier, then the file name less a
    // final ".pdb" with ".sym" added.
    static QString memberName(const QString &debugFile, const QString &debugIdentifier);

protected:
    void writeUserHeader(FILE *file) override;
    void readUserHeader(FILE *file) override;

private:
    QString build;
};
