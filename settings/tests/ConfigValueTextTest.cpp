/*
 * Runs configValueText over a table of value and expand attributes and compares the text it
 * returns, with an installation directory and a HOME that hold references themselves, so that a
 * second round of replacement would show.
 */
#include "ConfigValueText.h"

#include <QDomDocument>

#include <gtest/gtest.h>

TEST(ConfigValueText, ReferencesAreReplacedOnceEach)
{
    const QByteArray home = qgetenv("HOME");
    // HOME contains the reference it stands in for: $(UserHomeDir)/x has to become
    // /home/$(UserHomeDir)/x and stop there.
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
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("entry"));
        element.setAttribute(QStringLiteral("value"), QString::fromUtf8(c.value));
        // A null expand leaves the attribute off, and references are then replaced just as with
        // yes.
        if (c.expand)
            element.setAttribute(QStringLiteral("expand"), QString::fromUtf8(c.expand));
        EXPECT_EQ(configValueText(element, QStringLiteral("/opt/$(CorvelDir)")), QString::fromUtf8(c.result))
            << c.value;
    }
    qputenv("HOME", home);
}
