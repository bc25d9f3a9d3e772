// Device-tree source split into the tokens the overlay editor's parser reads one by one.
#include <projectexplorer/DeviceTreeTokenizer.h>

#include <gtest/gtest.h>

namespace {
QStringList allTokens(DeviceTreeTokenizer &tokens)
{
    QStringList all;
    for (QString token = tokens.nextToken(); !token.isEmpty(); token = tokens.nextToken())
        all.append(token);
    return all;
}
} // namespace

TEST(DeviceTreeTokenizer, NamesStringsAndSingleCharacters)
{
    const struct {
        const char *text;
        QStringList tokens;
    } cases[] = {
        {"node@1000 {", {"node", "@", "1000", "{"}},
        {"reg = <0x10>;", {"reg", "=", "<", "0x10", ">", ";"}},
        {"compatible = \"vendor,uart\";", {"compatible", "=", "\"vendor,uart\"", ";"}},
        {"&uart0 { status = \"a\\\"b\"; };", {"&", "uart0", "{", "status", "=", "\"a\\\"b\"", ";", "}", ";"}},
        // A name that ends the text is a token too.
        {"#address-cells", {"#address-cells"}},
        {"a+b_c.d,e", {"a+b_c.d,e"}},
        // An unclosed string ends the scan.
        {"a \"unclosed text", {"a"}},
        {"", {}},
    };
    DeviceTreeTokenizer tokens;
    for (const auto &c : cases) {
        tokens.tokenizeDeviceTree(QString::fromLatin1(c.text));
        EXPECT_EQ(allTokens(tokens), c.tokens) << c.text;
        EXPECT_EQ(tokens.nextToken(), QString()) << "the end stays the end";
    }
}
