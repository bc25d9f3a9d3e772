/*
 * Drives a STAPL script from text to execution. compile resets the lexer, parses the top-level
 * items into a tree, checks names and then executes, and each phase starts only if the log holds
 * no errors from those before it. The log, the tree nodes and the JTAG interface in use live in
 * the one STAPLRunState, while the connected target is a variable shared by all parsers. Nodes
 * last for one compile only, so no pointer into the tree may be kept after it returns.
 */
#include "STAPLParser.h"
#include "BuildLog.h"
#include "HException.h"
#include "Path.h"
#include "STAPLDataBlock.h"
#include "STAPLException.h"
#include "STAPLProcedure.h"
#include "STAPLRunState.h"
#include "STAPLTapWalker.h"
#include "STAPLToken.h"
#include "TargetInterface.h"
#include "TargetJTAGInterface.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

#include <QFileInfo>

using namespace STAPLToken;

namespace {
const int GroupFlags = 0x4100;
// Borrowed, not owned, and null until a target is handed in; execute turns null into a run-time
// error.
TargetInterface *connectedTarget = nullptr;
}

STAPLParser::STAPLParser()
{
    static const char *const words[] = {
        "ACTION", "BOOLEAN", "CALL", "CRC", "DATA", "DRSCAN", "DRSTOP", "ENDDATA", "ENDPROC", "EXIT",
        "EXPORT", "FOR", "GOTO", "IF", "INTEGER", "IRSCAN", "IRSTOP", "NEXT", "NOTE", "POP", "POSTDR",
        "POSTIR", "PREDR", "PREIR", "PRINT", "PROCEDURE", "PUSH", "STATE", "TRST", "WAIT", "BOOL",
        "CAPTURE", "CHR$", "COMPARE", "CYCLES", "INT", "MAX", "OPTIONAL", "RECOMMENDED", nullptr, "STEP",
        "THEN", "TO", "USES", "USEC", "VECTOR", "VMAP", "FREQUENCY", "BEGIN", "END", "ELSE", "WHILE",
        "WEND", "REPEAT", "UNTIL", "RESET", "IDLE", "DRSELECT", "DRCAPTURE", "DRSHIFT", "DREXIT1",
        "DRPAUSE", "DREXIT2", "DRUPDATE", "IRSELECT", "IRCAPTURE", "IRSHIFT", "IREXIT1", "IRPAUSE",
        "IREXIT2", "IRUPDATE"};
    // The required-entry mark (code 75) has no keyword of its own.
    int code = Action;
    // Codes are given out by position, starting at Action, so the list must keep the order of the
    // token numbering: a word added in the middle would shift the code of every word after it.
    for (const char *word : words) {
        if (word)
            keywords.insert(QLatin1String(word), code);
        ++code;
    }
}

BuildLog *STAPLParser::log()
{
    return STAPLRunState::instance().log();
}

void STAPLParser::setTargetInterface(TargetInterface *target)
{
    connectedTarget = target;
}

void STAPLParser::setLogHost(std::function<void(BuildLog *)> host)
{
    STAPLRunState::instance().setLogHost(std::move(host));
}

void STAPLParser::setStepLimit(qint64 limit)
{
    STAPLRunState::instance().stepLimit = limit;
}

void STAPLParser::requestStop()
{
    STAPLRunState::instance().stopRequested = true;
}

int STAPLParser::errorCount()
{
    // Errors of every phase count, so a failed check keeps the script from running.
    const BuildLogItem *top = log()->root();
    int errors = 0;
    for (int i = 0; i < top->childCount(); ++i)
        errors += top->child(i)->errorCount + top->child(i)->fatalCount;
    return errors;
}

STAPLTree *STAPLParser::makeNode(int tag, const QString &name)
{
    return STAPLRunState::instance().adopt(new STAPLTree(tag, name));
}

void STAPLParser::compile(const QString &fileName, const QString &text)
{
    this->fileName = fileName;
    STAPLRunState &state = STAPLRunState::instance();
    state.presentLog();
    BuildLog *output = log();
    output->clear();
    output->beginGroup(QStringLiteral("Parsing STAPL Script '%1'").arg(QFileInfo(fileName).fileName()), GroupFlags, -1);
    source = text;
    position = 0;
    line = 1;
    root = nullptr;
    nesting = 0;
    reportedTooDeep = false;
    // Primes the look-ahead: one character for the lexer, then one token for the parser. The
    // position, line and source must already be set.
    nextChar();
    nextToken();
    while (accept(Note)) {
        expect(String);
        expect(String);
        expect(Semicolon);
    }
    parseTopLevel();
    output->endGroup(QString(), QString());

    if (errorCount() != 0) {
        output->addMessage(QStringLiteral("Compilation failed"), 0x100);
    } else {
        output->addMessage(QStringLiteral("Parsing successful"), 0x100);
        if (root)
            checkProgram();
        // Counted again because checkProgram may have added errors. A script with no top-level
        // items leaves root null and ends here without running.
        if (root && errorCount() == 0) {
            output->beginGroup(QStringLiteral("Executing script"), GroupFlags, -1);
            try {
                execute();
            } catch (const STAPLException &error) {
                output->addError(error.message);
            } catch (const HException &error) {
                // The probe failed under the script: the run ends like any other run-time error.
                output->addError(QString::fromStdString(error.message));
            }
            output->endGroup(QString(), QString());
        }
    }
    // The run state owns the nodes, so root is dropped before clearNodes destroys them.
    root = nullptr;
    state.jtag = nullptr;
    state.clearNodes();
}

