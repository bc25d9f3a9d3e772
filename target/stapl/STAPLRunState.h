#pragma once
// What the STAPL player keeps for the whole program: its log, the nodes of the current run, the
// JTAG interface and TAP state, and the bounds that keep a runaway script from hanging the caller.
// One run happens at a time.
#include "STAPLValue.h"

#include <QList>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class BuildLog;
class STAPLDataBlock;
class STAPLTree;
class TargetJTAGInterface;

class STAPLRunState
{
public:
    enum { DefaultStepLimit = 20000000, DefaultCallDepthLimit = 1000, ExecutionDepthLimit = 10000 };

    static STAPLRunState &instance();

    // The player's log, made on first use.
    BuildLog *log();
    // Whoever shows the player's log to the user (the IDE's main window); null for none.
    void setLogHost(std::function<void(BuildLog *)> host);
    // Hands the log to the host once: after the log was made or the host changed.
    void presentLog();
    // Takes the node into the run's node list, which owns it until the run ends.
    template <class Node> Node *adopt(Node *node)
    {
        nodes.emplace_back(node);
        return node;
    }
    void clearNodes();
    int nodeCount() const { return int(nodes.size()); }

    // Called before each statement; throws once the step limit is reached or a stop was asked for.
    void countStep(STAPLTree *statement);
    // Starts a new execution: no data block initialised, no steps counted.
    void beginExecution();

    STAPLValue lastBitVector;
    TargetJTAGInterface *jtag = nullptr;
    int currentState = 0;
    int irStopState = 0;
    int drStopState = 0;
    QList<STAPLDataBlock *> initialisedBlocks;

    qint64 stepLimit = DefaultStepLimit;
    int callDepthLimit = DefaultCallDepthLimit;
    int callDepth = 0;
    int executionDepth = 0;
    // May be set from any thread (or a signal handler) to end the running script.
    std::atomic<bool> stopRequested{false};

private:
    STAPLRunState();
    ~STAPLRunState();

    std::unique_ptr<BuildLog> playerLog;
    std::function<void(BuildLog *)> logHost;
    bool logPresented = false;
    std::vector<std::unique_ptr<STAPLTree>> nodes;
    qint64 steps = 0;
};
