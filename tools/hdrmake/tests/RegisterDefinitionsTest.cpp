// The definitions written for register groups, registers, bit fields and vectors under each option.
#include "HeaderOptions.h"
#include "MemoryMap.h"
#include "RegisterDefinitions.h"
#include "SystemMacros.h"

#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>

namespace {
// One register at offset 0 of its group with two fields wider than one bit. PRIOR has 3 bits from
// bit 0, so its mask is 0x7; SRCTYPE has 2 bits from bit 5, so its mask is 3 << 5 = 0x60.
const char aic[] = "<Root name=\"x\"><RegisterGroup name=\"AIC\" start=\"0xFFFFF000\">"
                   "<Register name=\"AIC_SMR0\" start=\"+0x00\" size=\"4\">"
                   "<BitField name=\"PRIOR\" size=\"3\" start=\"0\"/><BitField name=\"SRCTYPE\" size=\"2\" start=\"5\"/>"
                   "</Register></RegisterGroup></Root>";

// The definitions of the document under the options that `setUp` sets, with warnings in `warnings`.
std::string definitions(const QString &document, const std::function<void(HeaderOptions &)> &setUp,
                        bool regBaseOffs = false, bool noBitFields = false, std::string *warnings = nullptr)
{
    // The options are shared by the whole process, so they go back to their defaults before setUp
    // changes them; otherwise an option from one call would still hold in the next.
    headerOptions() = HeaderOptions();
    setUp(headerOptions());
    // The names already defined outlive a call as well. Without this, the second conversion of the
    // same document would drop its registers as duplicates.
    resetDefinedNames();
    SystemMacros macros;
    MemoryMap map(&macros);
    EXPECT_TRUE(map.loadText(document));
    QString text;
    QTextStream out(&text);
    // Standard error is captured on every call, also when the caller passes no `warnings`, and the
    // capture must be ended by the matching GetCapturedStderr before the next one can start.
    testing::internal::CaptureStderr();
    writeDefinitions(out, map.rootElement(), regBaseOffs, noBitFields);
    const std::string errors = testing::internal::GetCapturedStderr();
    if (warnings)
        *warnings = errors;
    out.flush();
    return text.toStdString();
}

// Leaves the options as HeaderOptions constructs them.
const auto defaults = [](HeaderOptions &) {};
}

TEST(RegisterDefinitionsTest, OptionsShapeTheRegisterAndFieldLines)
{
    // Each field gives a mask, already shifted into place, and the number of its lowest bit.
    // Neither field is a single bit, so no line with the bare field name appears.
    const std::string plain = "\n#define AIC_SMR0 (*(volatile unsigned long *)0xFFFFF000)\n"
                              "#define AIC_SMR0_PRIOR_MASK 0x7\n#define AIC_SMR0_PRIOR_BIT 0\n"
                              "#define AIC_SMR0_SRCTYPE_MASK 0x60\n#define AIC_SMR0_SRCTYPE_BIT 5\n";
    EXPECT_EQ(definitions(aic, defaults), plain);
    // The third argument is regBaseOffs: it adds the group's base, guarded so that an earlier
    // definition stays in force, and after each register its distance from that base, here 0x0.
    EXPECT_EQ(definitions(aic, defaults, true),
              "\n#ifndef AIC_BASE\n#define AIC_BASE 0xFFFFF000\n#endif\n"
              "\n#define AIC_SMR0 (*(volatile unsigned long *)0xFFFFF000)\n#define AIC_SMR0_OFFSET 0x0\n"
              "#define AIC_SMR0_PRIOR_MASK 0x7\n#define AIC_SMR0_PRIOR_BIT 0\n"
              "#define AIC_SMR0_SRCTYPE_MASK 0x60\n#define AIC_SMR0_SRCTYPE_BIT 5\n");
    // The prefix goes on every name, while the suffix goes on the register's own line only; the
    // field names are built from the name without it.
    EXPECT_EQ(definitions(aic, [](HeaderOptions &o) { o.defPrefixString = "P_"; o.regString = "_REG"; }),
              "\n#define P_AIC_SMR0_REG (*(volatile unsigned long *)0xFFFFF000)\n"
              "#define P_AIC_SMR0_PRIOR_MASK 0x7\n#define P_AIC_SMR0_PRIOR_BIT 0\n"
              "#define P_AIC_SMR0_SRCTYPE_MASK 0x60\n#define P_AIC_SMR0_SRCTYPE_BIT 5\n");
    // The fields lose the register's name, but the register's line is unchanged.
    EXPECT_EQ(definitions(aic, [](HeaderOptions &o) { o.noPrependReg = true; }),
              "\n#define AIC_SMR0 (*(volatile unsigned long *)0xFFFFF000)\n"
              "#define PRIOR_MASK 0x7\n#define PRIOR_BIT 0\n#define SRCTYPE_MASK 0x60\n#define SRCTYPE_BIT 5\n");
    // The alias is put in by text replacement, which is exact because size 4 closes just the
    // Register tag; the fields have sizes 3 and 2. Each alias line follows the definition it
    // repeats and refers to it by name, so the value is written once.
    EXPECT_EQ(definitions(QString(aic).replace("size=\"4\">", "size=\"4\" aka=\"ALIAS\">"), defaults, true),
              "\n#ifndef AIC_BASE\n#define AIC_BASE 0xFFFFF000\n#endif\n"
              "\n#define AIC_SMR0 (*(volatile unsigned long *)0xFFFFF000)\n#define ALIAS AIC_SMR0\n"
              "#define AIC_SMR0_OFFSET 0x0\n#define ALIAS_OFFSET AIC_SMR0_OFFSET\n"
              "#define AIC_SMR0_PRIOR_MASK 0x7\n#define ALIAS_PRIOR_MASK AIC_SMR0_PRIOR_MASK\n"
              "#define AIC_SMR0_PRIOR_BIT 0\n#define ALIAS_PRIOR_BIT AIC_SMR0_PRIOR_BIT\n"
              "#define AIC_SMR0_SRCTYPE_MASK 0x60\n#define ALIAS_SRCTYPE_MASK AIC_SMR0_SRCTYPE_MASK\n"
              "#define AIC_SMR0_SRCTYPE_BIT 5\n#define ALIAS_SRCTYPE_BIT AIC_SMR0_SRCTYPE_BIT\n");
    // The fourth argument, noBitFields, leaves out the fields of the whole document. Excluding a
    // register by name, as in the next check, does the same for that register and still writes the
    // register itself.
    EXPECT_EQ(definitions(aic, defaults, false, true), "\n#define AIC_SMR0 (*(volatile unsigned long *)0xFFFFF000)\n");
    EXPECT_EQ(definitions(aic, [](HeaderOptions &o) { o.excludedRegisters = QStringList{"AIC_SMR0"}; }),
              "\n#define AIC_SMR0 (*(volatile unsigned long *)0xFFFFF000)\n");
}

