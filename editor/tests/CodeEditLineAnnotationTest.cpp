/*
 * Checks when replacing a line's annotations counts as a change, what comparing two annotations
 * reports, which characters may stand in a link, and what an edit leaves behind. Annotations go in
 * through setAnnotations under a kind number, here 0 for diagnostics and 3 for semantic tokens,
 * and the tests read them back with kindOf or look at the line's flags. The returned bool matters
 * as much as the stored objects, because it tells the caller whether something needs a repaint.
 * Diagnostics also set severity bits in the flags, which have to follow each replacement.
 */
#include <editor/buffer/CodeEditBuffer.h>
#include <editor/buffer/CodeEditLine.h>
#include <editor/buffer/CodeEditLineAnnotation.h>

#include <gtest/gtest.h>

namespace {
// The list holds pointers to the line's own objects, not copies, so it is only good until
// setAnnotations replaces that kind. The tests fetch it again after a change.
QList<CodeEditLineAnnotation *> kindOf(const CodeEditLine &line, int kind)
{
    QList<CodeEditLineAnnotation *> out;
    line.annotationsOfKind(kind, out);
    return out;
}

CodeEditLineDiagnosticAnnotation *diagnostic(const char *message, int severity)
{
    // The range is fixed at column 2, length 3, so two results can differ only in message or
    // severity.
    return new CodeEditLineDiagnosticAnnotation(2, 3, QString::fromLatin1(message), severity);
}
} // namespace

TEST(CodeEditLineAnnotationTest, EqualReplacementsKeepTheOldAnnotations)
{
    CodeEditLine line("int a = b + c;");
    // The tokens lie on "int" at column 0, "a" at column 4 and "b" at column 8.
    EXPECT_TRUE(line.setAnnotations(3, {new CodeEditLineSemanticTokenAnnotation(0, 3, 70),
                                        new CodeEditLineSemanticTokenAnnotation(4, 1, 71),
                                        new CodeEditLineSemanticTokenAnnotation(8, 1, 71)}));
    const QList<CodeEditLineAnnotation *> old = kindOf(line, 3);
    EXPECT_FALSE(line.setAnnotations(3, {new CodeEditLineSemanticTokenAnnotation(0, 3, 70),
                                         new CodeEditLineSemanticTokenAnnotation(4, 1, 71),
                                         new CodeEditLineSemanticTokenAnnotation(8, 1, 71)}));
    // This compares pointers, so equal copies would not pass: a false result has to mean that the
    // stored objects were left in place.
    EXPECT_EQ(kindOf(line, 3), old) << "the old objects stay";
    EXPECT_TRUE(line.setAnnotations(3, {new CodeEditLineSemanticTokenAnnotation(0, 3, 70),
                                        new CodeEditLineSemanticTokenAnnotation(4, 1, 9),
                                        new CodeEditLineSemanticTokenAnnotation(8, 1, 71)}));
    // Only the middle token differs from the stored ones (9 instead of 71), which is enough to
    // replace the group.
    EXPECT_EQ(kindOf(line, 3)[1]->value, 9);
}

TEST(CodeEditLineAnnotationTest, ADiagnosticsTextOrCodeActionChangeIsAChange)
{
    CodeEditLine line("int a = b + c;");
    EXPECT_TRUE(line.setAnnotations(0, {diagnostic("old", 1)}));
    EXPECT_TRUE(line.setAnnotations(0, {diagnostic("new", 1)})) << "the message is painted after the caret line";
    EXPECT_EQ(static_cast<CodeEditLineDiagnosticAnnotation *>(kindOf(line, 0)[0])->message, "new");
    EXPECT_TRUE(line.setAnnotations(0, {new CodeEditLineDiagnosticAnnotation(2, 3, "new", 1, "[{}]")}))
        << "new code actions are a change too";
    EXPECT_EQ(static_cast<CodeEditLineDiagnosticAnnotation *>(kindOf(line, 0)[0])->codeActionData, "[{}]")
        << "the quick-fix menu offers the new ones";
    EXPECT_TRUE(line.setAnnotations(0, {diagnostic("new", 0)}));
    // The whole mask is compared, so the bit for severity 1 must be gone as well as the one for
    // severity 0 set.
    EXPECT_EQ(line.flags & CodeEditLine::DiagnosticBits, quint32(CodeEditLine::DiagnosticSeverity0));
    EXPECT_TRUE(line.setAnnotations(0, {diagnostic("a", 1), diagnostic("b", 2)}));
    // An empty list clears the kind. Two severities were stored just before, so the bits of both
    // have to go.
    EXPECT_TRUE(line.setAnnotations(0, {}));
    EXPECT_EQ(line.flags & CodeEditLine::DiagnosticBits, 0u);
    EXPECT_FALSE(line.hasAnnotations());
}

