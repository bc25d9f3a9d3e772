/*
 * Turns folding off and leaves all else to the XML parser.
 */
#include "CodeEditHTMLParser.h"

bool CodeEditHTMLParser::supportsFolding() const
{
    return false;
}
