// The line model: edits across lines with the positions they return, annotations moving with the
// text, incremental re-parsing, and positions from outside clamped to the document.
#include <buffer/CodeEditBuffer.h>
#include <buffer/CodeEditChangeListener.h>
#include <core/CodeEditSpellChecker.h>
#include <parsers/CodeEditParser.h>

#include <gtest/gtest.h>

#include <climits>

namespace {
const QString pair = QString::fromUtf8("\xF0\x9D\x91\xA5"); // a letter outside the basic plane
const QString cjk = QString::fromUtf8("\xE6\xBC\xA2\xE5\xAD\x97");

QStringList textOf(const CodeEditBuffer &buffer)
{
    QStringList lines;
    for (const CodeEditLine *l : buffer.lines)
        lines.append(l->text);
    return lines;
}

struct Recorder : CodeEditChangeListener {
    void textChanged(const CodeEditBufferPosition &from, const CodeEditBufferPosition &to, const QString &text) override
    {
        changes.append(QString("%1,%2-%3,%4:%5").arg(from.line).arg(from.column).arg(to.line).arg(to.column).arg(text));
    }
    QStringList changes;
};

struct EditCase {
    const char *name;
    QStringList before;
    bool insert;
    CodeEditBufferPosition from, to; // to: end of a deletion
    QString text;
    QStringList after;
    CodeEditBufferPosition result; // insertions
};
} // namespace

TEST(CodeEditBufferTest, EditsGiveTextLineCountAndPositions)
{
    const QStringList three{"first", "xyz", "last"};
    const EditCase cases[] = {
        {"split in a line", three, true, {1, 2}, {}, "a\nb", {"first", "xya", "bz", "last"}, {2, 1}},
        {"trailing break", three, true, {1, 3}, {}, "q\n", {"first", "xyzq", "", "last"}, {2, 0}},
        {"at document start", three, true, {0, 0}, {}, ">", {">first", "xyz", "last"}, {0, 1}},
        {"at document end", three, true, {2, 4}, {}, "\n\nend", {"first", "xyz", "last", "", "end"}, {4, 3}},
        {"past the end appends", three, true, {7, 3}, {}, "p\nq", {"first", "xyz", "last", "p", "q"}, {4, 1}},
        {"one line past the end appends", three, true, {9, 0}, {}, "p", {"first", "xyz", "last", "p"}, {3, 1}},
        {"tab", {"a\tb"}, true, {0, 2}, {}, "\t", {"a\t\tb"}, {0, 3}},
        {"after a surrogate pair", {pair + "x"}, true, {0, 2}, {}, cjk, {pair + cjk + "x"}, {0, 4}},
        {"column past the line is its end", three, true, {1, 99}, {}, "!", {"first", "xyz!", "last"}, {1, 4}},
        {"negative column is its start", three, true, {1, -5}, {}, "!", {"first", "!xyz", "last"}, {1, 1}},
        {"negative line is the first", three, true, {-3, 1}, {}, "!", {"f!irst", "xyz", "last"}, {0, 2}},
        {"delete in a line", three, false, {0, 1}, {0, 4}, {}, {"ft", "xyz", "last"}, {}},
        {"delete across lines", three, false, {0, 2}, {2, 1}, {}, {"fiast"}, {}},
        {"delete a line break", three, false, {0, 5}, {1, 0}, {}, {"firstxyz", "last"}, {}},
        {"delete a surrogate pair", {"a" + pair + cjk}, false, {0, 1}, {0, 3}, {}, {"a" + cjk}, {}},
        {"delete reversed ends", three, false, {2, 1}, {0, 2}, {}, {"fiast"}, {}},
        {"delete to past the end", three, false, {1, 1}, {40, 9}, {}, {"first", "x"}, {}},
        {"delete with hostile columns", three, false, {1, INT_MIN}, {1, INT_MAX}, {}, {"first", "", "last"}, {}},
        {"delete from past the end", three, false, {5, 0}, {9, 0}, {}, three, {}},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        CodeEditBuffer buffer;
        buffer.setLines(c.before);
        if (c.insert) {
            const CodeEditBufferPosition at = buffer.insertText(c.from, c.text);
            EXPECT_EQ(at, c.result) << at.line << "," << at.column;
        } else {
            buffer.deleteText(c.from, c.to);
        }
        EXPECT_EQ(textOf(buffer), c.after);
        EXPECT_EQ(buffer.lineCount(), c.after.size());
        EXPECT_EQ(buffer.linesText(0, INT_MAX), c.after.join('\n'));
        EXPECT_EQ(buffer.widestLine(), [&] {
            int widest = 0;
            for (const QString &l : c.after)
                widest = qMax(widest, l.size());
            return widest;
        }());
    }
}

