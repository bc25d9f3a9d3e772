// The declaration parser on the shapes that headers use: each source gives the model dumped beside it.
#include "ModelDump.h"
#include "SourceBrowserEventInterface.h"
#include "TextParser.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace {
// Root and parser live only for this call, so the model has to be dumped, and the errors copied
// out, before it returns. The fixed path shows up in expectations: errors begin with src/board.h,
// and an unnamed namespace is called (board.h).
QString parsed(const char *source, QStringList *errors = nullptr)
{
    SourceBrowserRoot root;
    TextParser parser(&root);
    parser.parseText(QString::fromUtf8(source), QStringLiteral("src/board.h"));
    if (errors)
        *errors = parser.errors;
    return dumpModel(&root);
}

struct Case
{
    const char *source;
    // The whole dump, one object a line, members indented under their container. A variable reads
    // type@position, the position being where the name goes in the type text, or -1 when none was
    // noted; an argument reads type|name.
    const char *model;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing case would be printed as the raw bytes of two pointers.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << caseName(c.source);
}

// Empty on purpose: it only gives the two instantiations below one test body to share.
class ParserCases : public testing::TestWithParam<Case>
{
};

// The text is compared whole, so an extra object fails a case as surely as a missing one. Parse
// errors are not looked at here.
TEST_P(ParserCases, GivesTheModel)
{
    EXPECT_EQ(parsed(GetParam().source).toStdString(), GetParam().model) << GetParam().source;
}

// In the first case count stands at 14 because "unsigned long " has 14 characters. The dump groups
// by kind, variables before functions before typedefs, so the expected order can differ from the
// source. A lone void gives an empty argument list, default values are dropped, and commas inside
// name(1, 2) do not split arguments. The trailing "int after;" shows that a shift or an unclosed <
// does not swallow the next declaration.
INSTANTIATE_TEST_SUITE_P(
    Declarators, ParserCases,
    testing::Values(
        Case{"unsigned long count;\nchar *name;", "v count : unsigned long@14\nv name : char *@7"},
        Case{"int table[4][8];\nunsigned mode : 3;", "v table : int [][]@4\nv mode : unsigned@9"},
        Case{"int a = 1, b;", "v a : int@4"},
        Case{"int a, *b;", "v b : int *@-1\nv a : int@-1"},
        Case{"void f(void);\nint g(char *s, int);", "f f -> void ()\nf g -> int (char *|s, int|)"},
        Case{"int h(int x = 5, const char *s = name(1, 2), int y);",
             "f h -> int (int|x, const char *|s, int|y)"},
        Case{"typedef void (*handler_t)(int);", "t handler_t : void ( * )(int )@9"},
        Case{"int (*cb)(int a);", "v cb : int ( * )(int a )@8"},
        Case{"void qsort(void *, int (*)(const void *, const void *));",
             "f qsort -> void (void *|, int ( * )(const void * , const void * )|)"},
        Case{"static void f(void); void g(void);", "f f -> void () static\nf g -> void ()"},
        Case{"void f() throw() { }\nint x;", "v x : int@4\nf f -> void ()"},
        Case{"extern \"C\" { int f(void); }", "f f -> int ()"},
        Case{"int printf(const char *, ...) __attribute__((format(printf, 1, 2)));\n"
             "int puts(const char *) _ATTRIBUTE ((__nonnull__ (1)));",
             "f printf -> int (const char *|, ...|)\nf puts -> int (const char *|)"},
        Case{"__interrupt void isr(void);\n__packed int w;", "v w : int@4\nf isr -> void ()"},
        Case{"std::string name(int);\nstd::string title;", "v title : std :: string@14\nf name -> std :: string (int|)"},
        Case{"QList<int> values; void take(QMap<int, QString> map, QList<int> list);",
             "v values : QList@6\nf take -> void (QMap < int , QString >|map, QList < int >|list)"},
        Case{"char buffer[1 << 4];\nint after;", "v buffer : char []@5\nv after : int@4"},
        Case{"SHIFT a < b;\nint after;", "v a : SHIFT@6\nv after : int@4"},
        Case{"void sort(int cmp(int, int), int n);", "f sort -> void (int|cmp, int|n)"},
        Case{"_BEGIN_STD_C\ntypedef int FILE;\nQ_DECLARE_TYPEINFO(QString, Q_MOVABLE_TYPE);\nint ok(void);",
             "f ok -> int ()\nt FILE : int@4"}));

