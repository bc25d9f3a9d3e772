/*
 * Supplies the inherited parser with lines by forwarding readLine to the given reader, which is
 * not owned and must outlive the parsing.
 */
#include "DocGenSourceBrowserCParser.h"

#include "SourceTextReader.h"

DocGenSourceBrowserCParser::DocGenSourceBrowserCParser(SourceTextReader *reader, SourceBrowserContainer *root,
                                                       SourceBrowserEventInterface *events)
    : SourceBrowserCParser(root, events), m_reader(reader)
{
}

bool DocGenSourceBrowserCParser::readLine(QString &line)
{
    return m_reader->readLine(line);
}