TEST(CodeEditBufferTest, ReplacingTheReplacedTextRoundTrips)
{
    // Replace across lines: delete a range and insert other text where it began.
    CodeEditBuffer buffer;
    buffer.setLines({"int a;", "\tint " + cjk + ";", "int " + pair + ";"});
    const CodeEditBufferPosition from{0, 4}, to{2, 4};
    const QString removed = buffer.textBetween(from, to);
    EXPECT_EQ(removed, "a;\n\tint " + cjk + ";\nint ");
    buffer.deleteText(from, to);
    EXPECT_EQ(textOf(buffer), QStringList{"int " + pair + ";"});
    EXPECT_EQ(buffer.insertText(from, removed), to);
    EXPECT_EQ(textOf(buffer), (QStringList{"int a;", "\tint " + cjk + ";", "int " + pair + ";"}));
}

TEST(CodeEditBufferTest, LanguageServerHearsClampedRanges)
{
    CodeEditBuffer buffer;
    Recorder recorder;
    buffer.changeListener = &recorder;
    buffer.setLines({"abc", "de"});
    buffer.insertText({0, 1}, "X\nY");
    buffer.deleteText({1, 1}, {9, 9});
    buffer.replaceLineText(0, buffer.line(0), "new");
    EXPECT_EQ(recorder.changes, (QStringList{"0,1-0,1:X\nY", "1,1-2,2:", "0,0-0,2:new"}));
}

TEST(CodeEditBufferTest, LineAccessAndWalks)
{
    CodeEditBuffer buffer;
    EXPECT_EQ(buffer.firstLine(), nullptr);
    buffer.appendLine("only");
    EXPECT_EQ(buffer.line(0)->text, "only"); // the cursor of the empty list is not a line
    EXPECT_EQ(buffer.nextLine(), nullptr);
    EXPECT_EQ(buffer.line(0)->text, "only");
    buffer.clear();
    EXPECT_EQ(buffer.setLineText(1, "x"), nullptr);
    ASSERT_NE(buffer.setLineText(0, "zero"), nullptr); // one past the end appends
    for (int i = 1; i < 7; ++i)
        buffer.appendLine(QString::number(i));
    EXPECT_EQ(buffer.line(-1), nullptr);
    EXPECT_EQ(buffer.line(7), nullptr);
    EXPECT_EQ(buffer.line(5)->text, "5");
    EXPECT_EQ(buffer.prevLine()->text, "4");
    EXPECT_EQ(buffer.line(2)->text, "2");
    EXPECT_EQ(buffer.nextLine()->text, "3");
    EXPECT_EQ(buffer.firstLine()->text, "zero");
    EXPECT_EQ(buffer.prevLine(), nullptr);
    EXPECT_EQ(buffer.lineText(40), "");
    EXPECT_EQ(buffer.lineFlags(-1), 0u);
    EXPECT_EQ(buffer.charAt({0, 3}), QChar('o'));
    EXPECT_EQ(buffer.charAt({0, 4}), QChar(0));
    EXPECT_EQ(buffer.charAt({0, -1}), QChar(0));
    EXPECT_EQ(buffer.linesText(5, 9), "5\n6");
    EXPECT_EQ(buffer.linesText(7, 1), "");
    EXPECT_EQ(buffer.linesText(0, 0), "");

    EXPECT_EQ(buffer.line(2)->text, "2");
    buffer.lines.moveLines(1, 2, 2); // lines 1 and 2 go before what is then line 3
    EXPECT_EQ(buffer.linesText(0, 7), "zero\n3\n4\n1\n2\n5\n6");
    EXPECT_EQ(buffer.line(3)->text, "1"); // the walk does not trust a cursor that moved
    EXPECT_TRUE(buffer.lines.line(3)->flags & CodeEditLine::NeedsReparse);
    buffer.lines.removeLines(4, 99);
    EXPECT_EQ(buffer.lineCount(), 4);
}

TEST(CodeEditBufferTest, WidestLineFollowsEdits)
{
    CodeEditBuffer buffer;
    buffer.setLines({"12345", "123"});
    EXPECT_EQ(buffer.widestLine(), 5);
    buffer.setLineText(1, "1234567");
    EXPECT_EQ(buffer.widestLength, 7);
    buffer.deleteChars({1, 0}, 5); // the widest shrinks: unknown until asked
    EXPECT_EQ(buffer.widestLength, -1);
    EXPECT_EQ(buffer.widestLine(), 5);
}

