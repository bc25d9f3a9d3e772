#pragma once
// What loading a Ninja-format log gave.
namespace ninja {

enum LogLoadResult { LoadError = 0, LoadSuccess = 1, LoadNotFound = 2 };

}  // namespace ninja
