#pragma once
// One find request: the option flags (SearchFlag bits), where to search, the search text and its
// replacement, and for searches in files the file types and the folder.
#include "SearchExpressions.h"

#include <QMetaType>

struct FindParameters
{
    // The places a find window searches, as it lists them.
    enum FindContext {
        CurrentDocument = 0,
        AllOpenDocuments = 1,
        CurrentProject = 2,
        EntireSolution = 3,
        SingleFolderOnly = 4,
        FolderAndSubfolders = 5,
        AllHalvane = 6
    };

    FindParameters() = default;
    FindParameters(int flags, const QString &text, const QString &replaceText)
        : flags(flags), findText(text), replaceText(replaceText)
    {
    }

    int flags = 0;
    FindContext context = CurrentDocument;
    QString findText;
    QString replaceText;
    // A caption with patterns in parentheses, or bare patterns; empty searches every file.
    QString fileTypes;
    // The folder of the folder scopes, macros allowed.
    QString folder;

    QRegExp regExp() const { return QTx::searchRegExp(findText, flags); }
    // Empty for a valid pattern; otherwise what is wrong and the column (from 1) where it fails.
    static QString patternError(const QRegExp &pattern, int *failingColumn = nullptr);
};

Q_DECLARE_METATYPE(FindParameters)
