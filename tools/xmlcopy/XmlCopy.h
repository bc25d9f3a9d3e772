#pragma once
// Copies an XML file through the XML preprocessor, or an XHTML page through the page loader.
#include "XMLPP2.h"

#include <QStringList>

#include "HException.h"

// A directive error of the input, reported as the preprocessor words it.
class DirectiveError : public HException
{
public:
    using HException::HException;
};

// The copy's preprocessor: a directive error ends the copy before anything is written. A copy keeps
// the text of its elements, which the other readers of the preprocessor have no use for.
class MyXMLPP2 : public XMLPP2
{
public:
    explicit MyXMLPP2(SystemMacros *macroTable);
    // Throws DirectiveError with the text.
    void reportError(const QString &message) override;
};

// The program over its arguments (program name first); the exit status.
int runXmlCopy(const QStringList &arguments);