TEST(CodeEditBufferTest, CollapsedFoldsMoveWithLines)
{
    CodeEditBuffer buffer;
    buffer.setLines({"0", "1", "2", "3abc", "4", "5xy", "6", "7", "8"});
    for (const int line : {1, 3, 4, 5, 7})
        buffer.setCollapsed(line, 0, true);
    buffer.setCollapsed(4, 1, true);
    // A fold restored from an older, longer version of the file is not taken.
    buffer.setCollapsed(40, 1, true);
    EXPECT_FALSE(buffer.isCollapsed(40, 1));
    buffer.deleteText({3, 2}, {5, 1});
    EXPECT_EQ(buffer.lineText(3), "3axy");
    EXPECT_EQ(buffer.collapsed[0], (QVector<qint32>{1, 3, 5}));
    EXPECT_TRUE(buffer.collapsed[1].isEmpty());
    buffer.insertText({0, 1}, "\n\n");
    EXPECT_EQ(buffer.collapsed[0], (QVector<qint32>{3, 5, 7}));
    buffer.setTrackFolds(false);
    buffer.insertText({0, 0}, "\n");
    EXPECT_EQ(buffer.collapsed[0], (QVector<qint32>{3, 5, 7}));
    EXPECT_TRUE(buffer.isCollapsed(5, 0));
    buffer.setCollapsed(5, 0, false);
    EXPECT_FALSE(buffer.isCollapsed(5, 0));
    buffer.clear();
    EXPECT_FALSE(buffer.hasCollapsed(0));
}

TEST(CodeEditBufferTest, DisplayTextExpandsTabsToStops)
{
    CodeEditLine line("abcde\tf g");
    EXPECT_EQ(line.displayText(4, false), "abcde   f g");
    EXPECT_EQ(line.displayText(4, true), QString("abcde") + QChar(0xBB) + "  f" + QChar(0xB7) + "g");
    EXPECT_EQ(line.displayText(1, false), "abcde\tf g");
    EXPECT_TRUE(line.flags & CodeEditLine::HasTab);
    line.replaceText("plain");
    EXPECT_FALSE(line.flags & CodeEditLine::TabScanned);
    EXPECT_EQ(line.displayText(4, false), "plain");
    EXPECT_EQ(line.flags & (CodeEditLine::TabScanned | CodeEditLine::HasTab), quint32(CodeEditLine::TabScanned));
}

namespace {
CodeEditLineDiagnosticAnnotation *diagnostic(int start, int length, int severity = 0)
{
    return new CodeEditLineDiagnosticAnnotation(start, length, "m", severity);
}

QString spans(const CodeEditLine *line)
{
    QStringList out;
    if (line && line->annotations)
        for (const CodeEditLineAnnotation *a : *line->annotations)
            out.append(QString("%1+%2").arg(a->start).arg(a->length));
    return out.join(' ');
}
} // namespace

TEST(CodeEditBufferTest, AnnotationsMoveWithTheText)
{
    CodeEditBuffer buffer;
    buffer.setLines({"0123456789", "next"});
    CodeEditLine *line = buffer.line(0);
    line->addAnnotation(diagnostic(2, 3));
    line->addAnnotation(new CodeEditLineAnnotation(6, 2, CodeEditLineAnnotation::Reference));
    line->addAnnotation(nullptr);

    buffer.insertText({0, 2}, "ab"); // at a diagnostic's first column it moves
    EXPECT_EQ(spans(line), "4+3 8+2");
    buffer.insertText({0, 5}, "c"); // inside it grows
    EXPECT_EQ(spans(line), "4+4 9+2");
    buffer.deleteText({0, 8}, {0, 12}); // covering the reference deletes it
    EXPECT_EQ(spans(line), "4+4");
    buffer.deleteText({0, 3}, {0, 5}); // over the head shortens it
    EXPECT_EQ(spans(line), "3+3");
    buffer.insertText({0, 4}, "\n"); // a cut keeps the head on the first line only
    EXPECT_EQ(spans(buffer.line(0)), "3+1");
    EXPECT_EQ(spans(buffer.line(1)), "");
    buffer.deleteText({0, 0}, {0, 4});
    EXPECT_FALSE(buffer.line(0)->hasAnnotations());
}