// An empty model is a real expectation: an enum without typedef and a forward declaration record
// nothing. A reopened namespace is one object with the members of both parts. A nested class is
// listed twice, as a bare line inside its container and again at root level, where its members
// follow. Two equal declarations of run in one class leave one entry.
INSTANTIATE_TEST_SUITE_P(
    Scopes, ParserCases,
    testing::Values(
        Case{"using namespace std; using std::string; int x;", "v x : int@4"},
        Case{"namespace { int x; }", "n (board.h)\n  v (board.h).x : int@4"},
        Case{"namespace a { } namespace a { int y; }", "n a\n  v a.y : int@4"},
        Case{"enum colour { red, green };", ""},
        Case{"typedef enum { red, green } colour;", "e colour {red,green}"},
        Case{"typedef enum { a = 1 << 2, b = f(x, y) } e;", "e e {a,b}"},
        Case{"class A;\nstruct s v;", ""},
        Case{"struct point { int x; };", "s point\n  v point.x : int@4 access=4"},
        Case{"typedef struct { int x; } point;", "s point\n  v x : int@4 access=1"},
        Case{"typedef struct tag name;", "t name : tag@-1"},
        Case{"class B : A, public C<int> { };", "C B"},
        Case{"class W { Q_PROPERTY(int value READ value) public: int value() const; };",
             "C W\n  f W.value -> int () const access=1"},
        Case{"class A { public: bool operator==(const A &other) const; void operator()(int); };",
             "C A\n  f A.== -> bool (const A &|other) const access=1\n  f A.() -> void (int|) access=1"},
        Case{"class V { public: virtual ~V(); virtual int run(int) = 0; virtual int run(int) override; };",
             "C V\n  f V.V -> ~ () virtual access=1\n  f V.run -> int (int|) virtual access=1"},
        Case{"namespace N { class A { class B { int x; }; }; }",
             "C N.A\n  C N.A.B\nC N.A.B\n  v N.A.B.x : int@4 access=4\nn N\n  C N.A"},
        Case{"QT_BEGIN_NAMESPACE\nclass Q_CORE_EXPORT QString { public: QString(); Q_DISABLE_COPY(QString) "
             "int size() const Q_DECL_NOTHROW; };",
             "C QString\n  f QString.QString ->  () access=1\n  f QString.size -> int () const access=1"},
        Case{"typedef struct { union { int a; } u; struct inner *next; } node;",
             "s node\n  v next : inner *@-1 access=1\n  s u\n    v a : int@4 access=1"},
        Case{"class U { union { int a; float b; }; public: int after; };", "C U\n  v U.after : int@4 access=1"},
        Case{"class F { public: virtual int operator()(int); };", "C F\n  f F.() -> int (int|) virtual access=1"},
        Case{"class A { A() : x{1}, y(2) { } int after; };", "C A\n  v A.after : int@4 access=4\n  f A.A ->  () access=4"}));

// The header has to be parsed first and by the same root, because a qualified definition is
// matched against classes already in the model.
TEST(SourceBrowserCParser, DefinitionsOutsideTheClassFindTheirDeclaration)
{
    SourceBrowserRoot root;
    TextParser parser(&root);
    parser.parseText(QStringLiteral("class A {\n  void f(int x);\n};\n"), QStringLiteral("a.h"));
    parser.parseText(QStringLiteral("\nvoid A::f(int x)\n{\n}\nvoid B::g() { }\nvoid A::h() { }\n"),
                     QStringLiteral("a.cpp"));
    SourceBrowserContainer *a = root.findClass(QStringLiteral("A"));
    ASSERT_TRUE(a);
    SourceBrowserMethod *f = a->methods().value(0);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->declarationFile(), QStringLiteral("a.h"));
    EXPECT_EQ(f->declarationLine(), 1);
    EXPECT_EQ(f->definitionFile(), QStringLiteral("a.cpp"));
    EXPECT_EQ(f->definitionLine(), 1);
    EXPECT_EQ(f->definitionEndLine(), 3);
    EXPECT_EQ(a->definitionFile(), QStringLiteral("a.cpp"));
    EXPECT_EQ(parser.errors, QStringList({QStringLiteral("a.cpp:5: Class B not found"),
                                          QStringLiteral("a.cpp:6: Method h not found in class A")}));
    // A definition that matches no declaration is reported and adds nothing to the class.
    EXPECT_EQ(a->methods().size(), 1);
}

