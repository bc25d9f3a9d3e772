// Environment settings for the window tests, so that editors read every "Text Editor" key with its
// default and the tests can change them.
#include <editor/tests/EditorTestSettings.h>

namespace {
const auto *const registered = ::testing::AddGlobalTestEnvironment(new EditorTestSettings);
} // namespace
