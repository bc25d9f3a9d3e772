#pragma once
// The register file of one target core as its users see it: registers by number and name, the
// program counter and stack pointer, and raw slot access that a subclass can watch.
#include <QString>
#include <cstdint>

class TargetRegisterInterface
{
public:
    virtual ~TargetRegisterInterface() = default;

    virtual int registerCount() const = 0;
    virtual QString registerName(int number) const = 0;
    virtual int registerNumber(const QString &name) const = 0;
    virtual int registerSize(int number) const = 0;
    virtual uint32_t read(int number) = 0;
    virtual void write(int number, uint32_t value) = 0;
    virtual uint32_t programCounter() = 0;
    virtual uint32_t stackPointer() = 0;
    virtual void setProgramCounter(uint32_t value) = 0;
    virtual void setStackPointer(uint32_t value) = 0;
    virtual uint32_t registerValue(int number) = 0;
    virtual void setRegisterValue(int number, uint32_t value) = 0;
};