// Reads items until the text ends or a CRC statement is met; what follows the CRC is not parsed.
// An unexpected token is consumed, so the loop moves on. The root is made with the first valid
// item, and the error limit is tested after each item, so one item can take the count well past
// 100.
void STAPLParser::parseTopLevel()
{
    for (;;) {
        STAPLTree *item = nullptr;
        if (token == EndOfText || token == Crc)
            return;
        if (token == Action || token == Data || token == Procedure) {
            const unsigned kind = token;
            nextToken();
            item = kind == Action ? parseAction() : kind == Data ? parseDataBlock() : parseProcedure();
        } else {
            reportError(QStringLiteral("unexpected token"));
            nextToken();
        }
        if (errorCount() > 99) {
            reportError(QStringLiteral("too many errors"));
            return;
        }
        if (item) {
            if (!root)
                root = makeNode(Begin);
            root->children.append(item);
        }
    }
}

void STAPLParser::checkProgram()
{
    BuildLog *output = log();
    output->beginGroup(QStringLiteral("Semantic checking"), GroupFlags, -1);
    // Collects procedures only, so that two with the same name are reported.
    STAPLScope global;
    for (STAPLTree *item : qAsConst(root->children)) {
        if (auto *procedure = dynamic_cast<STAPLProcedure *>(item)) {
            declare(global, procedure);
            output->addMessage(QStringLiteral("Checking procedure %1").arg(procedure->name));
            // Child 0 is the USES chain and child 1 the body, as parseProcedure attaches them.
            // Imports come first, so a local variable that repeats an imported name is the one
            // reported. Names are checked last, against the complete scope.
            importUses(procedure->child(0), procedure->scope);
            collectDeclarations(procedure->child(1), procedure->scope);
            checkNames(procedure->child(1), procedure->scope);
        } else if (auto *block = dynamic_cast<STAPLDataBlock *>(item)) {
            collectDeclarations(block, block->scope);
        }
    }
    output->endGroup(QString(), QString());
}

void STAPLParser::execute()
{
    STAPLRunState &state = STAPLRunState::instance();
    state.beginExecution();
    state.currentState = Reset;
    state.irStopState = state.drStopState = Idle;
    // A probe target that is not connected opens its probe for raw JTAG alone, for this run: a
    // script that programs or tests the chain needs no debug session on the core.
    auto *probe = dynamic_cast<ARMHardwareTargetInterface *>(connectedTarget);
    const bool openForRun = connectedTarget && !connectedTarget->isConnected() && probe;
    if (!connectedTarget || !(connectedTarget->isConnected() || openForRun))
        throw STAPLException(nullptr, QStringLiteral("No JTAG interface connected"));
    // A cross cast: the JTAG side is a separate interface that a target may or may not implement.
    auto *jtag = dynamic_cast<TargetJTAGInterface *>(connectedTarget);
    if (!jtag)
        throw STAPLException(nullptr, QStringLiteral("Target interface doesn't support STAPL execution"));
    // Closes the probe however execute is left, by return or by exception. The destructor may run
    // while another exception unwinds, and letting one escape from it would end the program.
    struct ProbeClose {
        ARMHardwareTargetInterface *probe;
        ~ProbeClose()
        {
            if (!probe)
                return;
            try {
                probe->disconnect();
            } catch (const HException &) {
                // The run's own outcome is what the log reports; a probe that fails to close
                // is closed again by the next connection.
            }
        }
    } close{nullptr};
    if (openForRun) {
        // Set before connecting, so that a connection failing halfway is closed too.
        close.probe = probe;
        probe->connectJTAGOnly(probe->connectionName());
    }
    state.jtag = jtag;
    // Brings the TAP to a known state before the first statement; the run state was set up for a
    // fresh run above.
    STAPLTapWalker::resetTap();
    if (!root)
        return;
    // Runs the entries of each action in script order. An entry that names no procedure gives null
    // from findProcedure and is passed over.
    for (STAPLTree *item : qAsConst(root->children)) {
        if (item->tag != Action)
            continue;
        for (STAPLTree *entry : qAsConst(item->children))
            if (auto *procedure = dynamic_cast<STAPLProcedure *>(findProcedure(entry->name)))
                procedure->run();
    }
}

void STAPLParser::reportError(const QString &message)
{
    // Written in the "file(line): error: message" form that STAPLDiagnosticParser splits.
    const QString text = QStringLiteral("%1(%2): error: %3").arg(Path::normalised(fileName)).arg(line).arg(message);
    log()->processOutput(text, true);
}