TEST(CodeEditLineAnnotationTest, EqualsSetsChangedForEveryDifference)
{
    // The plain annotations compared with a semantic token and a diagnostic carry 3 and 0, the
    // kinds used for those types above, so equal numbers alone must not make different types
    // equal.
    const struct {
        CodeEditLineAnnotation *a, *b;
        bool same, changed;
    } cases[] = {
        {new CodeEditLineAnnotation(1, 2, 2), new CodeEditLineAnnotation(1, 2, 2), true, false},
        {new CodeEditLineAnnotation(1, 2, 2), new CodeEditLineAnnotation(1, 3, 2), false, true},
        {new CodeEditLineAnnotation(1, 2, 2), nullptr, false, true},
        {new CodeEditLineSemanticTokenAnnotation(1, 2, 9), new CodeEditLineAnnotation(1, 2, 3), false, true},
        {new CodeEditLineSemanticTokenAnnotation(1, 2, 9), nullptr, false, true},
        {new CodeEditLineDocumentLinkAnnotation(1, 2, QUrl("http://a")),
         new CodeEditLineDocumentLinkAnnotation(1, 2, QUrl("http://b")), false, true},
        {new CodeEditLineDocumentLinkAnnotation(1, 2, QUrl("http://a")),
         new CodeEditLineParserLinkAnnotation(1, 2, QUrl("http://a")), false, true},
        {new CodeEditLineDiagnosticAnnotation(1, 2, "m", 0, "[1]"),
         new CodeEditLineDiagnosticAnnotation(1, 2, "m", 0, "[2]"), false, true},
        {new CodeEditLineDiagnosticAnnotation(1, 2, "m", 0), new CodeEditLineDiagnosticAnnotation(1, 2, "n", 0), false,
         true},
        {new CodeEditLineDiagnosticAnnotation(1, 2, "m", 0), new CodeEditLineDiagnosticAnnotation(1, 2, "m", 1), false,
         true},
        {new CodeEditLineDiagnosticAnnotation(1, 2, "m", 0), new CodeEditLineAnnotation(1, 2, 0), false, true},
        {new CodeEditLineDiagnosticAnnotation(1, 2, "m", 0), new CodeEditLineDiagnosticAnnotation(1, 2, "m", 0), true,
         false},
    };
    for (const auto &c : cases) {
        // Starting from false shows both halves of the contract: equals raises the flag on a
        // difference and leaves it down when the annotations match.
        bool changed = false;
        EXPECT_EQ(c.a->equals(c.b, &changed), c.same);
        EXPECT_EQ(changed, c.changed);
        delete c.a;
        delete c.b;
    }
}

TEST(CodeEditLineAnnotationTest, LinkCharacters)
{
    for (QChar c : QStringLiteral("aZ09!#$%&'*+,-./:;=?@[]_~"))
        EXPECT_TRUE(isLinkCharacter(c.unicode())) << c.toLatin1();
    for (QChar c : QStringLiteral(" \t\"()<>{}|\\^`\u00e9\u0080"))
        EXPECT_FALSE(isLinkCharacter(c.unicode())) << c.unicode();
}

TEST(CodeEditLineAnnotationTest, ClearingAMarkLeftByAnEditIsAChange)
{
    CodeEditBuffer buffer;
    buffer.setLines({"int a = missing + b;"});
    QMap<int, QList<CodeEditLineAnnotation *>> byLine;
    byLine[0] = {new CodeEditLineDiagnosticAnnotation(8, 7, "undeclared", 0)};
    EXPECT_TRUE(buffer.lines.setAnnotations(0, byLine));
    // Columns 8 to 18 hold "missing + ", which contains the diagnostic's range of 8 to 15, so the
    // line becomes "int a = b;".
    buffer.deleteText({0, 8}, {0, 18});
    EXPECT_FALSE(buffer.line(0)->hasAnnotation(0)) << "the edit took the diagnostic with its text";
    EXPECT_TRUE(buffer.lines.setAnnotations(0, {})) << "the margin mark goes, so the margin needs a repaint";
    EXPECT_EQ(buffer.line(0)->flags & CodeEditLine::DiagnosticBits, 0u);
    // Annotation and severity bits are both gone by now, so clearing again must report nothing.
    EXPECT_FALSE(buffer.lines.setAnnotations(0, {}));
}