TEST(RegisterDefinitionsTest, BitBandAliasesOfSingleBitFields)
{
    // The three registers test the limits of the band: RCC_CR lies inside it at 0x40021018, LOW is
    // the last word below it and HIGH is the first address past it. LOW and HIGH give no size, so
    // their type is plain unsigned.
    const QString rcc = "<Root><RegisterGroup name=\"RCC\" start=\"0x40021000\"><Register name=\"RCC_CR\" start=\"+0x18\" "
                        "size=\"4\"><BitField name=\"EN\" size=\"1\" start=\"3\"/><BitField name=\"W\" size=\"2\" "
                        "start=\"4\"/></Register></RegisterGroup>"
                        "<Register name=\"LOW\" start=\"0x3FFFFFFC\"><BitField name=\"B\" size=\"1\" start=\"0\"/></Register>"
                        "<Register name=\"HIGH\" start=\"0x42000000\"><BitField name=\"B\" size=\"1\" start=\"0\"/></Register>"
                        "</Root>";
    // The band runs from 0x40000000 up to, but not including, 0x40000000 + 0x2000000 = 0x42000000.
    const auto bitBand = [](HeaderOptions &o) { o.bitBandBase = 0x40000000; o.bitBandSpan = 0x2000000; };
    // Each bit of the band has a 32-bit word of its own in the alias region. For EN, bit 3 of the
    // register at byte offset 0x21018, that is 0x42000000 + 0x21018 * 32 + 3 * 4 = 0x4242030C. The
    // two-bit field W gets neither an alias nor a bare name.
    const std::string expected = "\n#define RCC_CR (*(volatile unsigned long *)0x40021018)\n"
                                 "#define RCC_CR_EN_MASK 0x8\n#define RCC_CR_EN 0x8\n"
                                 "#define RCC_CR_EN_BITBAND_ADDRESS 0x4242030C\n"
                                 "#define RCC_CR_EN_BITBAND (*(volatile unsigned *)0x4242030C)\n#define RCC_CR_EN_BIT 3\n"
                                 "#define RCC_CR_W_MASK 0x30\n#define RCC_CR_W_BIT 4\n"
                                 "\n#define LOW (*(volatile unsigned *)0x3FFFFFFC)\n#define LOW_B_MASK 0x1\n#define LOW_B 0x1\n"
                                 "#define LOW_B_BIT 0\n"
                                 "\n#define HIGH (*(volatile unsigned *)0x42000000)\n#define HIGH_B_MASK 0x1\n#define HIGH_B 0x1\n"
                                 "#define HIGH_B_BIT 0\n";
    EXPECT_EQ(definitions(rcc, bitBand), expected);
    // With singleBitFieldNames the bare name stands for the bit number and not for the mask: EN
    // changes from 0x8 to 0x3, and both B fields from 0x1 to 0x0. The replaced text reaches into
    // the following _BIT line so that the _MASK lines, which also end in 0x1, keep their value.
    EXPECT_EQ(definitions(rcc, [&](HeaderOptions &o) { bitBand(o); o.singleBitFieldNames = true; }),
              QString::fromStdString(expected).replace("RCC_CR_EN 0x8", "RCC_CR_EN 0x3").replace(" 0x1\n#define LOW_B_BIT",
                                                                                                   " 0x0\n#define LOW_B_BIT")
                  .replace(" 0x1\n#define HIGH_B_BIT", " 0x0\n#define HIGH_B_BIT").toStdString());
    // With the base at the top of the address space all three registers lie below the band, so no
    // alias may appear.
    EXPECT_EQ(definitions(rcc, [](HeaderOptions &o) { o.bitBandBase = 0xFFFFFFFF; o.bitBandSpan = 0x2000000; })
                  .find("BITBAND"),
              std::string::npos);
}

