#pragma once
// The svdconv command line: options anywhere among the two file names, each value taken from the
// next word whatever it looks like.
#include <QString>
#include <QStringList>
#include <cstdint>

struct SvdconvOptions
{
    enum InputKind { Svd, Tcf, Ddf, Rdt };

    // False when an option lacks its value; `error` then holds the message with its line end.
    bool parse(const QStringList &arguments, QByteArray *error);
    static QByteArray usage();

    unsigned readerFlags = 0;
    QString vectorTable;
    bool hasVectorTable = false;
    int32_t firstVectorSlot = 16;
    QByteArray ignoreName;
    bool hasIgnoreName = false;
    bool tcf = false, ddf = false, rdt = false;
    QString rdtCpu;
    uint32_t nvicPrioBits = 0;
    QString includeFile, includeMacros;
    bool hasInclude = false, hasIncludeMacros = false;
    bool corePeripherals = false;
    bool debugRegisters = false;
    QString interruptList, cmsisHeader, removeList;
    bool hasInterruptList = false, hasCmsisHeader = false, hasRemoveList = false;
    uint32_t coreNumber = 0;
    bool mpu = false, fpu = false, noCmse = false;
    QStringList positional;

    InputKind inputKind() const { return tcf ? Tcf : ddf ? Ddf : rdt ? Rdt : Svd; }
    // A C integer literal as strtoul reads it: stops at the first unusable character, 0 when none.
    static uint32_t number(const QString &text);
    // Split at ";" with empty parts kept; an empty text is an empty list.
    static QStringList list(const QString &text);
};
