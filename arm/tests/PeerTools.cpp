/*
 * Runs shell commands and turns objdump's printed listings into maps that can be looked up by
 * offset or by section. Commands go through popen, and the exit status is handed back beside the
 * output. objdumpBlob passes its bytes to objdump by way of a temporary file, while parseObjdump
 * works on a listing the caller already has. Both keep only lines that begin with a blank and hold
 * a colon followed by a tab.
 */
#include "PeerTools.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <cstdio>
#include <sstream>
#include <sys/wait.h>

namespace PeerTools {

std::string quoted(const std::string &word)
{
    // The shell allows no escape inside single quotes, so a quote closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string text = "'";
    for (char c : word)
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

std::string run(const std::string &commandLine, int *status)
{
    std::string output;
    FILE *pipe = popen(commandLine.c_str(), "r");
    if (!pipe) {
        if (status)
            *status = -1;
        return output;
    }
    std::array<char, 65536> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    // Reading to the end comes first, so the child is not cut off while writing; pclose then waits
    // for it. Death by a signal gives -1, as does a pipe that could not be opened.
    int result = pclose(pipe);
    if (status)
        *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
}

bool available(const std::string &program)
{
    int status = 0;
    run("command -v " + quoted(program) + " >/dev/null 2>&1", &status);
    return status == 0;
}

std::map<uint32_t, std::string> objdumpBlob(const std::vector<uint8_t> &blob,
                                            const std::string &options)
{
    char name[] = "/tmp/quenmark-arm-blob-XXXXXX";
    // mkstemp writes the final name over the X's, so name must be a writable array; the descriptor
    // is closed because the stream below opens the file by name.
    close(mkstemp(name));
    // The stream is a temporary that ends with this statement, so the bytes are flushed before
    // objdump reads them.
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char *>(blob.data()),
                                                 static_cast<std::streamsize>(blob.size()));
    // options goes in unquoted so that it can hold several words.
    std::string listing = run("arm-none-eabi-objdump -D -b binary " + options + " " + name);
    std::remove(name);
    std::map<uint32_t, std::string> lines;
    std::istringstream in(listing);
    std::string line;
    while (std::getline(in, line)) {
        size_t colon = line.find(":\t");
        if (colon == std::string::npos || line.empty() || line[0] != ' ')
            continue;
        lines[static_cast<uint32_t>(std::stoul(line.substr(0, colon), nullptr, 16))] =
            line.substr(colon + 2);
    }
    return lines;
}

std::map<std::string, std::vector<PeerInstruction>> parseObjdump(const std::string &listing)
{
    std::map<std::string, std::vector<PeerInstruction>> result;
    std::map<std::string, int> memberCounts;
    std::map<std::string, int> sectionCounts;
    std::string member, key;
    std::istringstream in(listing);
    std::string line;
    while (std::getline(in, line)) {
        size_t format = line.find(":     file format ");
        if (format != std::string::npos) {
            member = line.substr(0, format);
            // The first foo.o becomes "foo.o#0" and a second one "foo.o#1"; the count is kept
            // under the bare name.
            member += "#" + std::to_string(memberCounts[member]++);
            sectionCounts.clear();
            continue;
        }
        if (line.compare(0, 23, "Disassembly of section ") == 0) {
            std::string section = line.substr(23, line.size() - 24);
            key = member + "|" + section + "#" + std::to_string(sectionCounts[section]++);
            // Creates the entry at once, so a section without instructions still appears, with an
            // empty vector.
            result[key];
            continue;
        }
        // "   1c:\tf000 f800 \tbl\t20 <foo>"
        size_t colon = line.find(":\t");
        if (key.empty() || colon == std::string::npos || line.empty() || line[0] != ' ')
            continue;
        PeerInstruction p{};
        p.address = static_cast<uint32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
        size_t rawEnd = line.find('\t', colon + 2);
        std::string raw = line.substr(colon + 2, rawEnd == std::string::npos ? std::string::npos
                                                                               : rawEnd - colon - 2);
        std::string text = rawEnd == std::string::npos ? "" : line.substr(rawEnd + 1);
        for (char c : raw)
            if (isxdigit(static_cast<unsigned char>(c)))
                ++p.length;
        // Two hex digits make a byte: "f000 f800" has eight, so the length is 4, and units
        // receives 0xf000 and 0xf800.
        p.length /= 2;
        std::istringstream units(raw);
        std::string unit;
        while (units >> unit)
            p.units.push_back(static_cast<uint32_t>(std::stoul(unit, nullptr, 16)));
        p.text = text;
        size_t tab = text.find('\t');
        p.mnemonic = text.substr(0, tab);
        p.undefined = text.find("UNDEFINED") != std::string::npos
                      || p.mnemonic.compare(0, 9, "undefined") == 0;
        if (p.undefined)
            p.mnemonic = "undefined";
        if (p.mnemonic.empty() || p.mnemonic[0] == '.')
            continue; // data
        std::string operands = tab == std::string::npos ? "" : text.substr(tab + 1);
        // The target is the last operand of a direct branch: hex digits before " <".
        size_t angle = operands.find(" <");
        if (angle != std::string::npos) {
            size_t begin = operands.rfind(' ', angle - 1);
            begin = begin == std::string::npos ? 0 : begin + 1;
            // For "r0, 20 <foo>" this is "20" and the target 0x20; for "[pc, #4]\t; (20 <foo>)" it
            // is "(20", which the bracket rules out as a target.
            std::string hex = operands.substr(begin, angle - begin);
            if (!hex.empty() && hex.find_first_not_of("0123456789abcdef") == std::string::npos) {
                p.hasTarget = true;
                p.target = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
            }
        }
        result[key].push_back(p);
    }
    return result;
}

} // namespace PeerTools
