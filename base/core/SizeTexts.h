#pragma once
// The number and byte-size texts of the suite: grouped digits ("1,234,567") and counts of bytes
// in SI (unit system 0: 1000, "k"), SI alternate (1: 1024, "K") or IEC (2: 1024, "ki") units.
#include <QString>
#include <cstdint>

QString formatGroupedNumber(int64_t number, bool withSign = false);
QString formatSize(uint32_t value, int unitSystem, const QString &unitWord, const QString &suffix, bool spaced,
                   bool plainBelowStep, bool withWords);
// "1 byte", "512 bytes", "1.5 KB", "2 MB", "1.5 MB" in the alternate system.
QString formatByteSize(uint32_t value, int unitSystem, bool plainBelowStep);
QString formatKiloSize(uint32_t value, int unitSystem, const QString &suffix, bool spaced);
