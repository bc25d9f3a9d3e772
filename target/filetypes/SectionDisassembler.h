#pragma once
// What turns a section of target bytes into listing lines: the main window's disassembler.
#include <QString>
#include <QStringList>
#include <cstdint>

class DisassemblyLineMap;
class ProjectElement;

class SectionDisassembler
{
public:
    virtual ~SectionDisassembler() = default;
    virtual void appendDisassembly(ProjectElement *project, const QString &configuration, uint64_t address,
                                   uint32_t size, const unsigned char *data, QStringList &lines,
                                   DisassemblyLineMap &lineMap) = 0;
};
