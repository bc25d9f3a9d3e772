#include "ConfigValueText.h"
#include "XMLElement.h"

#include <gtest/gtest.h>

TEST(ConfigValueText, ReferencesAreReplacedOnceEach)
{
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", "/home/$(UserHomeDir)");
    const struct
    {
        const char *value;
        const char *expand;
        const char *result;
    } cases[] = {
        {"$(CorvelDir)/bin", nullptr, "/opt/$(CorvelDir)/bin"},
        {"$(CorvelDir)/bin", "NO", "$(CorvelDir)/bin"},
        {"$(UserHomeDir)/x", "yes", "/home/$(UserHomeDir)/x"},
        {"a$(Other)b", nullptr, "ab"},
        {"$(Other)$(CorvelDir)", nullptr, "/opt/$(CorvelDir)"},
        {"open $(CorvelDir", nullptr, "open $(CorvelDir"},
        {"$($(CorvelDir))", nullptr, ")"},
    };
    for (const auto &c : cases) {
        XMLElement element("entry");
        element.setAttribute("value", c.value);
        if (c.expand)
            element.setAttribute("expand", c.expand);
        EXPECT_EQ(configValueText(&element, QStringLiteral("/opt/$(CorvelDir)")), QString::fromUtf8(c.result))
            << c.value;
    }
    qputenv("HOME", home);
}
