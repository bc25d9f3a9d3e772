#pragma once
// What the ELF tests share: running the toolchain and the peers, programs built at test time
// (ARM little- and big-endian, host 64-bit), and loading files or images into an ElfFile.
#include "ElfFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include "QtPrinters.h"
#include "ToolRun.h"

#include <memory>


// Built once per test program; empty when the compiler failed (the test then fails on it).
const QString &armProgram();          // Cortex-M4 Thumb, C and C++, debug information, newlib
const QString &armBigEndianProgram(); // big-endian ARM, no libraries
const QString &armObjectWithStackSizes(); // an object file with ".stack_sizes" sections
const QString &hostProgram();         // the host's 64-bit executable

std::unique_ptr<ElfFile> loadElf(const QString &path, bool demangle = false);
// Parses a copy of the bytes; the file's path is "image".
std::unique_ptr<ElfFile> parseElf(const QByteArray &image, uint64_t loadOffset = 0, uint64_t relocationLimit = 0);
// The HException text of parsing the bytes, empty when it parsed.
QString parseError(const QByteArray &image);

// Every libc.a and libm.a of the cross toolchain's multilibs.
QStringList newlibArchives();
