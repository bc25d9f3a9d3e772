#pragma once
// Where one bit field of an svdconv input lies, checked as it is read: a field of no bits, a
// reversed range or bits past its register are errors in the file, reported with the file, the
// line, the register and the field, so that no such field reaches the map.
#include <QByteArray>
#include <QString>

#include <cstdint>

class BitFieldPlace
{
public:
    BitFieldPlace(const QString &file, int line, const QByteArray &registerName, const QByteArray &fieldName);

    // Ends the run with the message "error: FILE:LINE: register R, field F: " and what is wrong.
    [[noreturn]] void fail(const QByteArray &what) const;
    // Fails unless the field has at least one bit and ends within its register, which counts as
    // at least 32 bits wide (its size is in bytes; 0 for a register of no known size).
    void check(uint64_t start, uint64_t width, uint64_t registerBytes) const;

private:
    QString file;
    int line;
    QByteArray registerName, fieldName;
};
