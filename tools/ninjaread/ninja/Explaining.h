#pragma once
// The process-wide switch that makes the loaders and the scan say why something is dirty.
namespace ninja {

extern bool explaining;

// Writes "ninja explain: " and the formatted text to standard error while explaining is on.
void explain(const char *format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace ninja