// Neither form may stop the parse: y is still filed, under a alone, the alias creates no
// namespace, and class C after them is read normally.
TEST(SourceBrowserCParser, NamespaceErrorsAndAliases)
{
    QStringList errors;
    EXPECT_EQ(parsed("namespace a::b { int y; }\nnamespace fs = std::fs;\nclass C { };", &errors).toStdString(),
              "C C\nn a\n  v a.y : int@4");
    // The joined list is printed on failure, since the count alone would not tell which error came
    // or went.
    EXPECT_EQ(errors.size(), 6) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(errors.first(), QStringLiteral("src/board.h:1: Bad namespace identifier"));
}

TEST(SourceBrowserCParser, CommentsBelongToTheDeclarationsThatFollowThem)
{
    SourceBrowserRoot root;
    TextParser parser(&root);
    parser.parseText(QStringLiteral("/*! c */\nint a;\nint b;\n/*! d */\n\nint c;\n"
                                    "/*! e */\n\n\nint d;\n/*! s */\ntypedef struct { int x; } S;\n"
                                    "/*! m */\n#define M 1\n/*!! Over */\n/*! f */\nint f(void);"));
    EXPECT_EQ(root.findVariable(QStringLiteral("a"))->comment(), QStringLiteral("! c "));
    EXPECT_EQ(root.findVariable(QStringLiteral("b"))->comment(), QStringLiteral("! c "));
    EXPECT_EQ(root.findVariable(QStringLiteral("c"))->comment(), QStringLiteral("! d "));
    EXPECT_EQ(root.findVariable(QStringLiteral("d"))->comment(), QString());
    EXPECT_EQ(root.findStruct(QStringLiteral("S"))->comment(), QStringLiteral("! s "));
    EXPECT_EQ(root.findMacro(QStringLiteral("M"))->comment(), QStringLiteral("! m "));
    EXPECT_EQ(root.methodsNamed(QStringLiteral("f")).value(0)->comment(), QStringLiteral("! f "));
    // The double exclamation mark makes this the overview text. Its marks and leading blank are
    // removed, the trailing blank stays, and f keeps the separate comment that follows.
    EXPECT_EQ(parser.overviewText(), QStringLiteral("Over "));
    // No file name was passed to parseText, so the default test.h is used.
    EXPECT_EQ(parser.messages, QStringList(QStringLiteral("Parsing test.h")));
}

// Records the parser's events as text.
class EventLog : public SourceBrowserEventInterface
{
public:
    // Every arg call fills the lowest marks left, so the order counts: kind takes %1, the three
    // strings take %2 to %4 in one step, and line takes %5.
    void scopeBegin(int kind, const QString &name, const QString &title, const QString &text, int line) override
    {
        log << QStringLiteral("begin %1 %2 %3 [%4] %5").arg(kind).arg(name, title, text).arg(line);
    }
    void scopeEnd() override { log << QStringLiteral("end"); }
    // The unnamed string is left out of the log, so a change in it goes unnoticed by the test
    // below.
    void declared(int kind, const QString &name, const QString &, int line) override
    {
        log << QStringLiteral("declared %1 %2 %3").arg(kind).arg(name).arg(line);
    }
    void accessChanged(int access, int line) override { log << QStringLiteral("access %1 %2").arg(access).arg(line); }
    QStringList log;
};

// The log is compared as one text because the nesting matters: the two ends after f close first
// the function, then class A. Lines count from 0.
TEST(SourceBrowserCParser, SendsItsEvents)
{
    SourceBrowserRoot root;
    EventLog events;
    TextParser parser(&root, &events);
    parser.parseText(QStringLiteral("class A {\npublic:\n  int f(int a);\n};\ntypedef struct {\n  int x;\n} P;\n"));
    EXPECT_EQ(events.log.join(QLatin1Char('\n')).toStdString(),
              "begin 1 A A [] 0\naccess 1 1\nbegin 2 f f (int a) [] 2\nend\nend\n"
              "begin 5  struct [] 5\ndeclared 3 x 5\nend\ndeclared 5 P 6");
}

