#pragma once
// The code formatter's styles as the settings make them: the generated clang-format style, the
// installed formatting styles, and the language server's command line that names the style.
#include <QString>
#include <QStringList>

struct CorvelWindowFormattingStyles {
    static QString clangFormatStylePath();
    static bool writeClangFormatStyle(const QString &path);
    static QString formattingStyleOptions(const QString &styleName);
    static QStringList languageServerArguments(int id);
    // The arguments of the server with the style option left out where the program does not know it.
    static QStringList startableServerArguments(const QString &program, int id);
};
