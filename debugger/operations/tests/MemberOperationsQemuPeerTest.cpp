// C++ objects of a program stopped on qemu's MPS2 AN385 board, evaluated by gdb-multiarch and by
// our evaluator from the registers and memory gdb saw: casts of values and pointers, members of
// base classes, pointers to members, sizes, and bare member names inside a member function.
#include "DwarfFile.h"
#include "ElfDwarfFile.h"
#include "Expression.h"
#include "MemorySnapshotEvaluator.h"
#include "ParserException.h"
#include "QemuStopSession.h"
#include "QtPrinters.h"
#include "VariableListBuilder.h"

namespace {

const char *const classProgram = R"(struct Base { int b; short tag; Base(int v) : b(v), tag(-2) {} virtual int get() const { return b; } };
struct Other { int o; Other() : o(55) {} };
struct Derived : Base, Other {
    int d;
    static int count;
    Derived(int v) : Base(v), d(v * 10) {}
    int get() const override { return d; }
    int sum(int k);
};
int Derived::count = 3;
struct Pm { int first; int second; };
volatile int sink;
int Derived::sum(int k)
{
    int local = k + d + b + o + count;
    sink = local; /* member stop */
    return local;
}
__attribute__((noinline)) int probe(Derived *dp, Pm *pm)
{
    int Pm::*which = &Pm::second;
    Base *asBase = dp;
    Other *asOther = dp;
    long total = pm->*which + asBase->b + asOther->o;
    sink = int(total); /* cast stop */
    return dp->sum(int(total));
}
extern "C" void Reset_Handler(void)
{
    for (;;) {
        Derived object(4);
        Pm pair = {11, 22};
        sink = probe(&object, &pair);
    }
}
__attribute__((section(".vectors"), used)) const void *vectors[2] = {(void *)0x20001000, (void *)Reset_Handler};
)";

// Expressions typed at each stop; those of the second are bare names of the object's members.
const char *const castStop[] = {"pm->*which", "(*pm).*which", "dp->d", "dp->b", "dp->o", "dp->tag", "asBase->b",
                                "asOther->o", "((Derived *)asBase)->d", "(char)dp->d", "(unsigned char)300",
                                "(short)-70000", "(int)2.75", "(long)total", "(float)dp->d", "sizeof(Derived)",
                                "sizeof(*dp)", "sizeof(pm->second)", "total"};
const char *const memberStop[] = {"d", "b", "o", "tag", "count", "this->d", "k", "local", "d + b * 2",
                                  "Derived::count", "sizeof(d)"};

class MemberOperationsQemuPeerTest : public QemuStopSession
{
protected:
    void SetUp() override { start(QStringLiteral("members.cpp"), classProgram, {"-g", "-O0"}); }
};

// The evaluator over one stop's snapshot.
class ObjectSnapshot : public MemorySnapshotEvaluator
{
public:
    ObjectSnapshot(ElfDwarfFile &file, const StopSnapshot &stop) : MemorySnapshotEvaluator(file.dwarf.get())
    {
        types->elfFile = file.elf.get();
        restoreStop(*this, stop);
    }
    // The value's text (a variable read first) and the type text of a variable, or the error.
    QString valueText(const QString &text, QString *typeText = nullptr)
    try {
        std::unique_ptr<Expression> parsed = parse(text);
        ExpressionValue value = parsed->evaluate();
        if (auto *variable = dynamic_cast<VarInfo *>(value.markerObject())) {
            if (typeText)
                *typeText = this->typeText(operand(variable)->entry);
            value = valueOf(variable);
        }
        return value.toString();
    } catch (const ParserException &error) {
        return error.text();
    }
};

} // namespace

TEST_F(MemberOperationsQemuPeerTest, CastsMembersAndPointersToMembersBesideGdb)
{
    QStringList first, second;
    for (const char *e : castStop)
        first << e;
    for (const char *e : memberStop)
        second << e;
    const std::vector<StopSnapshot> stops = runStops({{"cast stop", first}, {"member stop", second}}, true);
    ElfDwarfFile file{Path(elf)};
    file.open(true, 0, false, false, false, 0);
    ASSERT_TRUE(file.dwarf);
    // The evaluator's type texts are checked where the expression gives a variable; gdb's C++
    // printer shortens these base type names, which the evaluator gives as the compiler wrote them.
    const std::map<QString, QString> shortened = {{"short int", "short"}, {"long int", "long"}};
    for (size_t s = 0; s < stops.size(); ++s) {
        const StopSnapshot &stop = stops[s];
        ASSERT_FALSE(stop.registers.empty()) << "stop " << s;
        ObjectSnapshot evaluator(file, stop);
        ASSERT_FALSE(stop.gdbValues.empty());
        for (const auto &expected : stop.gdbValues) {
            QString type;
            EXPECT_EQ(evaluator.valueText(expected.first, &type), expected.second)
                << expected.first.toStdString() << ": " << evaluator.valueText(expected.first).toStdString();
            const auto gdbType = stop.gdbTypes.find(expected.first);
            if (!type.isEmpty() && gdbType != stop.gdbTypes.end()) {
                EXPECT_EQ(shortened.count(type) ? shortened.at(type) : type, gdbType->second)
                    << "type of " << expected.first.toStdString() << ": " << type.toStdString();
            }
        }
        EXPECT_EQ(evaluator.writes, 0);
    }
    // Inside the member function the listing shows a bare member as the member of "this".
    ObjectSnapshot inside(file, stops[1]);
    RowRecordingBuilder rows;
    inside.listVariable("d", "d", inside.lookupSymbol("d").get(), &rows);
    EXPECT_EQ(rows.rows, (std::map<QString, QString>{{"this->d", stops[1].gdbValues.at("d")}}));
    // A static member is listed by its qualified name.
    rows.rows.clear();
    inside.listVariable("count", "count", inside.lookupSymbol("count").get(), &rows);
    EXPECT_EQ(rows.rows, (std::map<QString, QString>{{"Derived::count", stops[1].gdbValues.at("count")}}));
    // A derived object lists its base classes' members under each base's name.
    ObjectSnapshot atCast(file, stops[0]);
    std::unique_ptr<Expression> object = atCast.parse(QStringLiteral("*dp"));
    RowRecordingBuilder members;
    atCast.listVariable("*dp", "*dp", dynamic_cast<VarInfo *>(object->evaluate().markerObject()), &members);
    const std::map<QString, QString> inherited = {{"*dp::Base.b", "dp->b"}, {"*dp::Base.tag", "dp->tag"},
                                                  {"*dp::Other.o", "dp->o"}, {"*dp.d", "dp->d"}};
    for (const auto &row : inherited)
        EXPECT_EQ(members.rows[row.first], stops[0].gdbValues.at(row.second)) << row.first.toStdString();
    // Outside any object there is no "this".
    ObjectSnapshot outside(file, stops[0]);
    EXPECT_EQ(outside.valueText("d"), QStringLiteral("d symbol not found"));
}
