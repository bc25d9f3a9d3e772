#pragma once
// The logging options of the IDE's command line, read before anything else so that the whole
// start-up can be traced; the environment's log variables win over them.

struct LoggingPrescan
{
    // Throws HException "argument expected" when an option that takes a word is the last word.
    explicit LoggingPrescan(int argc, char *argv[]);

    bool crashHandlerDisabled = false;
};
