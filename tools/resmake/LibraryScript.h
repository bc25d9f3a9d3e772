#pragma once
// A library that is a linker script rather than an archive: the inputs its INPUT and GROUP
// commands name (AS_NEEDED lists included), which the link reads in the script's place.
#include <QByteArray>
#include <QString>
#include <QStringList>

class LibraryScript
{
public:
    // Scripts that name scripts are followed this deep, so a script naming itself ends.
    static constexpr int maximumNesting = 16;

    // `depth` counts the scripts that led to this one; past the limit it throws HException.
    LibraryScript(const QByteArray &text, const QString &fileName, int depth);

    // The named files in script order, a relative name found beside the script taken from there;
    // "-l" names are left to the final link's own search. Empty for any other kind of file.
    const QStringList &inputs() const { return names; }

private:
    void add(const QByteArray &word, const QString &folder);

    QStringList names;
};
