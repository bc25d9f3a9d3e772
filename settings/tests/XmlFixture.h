#pragma once
// An XML text parsed with the suite's model for the length of a test.
#include <base/xml/XMLDocument.h>
#include <base/xml/XMLElement.h>

#include <gtest/gtest.h>

class ParsedXml
{
public:
    explicit ParsedXml(const char *text)
    {
        EXPECT_TRUE(document.parse(text)) << document.errorText;
    }
    XMLElement *root() const { return document.root; }

private:
    XMLDocument document;
};
