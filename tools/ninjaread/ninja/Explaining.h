#pragma once
// The process-wide switch that makes the loaders and the scan say why something is dirty.
namespace ninja {

extern bool explaining;

}  // namespace ninja
