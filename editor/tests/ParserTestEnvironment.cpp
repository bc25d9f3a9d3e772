// Environment settings for the parser tests, made before any comment is coloured, since the
// comment tags are read from them once per process.
#include "EditorTestSettings.h"

namespace {
const auto *const registered = ::testing::AddGlobalTestEnvironment(new EditorTestSettings);
} // namespace
