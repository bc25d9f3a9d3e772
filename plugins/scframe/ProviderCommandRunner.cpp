/*
 * Joins the executable, the leading options and the arguments into one word list, has the host's
 * helpers run it, and turns the status and the two captured line lists into either the caller's
 * output or a failure report. The report goes into two strings held by reference, so runners built
 * on the same pair overwrite each other's report, and the strings must outlive them.
 */
#include "ProviderCommandRunner.h"

#include <sourcecontrol/SourceCodeControlSystemProviderInterfaceHelpers.h>

namespace {

// Turns the helpers' char pointers into owned strings, so the lines no longer depend on the
// helpers' storage.
std::vector<std::string> copied(const std::list<char *> &lines)
{
    return std::vector<std::string>(lines.begin(), lines.end());
}

} // namespace

ProviderCommandRunner::ProviderCommandRunner(std::string &lastErrorCommand, std::string &lastError,
                                             const char *missingExecutableText, ErrorOutput rule)
    : lastErrorCommand(lastErrorCommand), lastError(lastError), missingExecutableText(missingExecutableText), rule(rule)
{
}

bool ProviderCommandRunner::run(SourceCodeControlSystemProviderInterfaceHelpers *helpers, const std::string &executable,
                                const ProviderCommand &command, const std::string &directory,
                                std::vector<std::string> *output)
{
    // Emptied before every run, so a success leaves no old error text; lastErrorCommand still
    // names the earlier failure.
    lastError.clear();
    if (executable.empty()) {
        lastError = missingExecutableText;
        return false;
    }
    // The word and environment lists hold bare pointers into executable and command, which must
    // stay unchanged until the call returns.
    std::list<const char *> words{executable.c_str()};
    for (const std::vector<std::string> *part : {&command.leadingOptions, &command.arguments})
        for (const std::string &word : *part)
            words.push_back(word.c_str());
    std::list<const char *> environment;
    for (const std::string &setting : command.environment)
        environment.push_back(setting.c_str());
    const int status = helpers->runCommandWithInput(words, directory.c_str(), environment,
                                                    command.hasInput ? command.input.c_str() : nullptr);
    const std::vector<std::string> standardOutput = copied(helpers->standardOutput());
    const std::vector<std::string> standardError = copied(helpers->standardError());
    if (status != 0 || (rule == ErrorOutputFails && !standardError.empty())) {
        // A command of one word names it twice: the report is always its first and last word.
        lastErrorCommand =
            command.arguments.empty() ? std::string() : command.arguments.front() + " " + command.arguments.back();
        // A tool that exits with status 1 and prints no error line leaves this empty, so callers
        // detect failure by the return value.
        lastError = joinLines(standardError);
        return false;
    }
    if (output) {
        output->clear();
        if (rule == ErrorOutputLeadsOutput)
            output->insert(output->end(), standardError.begin(), standardError.end());
        output->insert(output->end(), standardOutput.begin(), standardOutput.end());
    }
    return true;
}

std::string ProviderCommandRunner::joinLines(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}