TEST(CodeEditBufferTest, AnnotationLookupsAndDiagnosticFlags)
{
    CodeEditLine line("some text here");
    line.addAnnotation(new CodeEditLineParserLinkAnnotation(5, 4, QUrl("http://x")));
    EXPECT_TRUE(line.setAnnotations(0, {diagnostic(0, 4, 1), diagnostic(2, 6, 2)}));
    EXPECT_EQ(line.flags & CodeEditLine::DiagnosticBits, quint32(CodeEditLine::DiagnosticSeverity1 | CodeEditLine::DiagnosticSeverity2));
    EXPECT_FALSE(line.setAnnotations(0, {diagnostic(0, 4, 1), diagnostic(2, 6, 2)}));
    EXPECT_EQ(line.findAnnotation(0, 3)->start, 0);
    EXPECT_EQ(line.findAnnotation(0, 4)->start, 2);
    EXPECT_EQ(line.findAnnotation(4, 9), nullptr);
    EXPECT_EQ(line.findAnnotationTouching(4, 9)->start, 5);
    EXPECT_EQ(line.findAnnotationOfKinds(CodeEditLineAnnotation::LinkKinds, 5)->kind, 4);
    EXPECT_EQ(line.findAnnotationStartingAt(0, 2)->length, 6);
    EXPECT_EQ(line.findAnnotationStartingAt(4, 2), nullptr);
    QList<CodeEditLineAnnotation *> found;
    line.annotationsAt(6, found);
    EXPECT_EQ(found.size(), 2);
    found.clear();
    line.annotationsInRange(8, 13, found);
    EXPECT_EQ(found.size(), 1);
    EXPECT_TRUE(line.removeAnnotations(0));
    EXPECT_EQ(line.flags & CodeEditLine::DiagnosticBits, 0u);
    EXPECT_FALSE(line.hasAnnotation(0));
    EXPECT_TRUE(line.hasAnnotation(4));
    line.clearAnnotations();
    EXPECT_FALSE(line.hasAnnotations());
}

TEST(CodeEditBufferTest, DocumentAnnotationsFromOutsideAreClampedToTheirLines)
{
    CodeEditBuffer buffer;
    buffer.setLines({"abc", "", "defgh"});
    buffer.line(2)->addAnnotation(diagnostic(0, 1));
    QMap<int, QList<CodeEditLineAnnotation *>> byLine;
    byLine[-4] = {diagnostic(0, 1)};
    byLine[0] = {diagnostic(-20, 22), diagnostic(7, 5)};
    byLine[1] = {diagnostic(3, INT_MAX)};
    byLine[9] = {diagnostic(0, 1)};
    EXPECT_TRUE(buffer.lines.setAnnotations(0, byLine));
    EXPECT_EQ(spans(buffer.line(0)), "0+2 2+1");
    EXPECT_EQ(spans(buffer.line(1)), "0+1");
    EXPECT_EQ(spans(buffer.line(2)), "");

    QList<CodeEditLines::LineAnnotation> found;
    buffer.lines.annotationsInRange({1, 0}, {0, 1}, false, found);
    EXPECT_EQ(found.size(), 3);
    found.clear();
    buffer.lines.annotationsInRange({0, 1}, {1, 0}, true, found);
    EXPECT_EQ(found.size(), 2);
    found.clear();
    buffer.lines.annotationsAt({0, 2}, found);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].first, 0);
    EXPECT_EQ(buffer.findAnnotation(0, {5, 0}), nullptr);
}

namespace {
// Braces open and close folds; "/*" and "*/" switch a comment state carried to the next line.
class BraceParser : public CodeEditParser
{
public:
    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override
    {
        ++calls;
        spellChecked += CodeEditSpellChecker::installed() != nullptr;
        for (; *text; ++text) {
            if (*text == '{')
                ++info.foldDelta, ++info.braceDelta;
            if (*text == '}')
                --info.foldDelta, --info.braceDelta;
            if (text[0] == '/' && text[1] == '*')
                state = 1;
            if (text[0] == '*' && text[1] == '/')
                state = 0;
            *output++ = *text;
        }
        *output++ = 0;
        return output;
    }
    bool supportsFolding() const override { return true; }
    int calls = 0;
    int spellChecked = 0;
};
} // namespace

