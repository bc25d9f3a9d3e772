#pragma once
// The host's helpers with the tool scripted: every command a provider runs is recorded (its words
// after the program, its directory, environment and input), and answered from a queue of replies,
// or with success and no output once the queue is empty.
#include <sourcecontrol/SourceCodeControlSystem.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

struct ScriptedReply
{
    int status = 0;
    std::vector<std::string> output;
    std::vector<std::string> errors;
};

struct ScriptedCommand
{
    std::string program;
    // The words after the program, joined with "|" so that a test reads each word's bounds.
    std::string words;
    std::string directory;
    std::vector<std::string> environment;
    std::string input;
};

class ScriptedHelpers : public SourceCodeControlSystemProviderInterfaceHelpers
{
public:
    int runCommand(std::list<const char *> &words, const char *directory) override
    {
        std::list<const char *> none;
        return runCommandWithInput(words, directory, none, nullptr);
    }
    int runCommandWithInput(std::list<const char *> &words, const char *directory,
                            std::list<const char *> &environment, const char *input) override
    {
        ScriptedCommand command;
        for (const char *word : words) {
            if (command.program.empty())
                command.program = word;
            else
                command.words += (command.words.empty() ? "" : "|") + std::string(word);
        }
        command.directory = directory ? directory : "";
        command.environment.assign(environment.begin(), environment.end());
        command.input = input ? input : "";
        commands.push_back(command);
        ScriptedReply reply;
        if (!replies.empty()) {
            reply = replies.front();
            replies.pop_front();
        }
        keep(reply.output, outputLines);
        keep(reply.errors, errorLines);
        return reply.status;
    }
    std::list<char *> &standardOutput() override { return outputLines; }
    std::list<char *> &standardError() override { return errorLines; }
    void log(const char *text) override { logged.push_back(text); }
    bool commandRunning() override { return false; }
    // The host's own rule.
    bool relativePath(std::string &base, std::string &path, std::string &relative) override
    {
        return SourceCodeControlSystem::instance().relativePath(base, path, relative);
    }

    // The recorded commands' word lists, in order.
    std::vector<std::string> commandWords() const
    {
        std::vector<std::string> all;
        for (const ScriptedCommand &command : commands)
            all.push_back(command.words);
        return all;
    }
    void reply(ScriptedReply next) { replies.push_back(std::move(next)); }

    std::vector<ScriptedCommand> commands;
    std::vector<std::string> logged;

private:
    void keep(const std::vector<std::string> &lines, std::list<char *> &into)
    {
        into.clear();
        storage.emplace_back();
        for (const std::string &line : lines) {
            storage.back().push_back(line);
            into.push_back(const_cast<char *>(storage.back().back().c_str()));
        }
    }

    std::deque<ScriptedReply> replies;
    std::list<char *> outputLines, errorLines;
    std::list<std::list<std::string>> storage;
};
