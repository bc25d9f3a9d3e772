// The compile entries, the order in which function bodies are generated, and the scope rules that
// turn a name into a global slot, a parameter or local slot, or a lookup by name.
#include "ESCompiler.h"

#include "ESNode.h"
#include "ESTokenKind.h"
#include "script/ESClass.h"
#include "script/ESClosure.h"
#include "script/ESCodeUnit.h"
#include "script/ESContext.h"
#include "script/ESName.h"
#include "script/ESObjectRecord.h"
#include "script/ESOpcode.h"

#include <memory>

namespace {
// Empties the process-wide pending list whichever way a compile entry is left.
struct PendingListReset
{
    ~PendingListReset() { ESCompiler::clearPendingFunctions(); }
};
} // namespace

ESCompiler::ESCompiler(ESContext *context)
    : m_scratchUnit(new ESCodeUnit), m_unit(m_scratchUnit.get()), m_context(context)
{
    setUpLexerTables();
}

double ESCompiler::numberConstant(uint32_t index) const
{
    return m_unit->numbers[index];
}

ESCompiler::~ESCompiler()
{
    // The pending functions are nodes of this compiler.
    clearPendingFunctions();
}

std::vector<ESNode *> &ESCompiler::pendingFunctions()
{
    static std::vector<ESNode *> pending;
    return pending;
}

void ESCompiler::clearPendingFunctions()
{
    pendingFunctions().clear();
}

ESName *ESCompiler::newTemporaryName()
{
    // The leading '#' keeps temporaries apart from every name a script can write.
    static uint32_t counter = 0;
    return esInternName(QStringLiteral("#CG%1").arg(counter++));
}

void ESCompiler::declare(ESName *name, uint32_t attributes, bool renameOlder)
{
    if (!m_function) {
        ESObjectRecord *global = m_context->globalObject;
        if (!global->findOwn(name))
            global->append(name, attributes, ESValue());
        return;
    }
    std::vector<ESProperty> &names = m_unit->names;
    for (ESProperty &entry : names) {
        if (entry.name != name)
            continue;
        if (!renameOlder)
            return;
        entry.name = newTemporaryName();
    }
    names.push_back(ESProperty{name, attributes, ESValue()});
    if (attributes & ESAttribute::Parameter)
        ++m_unit->parameterCount;
    else
        ++m_unit->localCount;
}

void ESCompiler::markActivation()
{
    for (ESNode *f = m_function; f; f = f->enclosing)
        f->unit->needsActivation = true;
}

void ESCompiler::markArgumentsPrologue()
{
    if (m_function && m_function->enclosing)
        m_function->enclosing->unit->needsArguments = true;
}

namespace {
int tableIndex(const ESCodeUnit *unit, const ESName *name)
{
    for (size_t i = 0; i < unit->names.size(); ++i)
        if (unit->names[i].name == name)
            return int(i);
    return -1;
}
} // namespace

ESResolution ESCompiler::resolve(ESName *name)
{
    const ESWellKnownNames &known = esNames();
    if (m_pass == 1 && m_function) {
        if (name == known.arguments) {
            markActivation();
            declare(known.arguments, ESAttribute::DontEnum, true);
        } else if (name == known.eval) {
            markArgumentsPrologue();
            declare(known.arguments, ESAttribute::DontEnum, true);
        }
    }
    if (m_withDepth > 0) {
        markActivation();
        return {ESResolution::Dynamic, 0};
    }
    if (m_function) {
        const int i = tableIndex(m_unit, name);
        if (i >= 0) {
            if (m_unit->names[size_t(i)].attributes & ESAttribute::Parameter)
                return {ESResolution::Argument, i};
            return {ESResolution::Local, i - m_unit->parameterCount};
        }
        for (ESNode *f = m_function->enclosing; f; f = f->enclosing) {
            if (tableIndex(f->unit, name) >= 0) {
                markActivation();
                return {ESResolution::Dynamic, 0};
            }
        }
    }
    ESObjectRecord *global = m_context->globalObject;
    const ESProperty *entry = global->findOwn(name);
    int slot = entry ? int(entry - global->properties.data()) : -1;
    if (slot < 0) {
        slot = int(global->properties.size());
        global->append(name, 0, ESValue());
    }
    if (slot > 0xFFFF)
        syntaxError(QStringLiteral("too many global variables: slot numbers are 16 bits"));
    return {ESResolution::Global, slot};
}

