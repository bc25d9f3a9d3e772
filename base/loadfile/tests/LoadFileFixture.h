#pragma once
// Test helpers for load files: a scratch folder for files, and a file's sections as a list of
// (address, bytes) pairs that tests compare in one go.
#include "LoadFileInterface.h"

#include <QTemporaryDir>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using Bytes = std::vector<unsigned char>;
using SectionList = std::vector<std::pair<uint64_t, Bytes>>;

inline SectionList sectionsOf(LoadFileInterface &file)
{
    SectionList result;
    for (const auto &section : file.sections()) {
        const unsigned char *bytes = section->data(false);
        result.emplace_back(section->address(), bytes ? Bytes(bytes, bytes + section->size()) : Bytes());
    }
    return result;
}

// Adjacent runs joined, so that files with different record layouts compare equal.
inline SectionList coalesced(SectionList sections)
{
    SectionList result;
    for (auto &section : sections) {
        if (section.second.empty())
            continue;
        if (!result.empty() && result.back().first + result.back().second.size() == section.first)
            result.back().second.insert(result.back().second.end(), section.second.begin(), section.second.end());
        else
            result.push_back(std::move(section));
    }
    return result;
}

class ScratchFolder
{
public:
    std::string path(const std::string &name) const { return dir.path().toStdString() + "/" + name; }

    std::string write(const std::string &name, const std::string &content) const
    {
        const std::string file = path(name);
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    static std::string read(const std::string &file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    QTemporaryDir dir;
};
