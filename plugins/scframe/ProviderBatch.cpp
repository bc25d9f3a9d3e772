#include "ProviderBatch.h"

void ProviderBatch::open()
{
    batchActive = true;
    batchCommand.clear();
    batchArguments.clear();
    batchFiles.clear();
}

void ProviderBatch::discard()
{
    batchActive = false;
    batchCommand.clear();
}

bool ProviderBatch::record(const char *word, const std::vector<std::string> &commandArguments, const std::string &file,
                           const char *message, Scope commandScope)
{
    const bool single = !batchActive;
    if (single)
        open();
    if (batchCommand.empty()) {
        batchCommand = word;
        scope = commandScope;
        batchArguments.insert(batchArguments.end(), commandArguments.begin(), commandArguments.end());
        if (message) {
            batchArguments.push_back("-m");
            batchArguments.push_back(message);
        }
    }
    batchFiles.push_back(file);
    return single;
}

bool ProviderBatch::nothingToRun()
{
    if (batchActive && batchFiles.empty())
        close();
    return !batchActive;
}

std::vector<std::string> ProviderBatch::takeCommandLine()
{
    std::vector<std::string> line{batchCommand};
    line.insert(line.end(), batchArguments.begin(), batchArguments.end());
    batchArguments.clear();
    return line;
}
