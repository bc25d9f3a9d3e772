/*
 * Gives a tree row an error text and compares the rich text built from it. An empty error yields a
 * bold OK; other text is escaped and wrapped in a red font.
 */
#include "PackageManagerTreeWidgetItem.h"
#include "PackageRowResultText.h"
#include "PackageSystemPackageInfo.h"

#include <gtest/gtest.h>

TEST(PackageRowResultText, AFailureIsShownInRedAndNeverReadAsMarkup)
{
    const struct {
        const char *error;
        const char *text;
    } cases[] = {
        {"", " : <b>OK</b>"},
        {"MD5 verification failed", " : <font color=\"#ff0000\"><b>ERROR</b> - MD5 verification failed</font>"},
        {"Cannot download package (<a href=\"sw://x\">here</a>)",
         " : <font color=\"#ff0000\"><b>ERROR</b> - Cannot download package (&lt;a href=&quot;sw://x&quot;&gt;here&lt;/a&gt;)"
         "</font>"},
    };
    // One package serves all rows; it is declared before the loop so that it outlives each row
    // holding its address.
    PackageSystemPackageInfo package;
    for (const auto &c : cases) {
        PackageManagerTreeWidgetItem row(&package);
        row.setErrorText(QString::fromUtf8(c.error));
        EXPECT_EQ(packageRowResultText(&row), QString::fromUtf8(c.text)) << c.error;
    }
}
