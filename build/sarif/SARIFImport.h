#pragma once
// Reads the results of a SARIF log written as one output line: each result becomes a
// diagnostic with its file, line, column, span and severity, and the text shown for it. The
// log comes from outside: a member of the wrong type reads as missing.
#include "Bookmark.h"

#include <QString>
#include <functional>

class SARIFImport
{
public:
    // One result: the shown text (with terminal attributes) and its bookmark.
    using ResultHandler = std::function<void(const QString &shown, const Bookmark &bookmark)>;

    // Relative file names are taken from `directory`, the one the compiler ran in.
    explicit SARIFImport(const QString &directory);

    // Throws HException when the text is not valid JSON; nothing has been reported then.
    void read(const QString &text, const ResultHandler &result) const;

    // Kind of a SARIF level: "warning" 3, "error" 4, "note" 2, anything else 0.
    static int kindOfLevel(const QString &level);

private:
    // The file a URI names: a file URI without its scheme, a relative name below the directory.
    QString filePath(const QString &uri) const;

    QString directory;
};
