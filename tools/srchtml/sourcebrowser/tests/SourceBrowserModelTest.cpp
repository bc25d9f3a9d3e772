// The source browser model: declaration texts, filing by kind with each collection's ownership, lookups,
// cursors, matching and forgetting one file.
#include "SourceBrowserContainer.h"

#include <gtest/gtest.h>

namespace {
// Returned as a bare pointer: the caller gives it to a method or wraps it in a unique_ptr. A name
// position of -1 means that the name simply follows the type.
SourceBrowserArgument *argument(const char *type, const char *name, int namePosition = -1)
{
    auto *made = new SourceBrowserArgument;
    made->setType(QLatin1String(type));
    made->setName(QLatin1String(name));
    made->setNamePosition(namePosition);
    return made;
}

// The arguments are passed on in list order, which is the order that declaration texts and
// signatures show. The result is owned by whoever receives it, a container or a unique_ptr.
SourceBrowserMethod *function(const char *name, const char *type, std::initializer_list<SourceBrowserArgument *> arguments)
{
    auto *made = new SourceBrowserMethod;
    made->setName(QLatin1String(name));
    made->setType(QLatin1String(type));
    for (SourceBrowserArgument *each : arguments)
        made->addArgument(each);
    return made;
}

// Variables and typedefs share one class and differ only in kind, which decides the collection
// that add files them in.
SourceBrowserVariable *variable(int kind, const char *name, const char *type, int namePosition = -1)
{
    auto *made = new SourceBrowserVariable(kind);
    made->setName(QLatin1String(name));
    made->setType(QLatin1String(type));
    made->setNamePosition(namePosition);
    return made;
}

// Classes, structures and namespaces are likewise one class told apart by kind.
SourceBrowserContainer *container(int kind, const char *name)
{
    auto *made = new SourceBrowserContainer(kind);
    made->setName(QLatin1String(name));
    return made;
}

// The argument of declaration is a set of flags joined by or. With 0 a function is written without
// its type and with a blank before the parenthesis, the same form that findMethodBySignature
// takes.
TEST(SourceBrowserModel, DeclarationTexts)
{
    std::unique_ptr<SourceBrowserMethod> isalnum(function("isalnum", "int", {argument("int", "c")}));
    EXPECT_EQ(isalnum->declaration(23), QStringLiteral("int isalnum(int c)"));
    EXPECT_EQ(isalnum->declaration(0), QStringLiteral("isalnum (int c)"));
    isalnum->addArgument(argument("int", "d"));
    // Further arguments line up under the first: "int isalnum(" has 12 characters, hence the 12
    // blanks.
    EXPECT_EQ(isalnum->declaration(23), QStringLiteral("int isalnum(int c,\n") + QString(12, QLatin1Char(' ')) +
                                            QStringLiteral("int d)"));
    EXPECT_EQ(isalnum->declaration(SourceBrowserObject::WithType | SourceBrowserObject::TypeOnOwnLine),
              QStringLiteral("int\nisalnum (int c, int d)"));
    // An empty argument list is written out as (void), and a type ending in * is joined to the
    // name without a blank.
    std::unique_ptr<SourceBrowserMethod> none(function("name", "char *", {}));
    EXPECT_EQ(none->declaration(0), QStringLiteral("name (void)"));
    EXPECT_EQ(none->declaration(SourceBrowserObject::WithType), QStringLiteral("char *name (void)"));
    std::unique_ptr<SourceBrowserMethod> star(function("*", "A", {argument("const A &", "__other")}));
    EXPECT_EQ(star->declaration(0), QStringLiteral("* (const A &__other)"));
    EXPECT_EQ(star->declaration(SourceBrowserObject::StripUnderscores), QStringLiteral("* (const A &other)"));

    // The first six characters of the type are "int (*", so the name lands behind the star and
    // before the closing parenthesis.
    std::unique_ptr<SourceBrowserVariable> handler(variable(SourceBrowserObject::Variable, "handler", "int (*)(void)", 6));
    EXPECT_EQ(handler->declaration(0), QStringLiteral("int (*handler)(void)"));
    // Position 9 counts the blanks of the stored type, "void ( * " being nine characters, so the
    // name must be inserted before the blanks are tidied away.
    std::unique_ptr<SourceBrowserVariable> type(variable(SourceBrowserObject::Typedef, "handler_t", "void ( * )(int )", 9));
    EXPECT_EQ(type->declaration(0), QStringLiteral("typedef void (*handler_t)(int)"));
    std::unique_ptr<SourceBrowserVariable> table(variable(SourceBrowserObject::Variable, "table", "int [][]", 4));
    EXPECT_EQ(table->declaration(0), QStringLiteral("int table[][]"));
    // Position 7 lies beyond the six characters of the type, and the name is then appended.
    std::unique_ptr<SourceBrowserVariable> plain(variable(SourceBrowserObject::Variable, "p", "char *", 7));
    EXPECT_EQ(plain->declaration(0), QStringLiteral("char *p"));
    EXPECT_EQ(std::unique_ptr<SourceBrowserArgument>(argument("char *", "s"))->text(0), QStringLiteral("char *s"));

    // An enumeration is written as a typedef with all its enumerators even when no flag is set.
    SourceBrowserEnum colour(SourceBrowserObject::Enum);
    colour.setName(QStringLiteral("colour"));
    colour.addEnumerator(QStringLiteral("red"));
    colour.addEnumerator(QStringLiteral("green"));
    EXPECT_EQ(colour.declaration(0), QStringLiteral("typedef enum {\n  red,\n  green\n} colour"));

    // The container is a local, but its members come from new and are not deleted here, as add
    // hands them over.
    SourceBrowserContainer point(SourceBrowserObject::Struct);
    point.setName(QStringLiteral("point"));
    point.add(variable(SourceBrowserObject::Variable, "x", "int"));
    point.add(variable(SourceBrowserObject::Variable, "y", "int"));
    // Without flags a structure gives just its name; the members appear only in the longer form
    // below.
    EXPECT_EQ(point.declaration(0), QStringLiteral("point"));
    EXPECT_EQ(point.declaration(23), QStringLiteral("typedef struct {\n  int x;\n  int y;\n} point"));
    // The body already holds the whole directive, so the text is the body unchanged.
    SourceBrowserMacro macro;
    macro.setBody(QStringLiteral("#define A 1"));
    EXPECT_EQ(macro.declaration(23), QStringLiteral("#define A 1"));
}

// Adds the same five names twice. The second macro and typedef replace the first, classes and
// structures are both kept with lookups giving the later one, and a namespace stays single.
TEST(SourceBrowserModel, FilingReplacesOrKeepsByKind)
{
    SourceBrowserContainer root;
    for (int i = 0; i < 2; ++i) {
        auto *macro = new SourceBrowserMacro;
        macro->setName(QStringLiteral("M"));
        macro->setBody(QString::number(i));
        root.add(macro);
        root.add(variable(SourceBrowserObject::Typedef, "T", i ? "long" : "int"));
        root.add(container(SourceBrowserObject::Class, "C"));
        root.add(container(SourceBrowserObject::Struct, "S"));
        root.add(container(SourceBrowserObject::Namespace, "N"));
    }
    EXPECT_EQ(root.findMacro(QStringLiteral("M"))->body(), QStringLiteral("1"));
    EXPECT_EQ(root.findType(QStringLiteral("T"))->type(), QStringLiteral("long"));
    EXPECT_EQ(root.classes().size(), 2);
    EXPECT_EQ(root.findClass(QStringLiteral("C")), root.classes().last());
    EXPECT_EQ(root.structs().size(), 2);
    EXPECT_EQ(root.findStruct(QStringLiteral("S")), root.structs().last());
    EXPECT_EQ(root.namespaces().size(), 1);

    root.add(variable(SourceBrowserObject::Variable, "a", "int"));
    root.add(variable(SourceBrowserObject::Variable, "b", "int"));
    // The new a takes the place of the old one but not its position: the list becomes b, then a of
    // type char, which is why last() is checked.
    root.add(variable(SourceBrowserObject::Variable, "a", "char"));
    ASSERT_EQ(root.variables().size(), 2);
    EXPECT_EQ(root.variables().last()->type(), QStringLiteral("char"));

    // Only one of the two like-named classes goes with each call, so the name is still found
    // afterwards.
    root.removeClass(QStringLiteral("C"));
    EXPECT_EQ(root.classes().size(), 1);
    EXPECT_TRUE(root.hasClass(QStringLiteral("C")));
    root.removeStruct(QStringLiteral("S"));
    EXPECT_EQ(root.structs().size(), 1);
}

// Functions of one name are kept side by side when their argument types differ, so the name alone
// is not a key.
TEST(SourceBrowserModel, OverloadsAndTheirSignatures)
{
    SourceBrowserContainer root;
    SourceBrowserMethod *byInt = function("f", "void", {argument("int", "a")});
    SourceBrowserMethod *byText = function("f", "void", {argument("char *", "s")});
    byInt->setVirtual(true);
    root.add(byInt);
    root.add(byText);
    EXPECT_EQ(root.findMethodBySignature(QStringLiteral("f (int a)")), byInt);
    EXPECT_EQ(root.findMethodBySignature(QStringLiteral("f (char *s)")), byText);
    // Neither the return type nor the argument's name counts for a match: int f(int other) finds
    // void f(int a).
    std::unique_ptr<SourceBrowserMethod> probe(function("f", "int", {argument("int", "other")}));
    EXPECT_EQ(root.findMethod(probe.get()), byInt);
    // The comparison depends on which object is asked. The variable accepts the function of the
    // same name, yet findMethod refuses a variable as its probe.
    std::unique_ptr<SourceBrowserVariable> notAFunction(variable(SourceBrowserObject::Variable, "f", "int"));
    EXPECT_EQ(root.findMethod(notAFunction.get()), nullptr);
    EXPECT_TRUE(notAFunction->isSameDeclaration(byInt));
    EXPECT_EQ(root.methodsNamed(QStringLiteral("f")).size(), 2);
    EXPECT_TRUE(root.hasVirtualMethods());
    // Removal goes by pointer, so the other f stays. The signature lookup and the answer about
    // virtual functions must follow, byInt having been the only virtual one.
    root.removeMethod(byInt);
    EXPECT_EQ(root.methods(), QList<SourceBrowserMethod *>{byText});
    EXPECT_EQ(root.findMethodBySignature(QStringLiteral("f (int a)")), nullptr);
    EXPECT_FALSE(root.hasVirtualMethods());
}

// A function that counts any of its name and argument count as its own declaration.
class LooseFunction : public SourceBrowserMethod
{
public:
    // The cast gives null for anything that is not a function, which then counts as different.
    // Argument types are ignored, so this f with one char * also accepts a probe that takes a
    // long.
    bool isSameDeclaration(const SourceBrowserObject *other) const override
    {
        const auto *method = dynamic_cast<const SourceBrowserMethod *>(other);
        return method && method->name() == name() && method->arguments().size() == arguments().size();
    }
};

TEST(SourceBrowserModel, FindingAFunctionAsksEachFunctionOfThatNameInDeclarationOrder)
{
    SourceBrowserContainer root;
    SourceBrowserMethod *other = function("g", "void", {argument("long", "a")});
    SourceBrowserMethod *strict = function("f", "void", {argument("int", "a"), argument("int", "b")});
    auto *loose = new LooseFunction;
    loose->setName(QStringLiteral("f"));
    loose->addArgument(argument("char *", "s"));
    SourceBrowserMethod *later = function("f", "void", {argument("long", "a")});
    // The cast gives all elements of the braced list one type; without it the list's type could
    // not be deduced.
    for (SourceBrowserMethod *each : {other, strict, static_cast<SourceBrowserMethod *>(loose), later})
        root.add(each);
    // The loose function is asked before the later one that matches its argument types.
    std::unique_ptr<SourceBrowserMethod> probe(function("f", "int", {argument("long", "x")}));
    EXPECT_EQ(root.findMethod(probe.get()), loose);
    // Here strict matches on its types, and loose would refuse because it has one argument.
    std::unique_ptr<SourceBrowserMethod> twoArguments(function("f", "int", {argument("int", "x"), argument("int", "y")}));
    EXPECT_EQ(root.findMethod(twoArguments.get()), strict);
    // Function g takes a long too, but functions of another name are not considered.
    std::unique_ptr<SourceBrowserMethod> unknown(function("h", "int", {argument("long", "x")}));
    EXPECT_EQ(root.findMethod(unknown.get()), nullptr);
}

// Class A is filed in the root and then in the namespace, so two containers list one object and at
// most one of them may delete it.
TEST(SourceBrowserModel, ScopesBasesAndMatching)
{
    SourceBrowserContainer root;
    SourceBrowserContainer *space = container(SourceBrowserObject::Namespace, "N");
    root.add(space);
    SourceBrowserContainer *a = container(SourceBrowserObject::Class, "A");
    root.add(a);
    EXPECT_EQ(a->scope(), QString());
    // The second add moves the parent to N. The root still lists the class, but no longer as a
    // top-level one.
    space->add(a);
    EXPECT_EQ(a->qualifiedName(), QStringLiteral("N.A"));
    SourceBrowserVariable *member = variable(SourceBrowserObject::Variable, "count", "int");
    a->add(member);
    EXPECT_EQ(member->scope(), QStringLiteral("N.A"));
    EXPECT_EQ(member->parent(), a);
    a->addBaseClass(new SourceBrowserBaseClass{QStringLiteral("B"), TokenPublic});
    EXPECT_TRUE(a->hasBaseClass(QStringLiteral("B")));
    EXPECT_TRUE(a->baseClasses().front()->isPublic());
    EXPECT_TRUE(root.topLevelClasses().isEmpty());

    // The pattern may match any part of a name: "oun" within count is enough. Results are not made
    // unique.
    const QList<SourceBrowserObject *> matched = SourceBrowserContainer::findMatching(&root, QRegExp(QStringLiteral("o?un")));
    // count is reached through the root's classes and through the namespace.
    EXPECT_EQ(matched, (QList<SourceBrowserObject *>{member, member}));
}

TEST(SourceBrowserModel, CursorsMoveOnWhenTheirEntryGoes)
{
    SourceBrowserContainer root;
    for (const char *name : {"a", "b", "c"})
        root.add(variable(SourceBrowserObject::Variable, name, "int"));
    // The root keeps the cursor and its position, so the reference stays usable through the
    // removal and the clear below.
    SourceBrowserCursor<SourceBrowserVariable> &cursor = root.variableCursor();
    EXPECT_EQ(cursor.first()->name(), QStringLiteral("a"));
    EXPECT_EQ(cursor.next()->name(), QStringLiteral("b"));
    // The cursor stands on b when b is removed. It must step to c at once, or current() would give
    // an object that is gone.
    root.removeVariable(QStringLiteral("b"));
    EXPECT_EQ(cursor.current()->name(), QStringLiteral("c"));
    EXPECT_EQ(cursor.next(), nullptr);
    root.clear();
    EXPECT_EQ(cursor.first(), nullptr);
}

// Both functions have the same signature and both structures the same name, so only the
// declaration file tells them apart. Removing by name or by signature could take the wrong one.
TEST(SourceBrowserModel, ForgettingAFileRemovesOnlyItsOwnOfTwoLikeDeclarations)
{
    SourceBrowserContainer root;
    SourceBrowserMethod *first = function("f", "void", {argument("int", "a")});
    first->setDeclarationFile(QStringLiteral("a.h"));
    SourceBrowserMethod *second = function("f", "void", {argument("int", "a")});
    second->setDeclarationFile(QStringLiteral("b.h"));
    root.add(first);
    root.add(second);
    SourceBrowserContainer *firstStruct = container(SourceBrowserObject::Struct, "S");
    firstStruct->setDeclarationFile(QStringLiteral("a.h"));
    SourceBrowserContainer *secondStruct = container(SourceBrowserObject::Struct, "S");
    secondStruct->setDeclarationFile(QStringLiteral("b.h"));
    root.add(firstStruct);
    root.add(secondStruct);

    root.forgetFile(QStringLiteral("a.h"));
    EXPECT_EQ(root.methods(), QList<SourceBrowserMethod *>{second});
    // The lookup by signature must lead to the remaining function and keep no trace of the removed
    // one.
    EXPECT_EQ(root.findMethodBySignature(QStringLiteral("f (int a)")), second);
    EXPECT_EQ(root.structs(), QList<SourceBrowserContainer *>{secondStruct});
}

// What happens to a function depends on what is left of it. f is declared in a.h and loses only
// its definition, while g is known from b.c alone and goes entirely.
TEST(SourceBrowserModel, ForgettingAFileKeepsWhatOthersDeclared)
{
    SourceBrowserContainer root;
    SourceBrowserMethod *declaredElsewhere = function("f", "void", {});
    declaredElsewhere->setDeclarationFile(QStringLiteral("a.h"));
    declaredElsewhere->setDeclarationLine(3);
    declaredElsewhere->setDefinitionFile(QStringLiteral("b.c"));
    declaredElsewhere->setDefinitionLine(10);
    root.add(declaredElsewhere);
    SourceBrowserMethod *onlyHere = function("g", "void", {});
    onlyHere->setDefinitionFile(QStringLiteral("b.c"));
    root.add(onlyHere);
    SourceBrowserContainer *space = container(SourceBrowserObject::Namespace, "N");
    space->setDeclarationFile(QStringLiteral("b.c"));
    root.add(space);
    SourceBrowserVariable *type = variable(SourceBrowserObject::Typedef, "T", "int");
    type->setDeclarationFile(QStringLiteral("b.c"));
    root.add(type);

    root.forgetFile(QStringLiteral("b.c"));
    EXPECT_EQ(root.methods(), QList<SourceBrowserMethod *>{declaredElsewhere});
    EXPECT_EQ(declaredElsewhere->declarationLine(), 3);
    // An empty file name and line -1 stand for no location.
    EXPECT_EQ(declaredElsewhere->definitionFile(), QString());
    EXPECT_EQ(declaredElsewhere->definitionLine(), -1);
    EXPECT_TRUE(root.namespaces().isEmpty());
    // A typedef stays filed although its file is forgotten, unlike the namespace above.
    EXPECT_EQ(root.findType(QStringLiteral("T")), type);

    SourceBrowserContainer structure(SourceBrowserObject::Struct);
    structure.setDeclarationFile(QStringLiteral("s.h"));
    structure.setDeclarationLine(4);
    structure.add(variable(SourceBrowserObject::Variable, "x", "int"));
    structure.addBaseClass(new SourceBrowserBaseClass{QStringLiteral("B"), TokenPrivate});
    // Called on the structure itself, this empties it but cannot remove it. Member x goes although
    // it has no file of its own, because the structure's declaration came from s.h.
    structure.forgetFile(QStringLiteral("s.h"));
    EXPECT_TRUE(structure.variables().isEmpty());
    EXPECT_TRUE(structure.baseClasses().empty());
    EXPECT_EQ(structure.declarationLine(), -1);
}
}
