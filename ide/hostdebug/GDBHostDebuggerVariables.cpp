// Frames, threads and values of the GDB session: the frames of the selected thread with their
// arguments, and every value a window shows read from a temporary GDB variable object, typed by
// the name of its type.
#include "GDBHostDebugger.h"

#include "DebugAccess.h"

#include <toolchain/gcc/hostdebug/GDBMIRecord.h>
#include <toolchain/gcc/hostdebug/GDBMIResult.h>
#include <toolchain/gcc/hostdebug/VariableListBuilder.h>

#include <base/core/HException.h>
#include <base/link/ExpressionValue.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>

#include <QFileInfo>

#include <algorithm>

namespace {
const char *const kDone = "done";

// GDB may add a second reading after a value: 65 'A' gives 65, and text without a blank comes back
// whole.
QString firstWord(const QString &text)
{
    const int blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

// GDB lists a class's members under made-up children named for their access. The type check keeps
// out a real member with such a name, which C allows.
bool isAccessGroup(const GDBMIResult &child)
{
    const QString exp = child.string(QStringLiteral("exp"));
    return (exp == QLatin1String("public") || exp == QLatin1String("protected") || exp == QLatin1String("private")) &&
           !child.find(QStringLiteral("type"));
}

// One row of the table typeKind searches before it asks GDB; size is in bytes, and 0 for bool,
// whose value is built without one.
struct BuiltinType
{
    const char *name;
    int kind;
    int size;
};

// The type names whose meaning is the same everywhere in a program.
const BuiltinType kBuiltinTypes[] = {
    {"bool", ExpressionValue::Bool, 0},
    {"char", ExpressionValue::Signed, 1},
    {"signed char", ExpressionValue::Signed, 1},
    {"unsigned char", ExpressionValue::Unsigned, 1},
    {"short", ExpressionValue::Signed, 2},
    {"signed short", ExpressionValue::Signed, 2},
    {"unsigned short", ExpressionValue::Unsigned, 2},
    {"int", ExpressionValue::Signed, 4},
    {"signed int", ExpressionValue::Signed, 4},
    {"unsigned int", ExpressionValue::Unsigned, 4},
    {"long", ExpressionValue::Signed, 8},
    {"signed long", ExpressionValue::Signed, 8},
    {"unsigned long", ExpressionValue::Unsigned, 8},
    {"long long", ExpressionValue::Signed, 8},
    {"signed long long", ExpressionValue::Signed, 8},
    {"unsigned long long", ExpressionValue::Unsigned, 8},
    {"float", ExpressionValue::Floating, 4},
    {"double", ExpressionValue::Floating, 8},
};
} // namespace

// Rebuilds the frames of the thread GDB has selected. The old ones are cleared before GDB is
// asked, so a failed command leaves none.
void GDBHostDebugger::loadFrames()
{
    clearFrames();
    GDBMIResult reply;
    if (sendCommand(QStringLiteral("-stack-list-frames"), &reply) != QLatin1String(kDone))
        return;
    for (GDBMIResult *entry : reply.findAll(QStringLiteral("stack.frame"))) {
        const QString level = entry->string(QStringLiteral("level"));
        auto *frame = new GDBFrame(entry->string(QStringLiteral("fullname")), entry->string(QStringLiteral("func")),
                                   entry->string(QStringLiteral("line")).toInt(),
                                   entry->string(QStringLiteral("addr")).toULongLong(nullptr, 0), level);
        frames.push_back(frame);
        GDBMIResult arguments;
        if (sendCommand(QStringLiteral("-stack-list-arguments --all-values %1 %1").arg(level), &arguments) !=
            QLatin1String(kDone))
            continue;
        for (GDBMIResult *argument : arguments.findAll(QStringLiteral("stack-args.frame.args.*")))
            frame->addArgument(argument->string(QStringLiteral("name")), argument->string(QStringLiteral("value")));
    }
}

// force is for refreshAfterStop: the thread may be the same, but its frames are out of date after
// a stop. With a null thread GDB gets no selection command, and the frames are still reloaded.
void GDBHostDebugger::selectThread(GDBThread *thread, bool force)
{
    if (thread == currentThread && !force)
        return;
    currentThread = thread;
    if (thread)
        sendCommand(QStringLiteral("-thread-select ") + thread->id(), nullptr);
    loadFrames();
}

// GDB evaluates in its selected frame, so this runs before expressions are read. Asking for the
// frame already selected costs no command.
void GDBHostDebugger::selectFrame(ElfDwarfFrame *frame)
{
    auto *gdbFrame = dynamic_cast<GDBFrame *>(frame);
    if (gdbFrame == selectedFrame)
        return;
    if (gdbFrame)
        require(QStringLiteral("-stack-select-frame ") + gdbFrame->level(), kDone, QStringLiteral("cannot select frame"));
    selectedFrame = gdbFrame;
    // The same type name can mean another type in another frame; typeKind marks the entries whose
    // meaning does not depend on it.
    typeCache.purge();
}

// Creates a variable object, copies its texts and deletes it again. Only the first word of the
// value is returned, so 255 '\377' becomes 255. On failure the result is a null string and type is
// untouched.
QString GDBHostDebugger::evaluateText(const QString &expression, QString *type)
{
    GDBMIResult reply;
    if (sendCommand(QStringLiteral("-var-create - * ") + encodeCString(expression), &reply) != QLatin1String(kDone))
        return QString();
    const QString value = reply.string(QStringLiteral("value"));
    if (type)
        *type = reply.string(QStringLiteral("type"));
    sendCommand(QStringLiteral("-var-delete ") + reply.string(QStringLiteral("name")), nullptr);
    return firstWord(value);
}

// The parentheses make the address that of the whole expression. What has no address, such as a
// register variable, gives an empty string.
QString GDBHostDebugger::addressOfExpression(const QString &expression)
{
    bool ok = false;
    const uint64_t address = evaluateText(QStringLiteral("&(") + expression + QLatin1Char(')')).toULongLong(&ok, 0);
    return ok ? formatAddress(address) : QString();
}

// Succeeds when the first word of the value reads as an unsigned number: 0x10 gives 16, while true
// or 1.5 returns false and leaves value alone. The result is 8 bytes wide whatever the
// expression's type.
bool GDBHostDebugger::evaluateExpressionValue(const EvaluationContext &context, const QString &expression,
                                              ExpressionValue &value)
{
    if (expression.isEmpty() || !gdbProcess)
        return false;
    selectFrame(context.frame);
    bool ok = false;
    const uint64_t number = evaluateText(expression).toULongLong(&ok, 0);
    if (ok)
        value = ExpressionValue::makeUnsigned(number, 8);
    return ok;
}

void GDBHostDebugger::assignExpressionValue(const EvaluationContext &, const QString &expression,
                                            const ExpressionValue &value)
{
    GDBMIResult reply;
    if (!gdbProcess ||
        sendCommand(QStringLiteral("-var-create - * ") + encodeCString(expression), &reply) != QLatin1String(kDone))
        return;
    const QString name = reply.string(QStringLiteral("name"));
    sendCommand(QStringLiteral("-var-assign ") + name + QLatin1Char(' ') + encodeCString(value.toString(10)), nullptr);
    sendCommand(QStringLiteral("-var-delete ") + name, nullptr);
}

void GDBHostDebugger::listLocals(ElfDwarfFrame *frame, VariableListBuilder *builder)
{
    if (!gdbProcess || !builder)
        return;
    selectFrame(frame);
    GDBMIResult reply;
    // Names only: each value comes from a variable object of its own.
    if (sendCommand(QStringLiteral("-stack-list-locals 0"), &reply) != QLatin1String(kDone))
        return;
    EvaluationContext context;
    // Only the frame is set: with a source path listNamedExpression would try that file's scope
    // before the local of the same name.
    context.frame = frame;
    for (const QString &name : reply.stringList(QStringLiteral("locals.name")))
        listNamedExpression(context, name, builder);
}

bool GDBHostDebugger::listExpression(const EvaluationContext &context, const QString &, const QString &expression,
                                     VariableListBuilder *builder)
{
    if (expression.isEmpty() || !gdbProcess || !builder)
        return false;
    DebugAccess access(*this);
    builder->begin(&context);
    selectFrame(context.frame);
    return listNamedExpression(context, expression, builder);
}

// For the path /src/a.c the expression count is tried as '/src/a.c'::count and then as plain
// count. The first one GDB accepts is listed, under the expression as it was given.
bool GDBHostDebugger::listNamedExpression(const EvaluationContext &context, const QString &expression,
                                          VariableListBuilder *builder)
{
    const auto listed = [&](const QString &text) {
        GDBMIResult reply;
        if (sendCommand(QStringLiteral("-var-create - * ") + encodeCString(text), &reply) != QLatin1String(kDone))
            return false;
        listVariable(expression, expression, reply, builder);
        // Deleted last, because listVariable asks GDB for the children of this object by its name.
        sendCommand(QStringLiteral("-var-delete ") + reply.string(QStringLiteral("name")), nullptr);
        return true;
    };
    // A name of the file's own scope comes before one of the program's.
    const QFileInfo source(context.path.toString());
    if (!context.path.isEmpty() && source.exists() && !source.isDir() &&
        listed(QLatin1Char('\'') + context.path.toString() + QStringLiteral("'::") + expression))
        return true;
    if (listed(expression))
        return true;
    builder->addValue(expression, expression, ExpressionValue::makeString(QStringLiteral("symbol not found"), 0, 0),
                      QString(), QString());
    return false;
}

// Fills children with pointers into the parsed answers that replies owns, so replies must live as
// long as children is used. With openGroups, a class of public x, y and private z gives x, y, z
// instead of two groups.
bool GDBHostDebugger::listChildren(const QString &variable, bool openGroups, std::vector<GDBMIResult *> &children,
                                   std::vector<std::unique_ptr<GDBMIResult>> &replies)
{
    replies.push_back(std::make_unique<GDBMIResult>());
    if (sendCommand(QStringLiteral("-var-list-children --all-values ") + variable, replies.back().get()) !=
        QLatin1String(kDone))
        return false;
    // The list is taken once, before nested calls append their own replies and change what back
    // gives.
    for (GDBMIResult *child : replies.back()->findAll(QStringLiteral("children.child"))) {
        std::vector<GDBMIResult *> members;
        // Groups are opened one level deep, and one whose listing fails is kept as a plain child.
        if (openGroups && isAccessGroup(*child) &&
            listChildren(child->string(QStringLiteral("name")), false, members, replies))
            children.insert(children.end(), members.begin(), members.end());
        else
            children.push_back(child);
    }
    return true;
}

// Sorts a value by the shape of its text, in this order: {...} is a structure, no children or a
// leading 0x a scalar, [3] an array, and other text a summary such as a container's. Members and
// elements come back through here with a longer expression, such as a.b[0], that leads to them
// from the top.
void GDBHostDebugger::listVariable(const QString &name, const QString &expression, const GDBMIResult &variable,
                                   VariableListBuilder *builder)
{
    const QString object = variable.string(QStringLiteral("name"));
    const QString value = variable.string(QStringLiteral("value"));
    const QString type = variable.string(QStringLiteral("type"));
    const int childCount = variable.string(QStringLiteral("numchild")).toInt();
    // A pretty printer's value counts its children only once they are listed.
    const bool hasChildren = childCount > 0 || variable.string(QStringLiteral("has_more")) == QLatin1String("1");
    const bool map = variable.string(QStringLiteral("displayhint")) == QLatin1String("map");
    std::vector<GDBMIResult *> children;
    std::vector<std::unique_ptr<GDBMIResult>> replies;
    const auto listMembers = [&](bool pairs) {
        const int handle = builder->beginStruct(name, expression, ExpressionValue(), type, QString(), uint32_t(childCount));
        if (pairs) {
            // A map's children come as key and value; an odd last one has no partner.
            for (size_t i = 0; i + 1 < children.size(); i += 2) {
                // Children with the values 1 and 10 in a map m become one entry named 1, with the
                // expression m[1] and the value 10.
                const QString key = children[i]->string(QStringLiteral("value"));
                listVariable(key, expression + QLatin1Char('[') + key + QLatin1Char(']'), *children[i + 1], builder);
            }
        } else {
            for (GDBMIResult *child : children) {
                const QString exp = child->string(QStringLiteral("exp"));
                listVariable(exp, expression + QLatin1Char('.') + exp, *child, builder);
            }
        }
        builder->endStruct(handle);
    };
    if (value == QLatin1String("{...}")) {
        if (listChildren(object, true, children, replies))
            listMembers(map);
    } else if (!hasChildren || value.startsWith(QLatin1String("0x"))) {
        // A pointer may have children, but it is shown as an address and not followed, so a list
        // that links back to itself ends here.
        addScalarValue(name, expression, type, value, builder);
    } else if (value.startsWith(QLatin1Char('[')) && value.endsWith(QLatin1Char(']'))) {
        const int byteSize = evaluateText(QStringLiteral("sizeof(") + type + QLatin1Char(')')).toInt();
        const int handle = builder->beginArray(name, expression, ExpressionValue(), type,
                                               addressOfExpression(expression), uint64_t(byteSize));
        if (listChildren(object, false, children, replies))
            for (GDBMIResult *child : children) {
                const QString element = QLatin1Char('[') + child->string(QStringLiteral("exp")) + QLatin1Char(']');
                listVariable(element, expression + element, *child, builder);
            }
        // Also after a failed listing, so that beginArray has its end.
        builder->endArray(handle);
    } else if (listChildren(object, false, children, replies)) {
        // A summary with children, as a pretty printer shows a container.
        listMembers(map);
    }
}

// Tells how addScalarValue must build a value of this type: from the cache, from the table of
// built-in names, or by asking GDB. A type no probe fits gets None and 0, and that answer is
// cached as well.
void GDBHostDebugger::typeKind(const QString &type, int &kind, int &size)
{
    int position = 0;
    if (typeCache.find(type, kind, size, position))
        return;
    bool keep = true;
    const auto builtin = std::find_if(std::begin(kBuiltinTypes), std::end(kBuiltinTypes),
                                      [&](const BuiltinType &entry) { return type == QLatin1String(entry.name); });
    if (builtin != std::end(kBuiltinTypes)) {
        kind = builtin->kind;
        size = builtin->size;
    } else {
        // What -1.1 cast to the type shows tells its kind.
        const QString answer = evaluateText(QLatin1Char('(') + type + QStringLiteral(")-1.1"));
        const auto sizeOfType = [&] { return evaluateText(QStringLiteral("sizeof(") + type + QLatin1Char(')')).toInt(); };
        // The answer comes from evaluateText, so it is a first word: uint8_t gives 255 and size 1.
        // Signed integers of different widths all give -1, so that row holds size -1 and GDB is
        // asked: int16_t gives 2.
        static const struct {
            const char *answer;
            int kind;
            int size;
        } probes[] = {{"true", ExpressionValue::Bool, 0},
                      {"-1 '\\377'", ExpressionValue::Signed, 1},
                      {"255 '\\377'", ExpressionValue::Unsigned, 1},
                      {"-1", ExpressionValue::Signed, -1},
                      {"255", ExpressionValue::Unsigned, 1},
                      {"65535", ExpressionValue::Unsigned, 2},
                      {"4294967295", ExpressionValue::Unsigned, 4},
                      {"18446744073709551615", ExpressionValue::Unsigned, 8}};
        kind = ExpressionValue::None;
        size = 0;
        const auto probe = std::find_if(std::begin(probes), std::end(probes),
                                        [&](const auto &row) { return answer == QLatin1String(row.answer); });
        if (probe != std::end(probes)) {
            kind = probe->kind;
            size = probe->size < 0 ? sizeOfType() : probe->size;
        } else if (answer.startsWith(QLatin1String("-1.1"))) {
            kind = ExpressionValue::Floating;
            size = sizeOfType();
        }
        // Other probed names may be typedefs that mean something else in another frame. wchar_t is
        // probed for its size, but it means the same in all of them.
        keep = type == QLatin1String("wchar_t");
    }
    typeCache.insert(position, type, kind, size, keep);
}

// The order of the tests matters: pointers first, as their text may hold a quoted string too, then
// quoted text. The type is looked up only for the rest, since that may cost GDB commands.
void GDBHostDebugger::addScalarValue(const QString &name, const QString &expression, const QString &type,
                                     const QString &value, VariableListBuilder *builder)
{
    const auto add = [&](const ExpressionValue &typed, const QString &address) {
        builder->addValue(name, expression, typed, type, address);
    };
    if (type.endsWith(QLatin1Char('*'))) {
        uint64_t address = 0;
        QString addressText;
        if (value.startsWith(QLatin1String("0x"))) {
            bool ok = false;
            address = firstWord(value).mid(2).toULongLong(&ok, 16);
            if (ok)
                addressText = formatAddress(address);
            else
                address = 0;
        }
        // A character pointer shows its text after the address.
        const int quote = value.indexOf(QStringLiteral(" \""));
        if (quote >= 2) {
            // In 0x4006f4 "abc" quote is 8, the index of the blank; the text starts at 10, the
            // closing quote is at 13, and 13 - 8 - 2 leaves the 3 characters abc.
            const int end = value.indexOf(QLatin1Char('"'), quote + 2);
            if (end >= 0)
                add(ExpressionValue::makeString(value.mid(quote + 2, end - quote - 2), pointerSize(), address),
                    addressText);
            return;
        }
        add(ExpressionValue::makeUnsigned(address, pointerSize()), addressText);
        return;
    }
    // Text without an address, as a pretty printer gives for a string. The length test keeps a
    // lone quote from counting as both ends.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) {
        add(ExpressionValue::makeString(value.mid(1, value.size() - 2), pointerSize(), 0), QString());
        return;
    }
    int kind = ExpressionValue::None, size = 0;
    typeKind(type, kind, size);
    switch (kind) {
    case ExpressionValue::Signed:
        // A character comes as 97 'a', and only the 97 is a number.
        add(ExpressionValue::makeSigned(firstWord(value).toLongLong(), size), QString());
        break;
    case ExpressionValue::Unsigned:
        add(ExpressionValue::makeUnsigned(firstWord(value).toULongLong(), size), QString());
        break;
    case ExpressionValue::Floating:
        add(ExpressionValue::makeFloating(size, value.toDouble()), QString());
        break;
    case ExpressionValue::Bool:
        add(ExpressionValue(value == QLatin1String("true")), QString());
        break;
    default:
        break;
    }
}
