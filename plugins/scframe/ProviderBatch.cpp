#include "ProviderBatch.h"

void ProviderBatch::open()
{
    active = true;
    command.clear();
    arguments.clear();
    files.clear();
}

void ProviderBatch::discard()
{
    active = false;
    command.clear();
}

bool ProviderBatch::record(const char *word, const std::vector<std::string> &commandArguments, const std::string &file,
                           const char *message, Scope commandScope)
{
    const bool single = !active;
    if (single)
        open();
    if (command.empty()) {
        command = word;
        scope = commandScope;
        arguments.insert(arguments.end(), commandArguments.begin(), commandArguments.end());
        if (message) {
            arguments.push_back("-m");
            arguments.push_back(message);
        }
    }
    files.push_back(file);
    return single;
}

bool ProviderBatch::nothingToRun()
{
    if (active && files.empty())
        close();
    return !active;
}

std::vector<std::string> ProviderBatch::takeCommandLine()
{
    std::vector<std::string> line{command};
    line.insert(line.end(), arguments.begin(), arguments.end());
    arguments.clear();
    return line;
}