void ESCompiler::emitArgumentsPrologue()
{
    // Functions that use "arguments" get an object of their argument values in that variable.
    ESName *arguments = esNames().arguments;
    const int i = tableIndex(m_unit, arguments);
    if (i < 0 || (m_unit->names[size_t(i)].attributes & ESAttribute::Parameter))
        return;
    emit(OP_ARGUMENTS, 0);
    ESNode *target = leaf(TK_IDENTIFIER, arguments);
    target->line = 0;
    genStore(target);
}

void ESCompiler::generateFunctionBody(ESNode *function, ESNode *body, bool alwaysTwoPasses)
{
    m_function = function;
    m_unit = function->unit;
    m_withDepth = 0;
    m_statements.clear();
    m_pass = 1;
    genStatement(body, false);
    if (!alwaysTwoPasses)
        emit(OP_RETU, m_endLine);
    if (alwaysTwoPasses || m_unit->needsActivation || m_unit->needsArguments) {
        m_pass = 2;
        resetChains(body);
        m_unit->truncate(0);
        emitArgumentsPrologue();
        genStatement(body, false);
        emit(OP_RETU, m_endLine);
    }
    m_pass = 1;
}

// Once the code exists the syntax tree has served: every node goes, function nodes included.
void ESCompiler::freeTree()
{
    clearPendingFunctions();
    m_statements.clear();
    m_nodes.clear();
}

void ESCompiler::generatePendingFunctions()
{
    std::vector<ESNode *> &pending = pendingFunctions();
    for (size_t i = 0; i < pending.size(); ++i)
        generateFunctionBody(pending[i], pending[i]->c0, false);
}

ESCodeUnit *ESCompiler::compileProgram()
{
    PendingListReset reset;
    m_function = nullptr;
    std::unique_ptr<ESCodeUnit> program(new ESCodeUnit);
    m_unit = program.get();
    ESNode *list = parseStatementList(TK_END);
    m_endLine = list->line;
    generatePendingFunctions();
    m_function = nullptr;
    m_unit = program.get();
    m_withDepth = 0;
    m_statements.clear();
    m_pass = 1;
    genStatementList(list);
    emit(OP_RET, m_endLine);
    freeTree();
    return program.release();
}

ESObjectRecord *ESCompiler::compileFunction(const QString &parameterText, const QString &bodyText)
{
    PendingListReset reset;
    ESCodeUnit *const kept = m_unit;
    std::unique_ptr<ESCodeUnit> code(new ESCodeUnit);
    m_unit = code.get();
    ESNode *function = leaf(TK_FUNCTION);
    function->line = 0;
    function->unit = code.get();
    m_function = function;

    setSource(parameterText);
    if (peekToken() != TK_END) {
        for (;;) {
            expect(TK_IDENTIFIER);
            declare(esNameAt(m_tokenValue), ESAttribute::DontDelete | ESAttribute::Parameter, true);
            if (peekToken() == TK_END)
                break;
            expect(',');
        }
    }
    expect(TK_END);

    setSource(bodyText);
    m_functionDepth = 1;
    ESNode *body = parseStatementList(TK_END);
    m_functionDepth = 0;
    expect(TK_END);
    m_endLine = body->line;
    generatePendingFunctions();
    generateFunctionBody(function, body, true);

    ESContext *c = m_context;
    ESObjectRecord *f = c->newObject(c->functionPrototype, c->functionClass);
    ESCodeUnit *u = code.release();
    ESClosure *closure = new ESClosure{u->parameterCount, u->localCount, u, c->scopeChain};
    f->callClosure = closure;
    f->constructClosure = closure;
    f->value = esNameValue(esNames().anonymous);
    c->setUpFunctionObject(f, u->parameterCount);

    freeTree();
    m_unit = kept;
    m_function = nullptr;
    return f;
}
