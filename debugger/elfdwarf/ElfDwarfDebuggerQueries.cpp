// The debugger's answers from the debug information and the evaluator: source lines and functions
// of addresses, declarations of static variables, expressions evaluated or assigned, and the
// variable listings of the variable windows.
#include "ElfDwarfDebugger.h"

#include "DwarfFile.h"
#include "DwarfGlobalLookup.h"
#include "ElfDwarfDebuggerDwarfExpressionEvaluator.h"
#include "ElfDwarfFile.h"
#include "Expression.h"
#include "VarInfo.h"

// Fills the output parameters from the line table and function entries of the file that holds the
// address. The answer is false when no loaded file holds it or when that file came without debug
// information, so callers must test the result before they read the outputs.
bool ElfDwarfDebugger::describeFunctionAt(uint64_t address, QString &functionName, QString &returnType,
                                          Path &sourceFile, int32_t &line, uint64_t &rowStart, uint64_t &rowEnd)
{
    ElfDwarfFile *file = fileForAddress(address);
    return file && file->dwarf
           && file->dwarf->describeFunctionAt(address, functionName, returnType, sourceFile, line, rowStart, rowEnd);
}

// Adds the program file's path to describeFunctionAt and drops the function's name and type.
// programFile is written on success alone, so after a failure it still has the caller's text.
bool ElfDwarfDebugger::sourceLineForAddress(uint64_t address, QString &programFile, Path &sourceFile, int32_t &line,
                                            uint64_t &rowStart, uint64_t &rowEnd)
{
    QString functionName, returnType;
    if (!describeFunctionAt(address, functionName, returnType, sourceFile, line, rowStart, rowEnd))
        return false;
    // The lookup is repeated without a null test because describeFunctionAt has just succeeded,
    // which it can do only when fileForAddress finds a file for this same address.
    programFile = fileForAddress(address)->path.toString();
    return true;
}

int32_t ElfDwarfDebugger::lineForAddress(uint64_t address, QString &programFile, Path &sourceFile)
{
    int32_t line = -1;
    uint64_t rowStart, rowEnd;
    return sourceLineForAddress(address, programFile, sourceFile, line, rowStart, rowEnd) ? line : -1;
}

// Works on locals and copies them out at the end, so a false answer leaves the caller's sourceFile
// and line as they were.
bool ElfDwarfDebugger::isLineStart(uint64_t address, Path &sourceFile, int32_t &line)
{
    QString programFile;
    Path file;
    int32_t found = -1;
    uint64_t rowStart, rowEnd;
    // An address inside a row has a line but does not start it: for a row from 0x100 to 0x104,
    // 0x100 passes and 0x102 fails.
    if (!sourceLineForAddress(address, programFile, file, found, rowStart, rowEnd) || rowStart != address)
        return false;
    sourceFile = file;
    line = found;
    return true;
}

// The address alone picks the variable; the name passed in is ignored.
bool ElfDwarfDebugger::declarationAtAddress(uint64_t address, const QString &, Path &sourceFile, int32_t &line)
{
    ElfDwarfFile *file = fileForAddress(address);
    DwarfDebuggingInformationEntry *variable =
        file && file->dwarf ? DwarfGlobalLookup(file->dwarf.get()).variableAt(address) : nullptr;
    DwarfAttributeValue declFile, declLine;
    // 0x3a and 0x3b are DWARF's DW_AT_decl_file and DW_AT_decl_line. Both must be present before
    // an output is written, so a half-known declaration is never reported.
    if (!variable || !variable->getAttribute(0x3a, &declFile) || !variable->getAttribute(0x3b, &declLine))
        return false;
    // The attribute holds a number in the file table of one compilation unit, so it has to be
    // resolved through the variable's own unit.
    sourceFile = variable->unit->filePath(uint32_t(declFile.value));
    line = int32_t(declLine.value);
    return true;
}

// The context is set before parsing because the evaluator keeps it as state for the parse and
// evaluation that follow. True means that the text was parsed; the kind of the value tells what
// came out.
bool ElfDwarfDebugger::evaluateExpressionValue(const EvaluationContext &context, const QString &text,
                                               ExpressionValue &value)
{
    if (!evaluator)
        return false;
    evaluator->setContext(context);
    std::unique_ptr<Expression> expression = evaluator->parse(text);
    if (!expression)
        return false;
    value = expression->evaluate();
    // A marker refers to an object, such as a variable, instead of carrying its value, so the
    // evaluator has to fetch the value for the caller.
    if (value.kind() == ExpressionValue::Marker)
        value = evaluator->valueOf(value.markerObject());
    return true;
}

void ElfDwarfDebugger::assignExpressionValue(const EvaluationContext &context, const QString &text,
                                             const ExpressionValue &value)
{
    if (!evaluator)
        return;
    evaluator->setContext(context);
    std::unique_ptr<Expression> expression = evaluator->parse(text);
    if (!expression)
        return;
    // Unlike evaluateExpressionValue, the marker is kept as it is, because the assignment needs
    // the variable and not its present value. A result that refers to no VarInfo changes nothing,
    // and the caller is not told.
    const ExpressionValue target = expression->evaluate();
    if (auto *variable = dynamic_cast<VarInfo *>(target.markerObject()))
        evaluator->assignToVariable(variable, value);
}

// Shared by the three listings below, which differ only in the kind they pass. The evaluator must
// be given the frame first, since listVariables itself receives none.
void ElfDwarfDebugger::listFrameVariables(ElfDwarfFrame *frame, int kind, VariableListBuilder *builder)
{
    if (!evaluator)
        return;
    evaluator->setFrame(frame);
    evaluator->listVariables(kind, builder);
}

void ElfDwarfDebugger::listGlobals(ElfDwarfFrame *frame, VariableListBuilder *builder)
{
    listFrameVariables(frame, DwarfExpressionEvaluator::Globals, builder);
}

void ElfDwarfDebugger::listLocals(ElfDwarfFrame *frame, VariableListBuilder *builder)
{
    listFrameVariables(frame, DwarfExpressionEvaluator::Locals, builder);
}

void ElfDwarfDebugger::listArguments(ElfDwarfFrame *frame, VariableListBuilder *builder)
{
    listFrameVariables(frame, DwarfExpressionEvaluator::Arguments, builder);
}

bool ElfDwarfDebugger::listExpression(const EvaluationContext &context, const QString &name, const QString &text,
                                      VariableListBuilder *builder)
{
    return evaluator && evaluator->listExpression(context, name, text, builder);
}

bool ElfDwarfDebugger::expressionType(const EvaluationContext &context, const QString &text, QString &type,
                                      bool expanded)
{
    return evaluator && evaluator->expressionType(context, text, type, expanded);
}
