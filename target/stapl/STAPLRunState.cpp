#include "STAPLRunState.h"
#include "BuildLog.h"
#include "STAPLDataBlock.h"
#include "STAPLDiagnosticParser.h"
#include "STAPLException.h"
#include "STAPLTree.h"

STAPLRunState &STAPLRunState::instance()
{
    static STAPLRunState state;
    return state;
}

STAPLRunState::STAPLRunState() = default;
STAPLRunState::~STAPLRunState() = default;

BuildLog *STAPLRunState::log()
{
    if (!playerLog) {
        playerLog = std::make_unique<BuildLog>();
        playerLog->setDiagnosticParser(new STAPLDiagnosticParser());
    }
    return playerLog.get();
}

void STAPLRunState::setLogHost(std::function<void(BuildLog *)> host)
{
    logHost = std::move(host);
    logPresented = false;
}

void STAPLRunState::presentLog()
{
    BuildLog *shown = log();
    if (logPresented || !logHost)
        return;
    logPresented = true;
    logHost(shown);
}

void STAPLRunState::clearNodes()
{
    nodes.clear();
}

void STAPLRunState::beginExecution()
{
    initialisedBlocks.clear();
    steps = 0;
    callDepth = 0;
    executionDepth = 0;
    stopRequested = false;
}

void STAPLRunState::countStep(STAPLTree *statement)
{
    if (stopRequested)
        throw STAPLException(statement, QStringLiteral("script stopped"));
    if (++steps > stepLimit)
        throw STAPLException(statement, QStringLiteral("step limit of %1 statements reached").arg(stepLimit));
}