TEST(SourceBrowserCParser, ADeclarationOverLinesIsLocatedWhereItBegins)
{
    SourceBrowserRoot root;
    TextParser parser(&root);
    parser.parseText(QStringLiteral("\nunsigned long\n  count;\n"));
    SourceBrowserVariable *count = root.findVariable(QStringLiteral("count"));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->declarationLine(), 1);
    EXPECT_EQ(count->declarationEndLine(), 2);
}

// A class with a member, a function and a macro each take a different way into the model, and all
// of them must cope with a null root.
TEST(SourceBrowserCParser, ParsesWithoutAModel)
{
    TextParser parser(nullptr);
    parser.parseText(QStringLiteral("class A { int x; };\nint f(void);\n#define M 1\n"));
    EXPECT_EQ(parser.messages, QStringList(QStringLiteral("Parsing test.h")));
}

TEST(SourceBrowserCParser, AnEmptyFileGivesNothingAndZeroStatistics)
{
    SourceBrowserRoot root;
    TextParser parser(&root);
    parser.parseText(QString());
    EXPECT_EQ(dumpModel(&root), QString());
    SourceBrowserStatistics zero;
    SourceBrowserStatistics statistics;
    // Both statistics start out equal, so the comparison alone could not tell a filled result from
    // an untouched one. The asserted return value shows that even an empty file is known to the
    // root.
    ASSERT_TRUE(root.fileStatistics(QStringLiteral("test.h"), statistics));
    EXPECT_EQ(statistics, zero);
}
}

namespace {
class FinishCounter : public TextParser
{
public:
    using TextParser::TextParser;
    void parseFinished() override { ++finished; }
    // A count and not a flag, so that a second call of the hook for one parse would show.
    int finished = 0;
};

TEST(SourceBrowserCParser, BaseClassesClearAndTheFinishHook)
{
    SourceBrowserRoot root;
    FinishCounter parser(&root);
    parser.parseText(QStringLiteral("class B : A, public C<int>, virtual protected ns::D { };\nint x;"));
    SourceBrowserContainer *b = root.findClass(QStringLiteral("B"));
    ASSERT_TRUE(b);
    QStringList bases;
    for (const auto &base : b->baseClasses())
        bases << QStringLiteral("%1 %2").arg(base->name).arg(base->access);
    // The class's base without an access word gets 260, apart from the 258 of public and the 259
    // of protected. These values are not those of access= in the dumps, where public is 1.
    // Template arguments and qualifiers stay in the name; virtual does not.
    EXPECT_EQ(bases, QStringList({QStringLiteral("A 260"), QStringLiteral("C<int> 258"), QStringLiteral("ns::D 259")}));
    EXPECT_EQ(parser.finished, 1);
    // Clearing the parser also empties the root it was given, so b is not used past this point.
    parser.clear();
    EXPECT_TRUE(root.classes().isEmpty());
    EXPECT_TRUE(root.variables().isEmpty());
    EXPECT_EQ(parser.statistics().lines, 0);
}
}

namespace {
// Calls skipToBody, which the grammar itself never calls, from within a parse at its first error.
class SkippingParser : public TextParser
{
public:
    using TextParser::TextParser;
    // The base call comes first because it appends to errors: the size is 1 exactly at the first
    // error. Later errors are only recorded, so the skip happens once.
    void error(const QString &file, int line, const QString &text) override
    {
        TextParser::error(file, line, text);
        if (errors.size() == 1)
            skipToBody();
    }
};

TEST(SourceBrowserCParser, SkipToBodyPassesAWordAndItsBlock)
{
    SourceBrowserRoot root;
    SkippingParser parser(&root);
    // At the error on "b", the word "tag" and its block go: the namespace never opens.
    parser.parseText(QStringLiteral("namespace a b tag { int hidden; }"));
    EXPECT_TRUE(root.namespaces().isEmpty());
    EXPECT_FALSE(root.findVariable(QStringLiteral("hidden")));
    // One error in all: after the skip the parser goes on without tripping over the remains of the
    // block.
    EXPECT_EQ(parser.errors.size(), 1);
}
}
