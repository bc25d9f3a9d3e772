/*
 * Sends generated trees, damaged text and handwritten documents through the parser and writer.
 * Trees are compared by their one-line description, while xmllint judges the written files
 * independently. Text is kept in some runs and dropped in others, and that choice decides which
 * layouts and comparisons are valid, since indentation adds text nodes. Random input comes from
 * fixed seeds, so a failing case can be run again.
 */
#include "QXMLDocument.h"
#include "XMLElement.h"
#include "XMLTestSupport.h"
#include "XMLTextNode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {
// Random element trees with awkward attribute values and texts, to check the writer against the
// parser and against xmllint.
class TreeMaker
{
public:
    explicit TreeMaker(unsigned seed) : random(seed) {}

    // Depth bounds the recursion: at 0 an element gets no child elements, otherwise up to three.
    // The caller takes over the returned tree.
    XMLElement *element(int depth, bool withText)
    {
        auto *element = new XMLElement(name().c_str());
        int attributes = pick(4);
        for (int i = 0; i < attributes; ++i)
            element->setAttribute(name().c_str(), value().c_str());
        int children = depth > 0 ? pick(4) : 0;
        // A text node is only ever the sole child, so a tree never holds adjacent text nodes,
        // which would look like one run of text once written.
        if (withText && pick(3) == 0) {
            element->appendChild(new XMLData(value().c_str()));
            return element;
        }
        for (int i = 0; i < children; ++i)
            element->appendChild(this->element(depth - 1, withText));
        return element;
    }

private:
    // Yields 0 to n - 1. n must be positive, as it is the divisor.
    int pick(int n) { return int(random() % unsigned(n)); }

    std::string name()
    {
        static const char first[] = "abcXYZ_";
        // No ":" (namespace prefixes would need declaring) and no ".", where the model's names stop.
        static const char rest[] = "abcXYZ_019-";
        // XML names may not begin with a digit or a hyphen, hence the separate set for the first
        // character. Subtracting 1 keeps the terminating zero out of the draw.
        std::string text(1, first[pick(sizeof first - 1)]);
        for (int i = pick(8); i > 0; --i)
            text += rest[pick(sizeof rest - 1)];
        return text;
    }

    // Joins zero to five pieces, so the value may be empty. The piece that looks like an entity is
    // five literal characters: unless the writer escapes its ampersand, it is read back as a
    // single one.
    std::string value()
    {
        static const char *const pieces[] = {"plain", " ", "&", "<", ">", "\"", "'", "\n", "\t", "\r\n",
                                             "caf\xC3\xA9", "\xE2\x82\xAC", "$(M)", "&amp;", "]]>", "--"};
        std::string text;
        for (int i = pick(6); i > 0; --i)
            text += pieces[pick(sizeof pieces / sizeof *pieces)];
        return text;
    }

    std::mt19937 random;
};

TEST(XMLRoundTrip, RandomTreesSurviveSaveAndLoadAndXmllintAcceptsThem)
{
    QTemporaryDir dir;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const bool withText = seed % 2 == 0;
        QXMLDocument original(withText);
        original.root = TreeMaker(seed).element(4, withText);
        // The seed also picks the layout: seed 1 uses indent 2, seed 3 indent 0, and seed 4 keeps
        // text with indent 0 and width 40.
        const QString path = dir.path() + QString("/tree%1.xml").arg(seed);
        // Indentation would add text nodes to a tree that keeps text.
        ASSERT_TRUE(original.save(path, withText || seed % 3 == 0 ? 0 : 2, seed % 4 == 0 ? 40 : 0));
        EXPECT_TRUE(xmllintAccepts(path)) << seed;
        QXMLDocument loaded(withText);
        ASSERT_TRUE(loaded.load(path)) << loaded.errorText;
        // The parser adds the empty text nodes between adjacent tags; from then on trees stay equal.
        if (!withText) {
            EXPECT_EQ(describeDocument(loaded), describeDocument(original)) << seed;
        }
        ASSERT_TRUE(loaded.save(path, withText ? 0 : 2, 0));
        QXMLDocument reloaded(withText);
        ASSERT_TRUE(reloaded.load(path));
        EXPECT_EQ(describeDocument(reloaded), describeDocument(loaded)) << seed;
    }
}

TEST(XMLRoundTrip, DamagedInputNeverHangsOrCrashes)
{
    QFile svd("/work/shared/testdata/svd/CMSDK_CM3.svd");
    ASSERT_TRUE(svd.open(QIODevice::ReadOnly));
    const QByteArray sample = svd.read(20000);
    std::mt19937 random(7);
    // The written-out zero byte belongs to the noise; the draw below leaves out just the implicit
    // terminator. It can cut the text short, because parse is given no length.
    static const char noise[] = "<>/!?-[]&;#x'\"= \n\0";
    for (int round = 0; round < 300; ++round) {
        // Keeps a random prefix, possibly empty, so that input also ends in the middle of a tag.
        // The sample must not be empty, since its size is the divisor.
        QByteArray damaged = sample.left(int(random() % unsigned(sample.size())));
        for (int i = 0; i < 20; ++i)
            damaged[int(random() % unsigned(damaged.size() + 1)) % (damaged.size() ? damaged.size() : 1)] =
                noise[random() % (sizeof noise - 1)];
        for (bool keepText : {false, true}) {
            XMLDocument document(keepText);
            // The result is ignored because some damaged texts may still parse; the test only asks
            // that the call returns.
            document.parse(damaged.constData());
            delete document.root;
            document.root = nullptr;
        }
    }
}

TEST(XMLRoundTrip, OwnSamples)
{
    const char *samples[] = {
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\n"
        "<!DOCTYPE note [\n<!ENTITY writer \"Someone\">\n<!ELEMENT note (#PCDATA)>\n]>\n"
        "<note xmlns:h=\"http://example.com/h\"><h:to a='1'>T&#x263A;</h:to><?pi target?><![CDATA[<raw>]]>"
        "<!-- c --><empty/></note>",
        "<r>\r\n  <a\r\n    x = \"1\"\r\n    y\t=\t'2' />\r\n</r>\r\n",
        "<outer><inner>text<deeper>more</deeper>tail</inner></outer>",
    };
    QTemporaryDir dir;
    for (const char *sample : samples) {
        QString path = writeTestFile(dir.path(), "sample.xml", sample);
        // Checking the sample first means that a later rejection points at the written file.
        ASSERT_TRUE(xmllintAccepts(path)) << sample;
        for (bool keepText : {false, true}) {
            QXMLDocument document(keepText);
            ASSERT_TRUE(document.load(path)) << document.errorText << " in " << sample;
            ASSERT_NE(document.root, nullptr);
            ASSERT_TRUE(document.save(path + ".out", 2, 75));
            EXPECT_TRUE(xmllintAccepts(path + ".out")) << sample;
            QXMLDocument again(keepText);
            ASSERT_TRUE(again.load(path + ".out"));
            // With text kept, indent 2 may change the text nodes, so only acceptance and reloading
            // are checked then.
            if (!keepText) {
                EXPECT_EQ(describeDocument(again), describeDocument(document));
            }
        }
    }
}
}
