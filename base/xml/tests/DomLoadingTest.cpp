/*
 * Tests loadDomDocument for the document type it demands and the errors it throws. The tests write
 * small XML files into the fixture's temporary directory and compare what loadError makes of the
 * outcome: the exception's message, or the word loaded with the root's tag name.
 */
#include "DomLoading.h"
#include "HException.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DomLoading : public ::testing::Test
{
protected:
    QString write(const char *text)
    {
        // A new name on each call, f1.xml, then f2.xml, so the files of one test stay side by
        // side. The local QFile closes on return, before the file is loaded.
        const QString path = dir.filePath(QString("f%1.xml").arg(++count));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    std::string loadError(const QString &path, const QString &type)
    {
        QDomDocument document;
        try {
            loadDomDocument(document, path, type);
        } catch (const HException &e) {
            return e.message;
        }
        return "loaded " + document.documentElement().tagName().toStdString();
    }

    QTemporaryDir dir;
    int count = 0;
};

} // namespace

TEST_F(DomLoading, ChecksDocumentType)
{
    const QString plain = write("<x/>");
    EXPECT_EQ(loadError(plain, ""), "loaded x");
    const std::string notOfType = "Cannot load " + plain.toStdString() +
                                  ".<p>The document is not of type x.";
    // Type x fails although the root is x: the declared document type is compared, not the root's
    // tag, and an empty type asks for no check.
    EXPECT_EQ(loadError(plain, "x"), notOfType);

    const QString typed = write("<!DOCTYPE Objects><Objects/>");
    EXPECT_EQ(loadError(typed, "Objects"), "loaded Objects");
    EXPECT_EQ(loadError(typed, ""), "loaded Objects");
    // The comparison is case-sensitive.
    EXPECT_NE(loadError(typed, "objects").find("is not of type objects."), std::string::npos);
}

// Whatever stands before the declaration, the declared type is the one checked.
TEST_F(DomLoading, FindsTypeAfterCommentsAndInstructions)
{
    const char *texts[] = {
        "<?xml version='1.0'?>\n<!-- saved by hand -->\n<!DOCTYPE Scheme>\n<Scheme/>",
        "<?xml version='1.0'?><?editor mode='x'?><!--a--><!--b--><!DOCTYPE Scheme SYSTEM 's.dtd'><Scheme/>",
        "<!-- no declaration --><!DOCTYPE Scheme [<!ENTITY e 'v'>]><Scheme>&e;</Scheme>",
    };
    for (const char *text : texts)
        EXPECT_EQ(loadError(write(text), "Scheme"), "loaded Scheme") << text;
}

TEST_F(DomLoading, ReportsOpenAndParseFailures)
{
    const QString missing = dir.filePath("missing.xml");
    EXPECT_EQ(loadError(missing, ""), "Cannot open " + missing.toStdString() + " for reading");
    // Qt's reader's own message and position, also for faults the suite's own reader words otherwise.
    EXPECT_EQ(loadError(write("<a>\n<b></a>"), ""), "tag mismatch line: 2 column: 7");
    // Column 8 of the second line is the unquoted 1, and the parse fault is reported ahead of the
    // missing type.
    EXPECT_EQ(loadError(write("<a>\n  <b x=1/></a>"), "a"), "unexpected character line: 2 column: 8");
}