TEST(RegisterDefinitionsTest, NamesTypesExclusionsAndDuplicates)
{
    // A leading digit gets an underscore in front, brackets vanish, and other foreign characters
    // become underscores. A parenthesis directly after the name is cut off with its content, as in
    // sp(r13), but after a space its content is kept, as in TC0 (COUNT8). The last name starts
    // with one non-ASCII character of two bytes, which gives one underscore, not two.
    const struct
    {
        const char *name;
        const char *fixed;
    } names[] = {{"2ND-REG", "_2ND_REG"}, {"CR[3:0]", "CR3_0"}, {"sp(r13)", "sp"}, {"A/B", "A_B"}, {"CH0.CTRL", "CH0_CTRL"},
                 {"TC0 (COUNT8)", "TC0_COUNT8"}, {"TC0 (COUNT8)_CTRLA", "TC0_COUNT8_CTRLA"},
                 {"R_CH%s_EN", "R_CH_s_EN"}, {"A+B", "A_B"}, {"\xC3\x84N", "_N"}};
    for (const auto &n : names) {
        QString name = QString::fromUtf8(n.name);
        // With the default options fixName must leave the name alone, so the same string can go
        // through it again once fixDefs is set.
        headerOptions() = HeaderOptions();
        fixName(name);
        EXPECT_EQ(name, QString::fromUtf8(n.name));
        headerOptions().fixDefs = true;
        fixName(name);
        EXPECT_EQ(name.toStdString(), n.fixed);
    }

    // Collects the cases that write less than usual: an excluded field, fields with zero or no
    // size, a second register of the same name, and a register of 8 bytes. The attribute
    // prepend_group_name turns R1 into G_R1.
    const QString document = "<Root><RegisterGroup name=\"G\" start=\"0x100\" prepend_group_name=\"\">"
                             "<Register name=\"R1\" start=\"+2\" size=\"1\"><BitField name=\"RESERVED\" size=\"1\" start=\"0\"/>"
                             "<BitField name=\"XRES\" size=\"1\" start=\"1\"/><BitField name=\"Z\" size=\"0\" start=\"2\"/>"
                             "<BitField name=\"N\" start=\"3\"/></Register>"
                             "<Register name=\"R1\" start=\"+4\" size=\"2\"><BitField name=\"XRES\" size=\"32\" start=\"0\"/>"
                             "<BitField name=\"NEW\" size=\"2\" start=\"30\"/></Register>"
                             "</RegisterGroup><Register name=\"R8\" start=\"0x200\" size=\"8\"/>"
                             "<Vector name=\"Reset_Handler\" start=\"0x4\"/></Root>";
    std::string warnings;
    const std::string text = definitions(
        document, [](HeaderOptions &o) { o.excludeBitField = QRegExp("RES"); o.defPrefixString = "P_"; }, false, false,
        &warnings);
    // The expression RES drops RESERVED but not XRES, where it matches only after the first
    // character. Z and N give no lines. The second R1 loses its own line and its XRES, but its
    // blank line stays and NEW, being a new name, is written with mask 3 << 30 = 0xC0000000. The
    // vector's name takes no prefix.
    EXPECT_EQ(text, "\n#define P_G_R1 (*(volatile unsigned char *)0x102)\n"
                    "#define P_G_R1_XRES_MASK 0x2\n#define P_G_R1_XRES 0x2\n#define P_G_R1_XRES_BIT 1\n"
                    "\n#define P_G_R1_NEW_MASK 0xC0000000\n#define P_G_R1_NEW_BIT 30\n"
                    "\n#define P_R8 (*(volatile unsigned *)0x200)\n#define Reset_Handler 0x4\n");
    // A repeated field is reported once, not once for each of its lines, and the warnings show
    // names without the prefix.
    EXPECT_EQ(warnings, "warning: ignoring multiply defined symbol G_R1\n"
                        "warning: ignoring multiply defined symbol G_R1_XRES\n");

    // A group's base name is an identifier under -fixdefs too, or it would define the macro TC0.
    EXPECT_EQ(definitions("<Root><RegisterGroup name=\"TC0 (COUNT8)\" start=\"0x42000000\"/></Root>",
                          [](HeaderOptions &o) { o.fixDefs = true; }, true),
              "\n#ifndef TC0_COUNT8_BASE\n#define TC0_COUNT8_BASE 0x42000000\n#endif\n");
}
