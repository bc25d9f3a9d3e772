#pragma once
// The kinds of control-stack entry that the compiling words leave for the words that close them.
#include <forth/core/ControlStack.h>

class PLabel;

// An entry that holds one label.
class CSLabelEntry : public CSEntry
{
public:
    explicit CSLabelEntry(PLabel *label) : label(label) {}
    PLabel *label;
};

// A forward jump whose label is not yet in the code list.
class CSOrig : public CSLabelEntry
{
public:
    using CSLabelEntry::CSLabelEntry;
};

// A backward jump's label, already in the code list.
class CSDest : public CSLabelEntry
{
public:
    using CSLabelEntry::CSLabelEntry;
};

class CSColonSys : public CSEntry
{
};

class CSDoSys : public CSEntry
{
public:
    CSDoSys(PLabel *exit, PLabel *start) : exit(exit), start(start) {}
    PLabel *exit;
    PLabel *start;
};

// The end of one OF clause.
class CSOfSys : public CSLabelEntry
{
public:
    using CSLabelEntry::CSLabelEntry;
};

// The end of a whole CASE.
class CSCaseSys : public CSLabelEntry
{
public:
    using CSLabelEntry::CSLabelEntry;
};

// The popped entry as that kind; otherwise -22 with the message (the entry is discarded).
template <typename Kind> std::shared_ptr<Kind> popEntry(ControlStack &stack, const char *message);
