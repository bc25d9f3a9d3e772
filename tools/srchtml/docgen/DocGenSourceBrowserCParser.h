#pragma once
// The declaration parser of headers being documented: it reads the header's lines through the
// source text reader it is given.
#include "SourceBrowserCParser.h"

class SourceTextReader;

class DocGenSourceBrowserCParser : public SourceBrowserCParser
{
public:
    DocGenSourceBrowserCParser(SourceTextReader *reader, SourceBrowserContainer *root, SourceBrowserEventInterface *events);

    bool readLine(QString &line) override;

private:
    SourceTextReader *m_reader;
};