TEST(CodeEditBufferTest, ReparseIsIncrementalAndKeepsFolds)
{
    BraceParser parser;
    CodeEditBuffer buffer;
    buffer.parser = &parser;
    buffer.setLines({"f {", "  a", "}", "/* c", " d", "*/", "e"});
    buffer.setCollapsed(0, 0, true);
    buffer.setCollapsed(1, 1, true);
    buffer.reparse(0);
    EXPECT_EQ(parser.calls, 7);
    const int kinds[] = {1, 3, 2, 0, 0, 0, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(buffer.line(i)->foldKind(), kinds[i]) << i;
    EXPECT_EQ(buffer.line(4)->parserState, 1);
    EXPECT_EQ(buffer.line(1)->nestingDepth, 1);
    EXPECT_EQ(buffer.collapsed[0], QVector<qint32>{0});
    EXPECT_TRUE(buffer.collapsed[1].isEmpty()); // not a fold start

    parser.calls = 0;
    buffer.setLineText(4, " changed"); // same state after it: the line before and itself
    buffer.reparse(0);
    EXPECT_EQ(parser.calls, 2);
    buffer.reparse(0);
    EXPECT_EQ(parser.calls, 2);

    buffer.setCollapsed(40, 0, true); // past the end: not kept
    buffer.setCollapsed(-1, 0, true);
    EXPECT_EQ(buffer.collapsed[0], QVector<qint32>{0});

    parser.calls = 0;
    buffer.setLineText(3, "c"); // the comment no longer opens: every later line changes state
    buffer.reparse(0);
    EXPECT_EQ(parser.calls, 4);
    EXPECT_EQ(buffer.line(4)->parserState, 0);
}

TEST(CodeEditBufferTest, ParserNeverSeesTerminatorsOrColourSwitches)
{
    BraceParser parser;
    CodeEditBuffer buffer;
    buffer.parser = &parser;
    QString hostile = "a";
    hostile += QChar(0);
    hostile += QChar(CodeEditParser::Switch);
    hostile += QChar(char16_t(200));
    hostile += "b";
    buffer.setLines({hostile});
    const ushort *styled = buffer.styledLineText(0, 4, false, 0);
    ASSERT_NE(styled, nullptr);
    EXPECT_EQ(QString::fromUtf16(styled), QString("a") + QChar(0xFFFD) + QChar(0xFFFD) + QChar(char16_t(200)) + "b");
    EXPECT_EQ(buffer.styledLineText(1, 4, false, 0), nullptr);
}

namespace {
struct NoSpeller : CodeEditSpellChecker {
};
} // namespace

TEST(CodeEditBufferTest, ReparsingForStateChecksNoSpelling)
{
    BraceParser parser;
    NoSpeller speller;
    CodeEditSpellChecker::install(&speller);
    CodeEditBuffer buffer;
    buffer.parser = &parser;
    buffer.setLines({"a", "b", "c"});
    buffer.reparse(0);
    EXPECT_EQ(parser.spellChecked, 0);
    EXPECT_EQ(CodeEditSpellChecker::installed(), &speller);
    buffer.styledLineText(1, 4, false, 0); // painting checks spelling
    EXPECT_EQ(parser.spellChecked, 1);

    parser.calls = 0;
    buffer.invalidateAll();
    buffer.reparse(0);
    EXPECT_EQ(parser.calls, 3);
    CodeEditSpellChecker::install(nullptr);
}

TEST(CodeEditBufferTest, LinesSplitOffInactiveCodeStayInactive)
{
    CodeEditBuffer buffer;
    buffer.setLines({"#if 0", "dead code", "#endif"});
    buffer.line(1)->flags |= CodeEditLine::InactiveCode;
    buffer.insertText({1, 4}, "\n\n");
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(buffer.lineFlags(i) & CodeEditLine::InactiveCode) << i;
    EXPECT_FALSE(buffer.lineFlags(4) & CodeEditLine::InactiveCode);
}

TEST(CodeEditBufferTest, ReparseVisitsOnlyTheEditedStretches)
{
    BraceParser parser;
    CodeEditBuffer buffer;
    buffer.parser = &parser;
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    buffer.setLines(lines);
    buffer.reparse(0);
    ASSERT_EQ(parser.calls, 1000);
    // Two far-apart edits: each line and the one before it are parsed, nothing else.
    parser.calls = 0;
    buffer.setLineText(700, "edited");
    buffer.insertText({100, 0}, "x");
    buffer.reparse(0);
    EXPECT_EQ(parser.calls, 4);
    for (int i = 0; i < 1000; ++i)
        EXPECT_FALSE(buffer.lineFlags(i) & CodeEditLine::NeedsReparse) << i;
    // A line marked from outside the edit operations is still found.
    buffer.line(900)->flags |= CodeEditLine::NeedsReparse;
    buffer.dirty = true;
    parser.calls = 0;
    buffer.reparse(0);
    EXPECT_EQ(parser.calls, 2);
}
