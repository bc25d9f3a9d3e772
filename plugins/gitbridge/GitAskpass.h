#pragma once
// How git reaches the login without a terminal: never a prompt of its own (which would wait for a
// terminal the IDE may not have), and with a password the askpass program installed beside the
// plug-in, which answers from the child's own environment.
#include <string>
#include <vector>

class GitAskpass
{
public:
    // "NAME=value" settings for one git child. The user name that a remote asks for is the login
    // user's name without its e-mail address.
    static std::vector<std::string> environment(const std::string &loginUser, const std::string &loginPassword);
    // The askpass program: "scaskpass" in the plug-in's own folder.
    static std::string program();
};
