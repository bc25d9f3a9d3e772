// Environment settings for the window tests, so that editors read every "Text Editor" key with its
// default and the tests can change them; and the installation's icons, since the icon catalogue is
// read once, by whichever test first asks for an icon.
#include <editor/tests/EditorTestSettings.h>
#include <gui/icons/tests/InstalledIconsEnvironment.h>

namespace {
const auto *const registered = ::testing::AddGlobalTestEnvironment(new EditorTestSettings);
const auto *const icons = ::testing::AddGlobalTestEnvironment(new InstalledIconsEnvironment);
} // namespace
