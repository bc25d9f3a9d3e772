#pragma once
// Manifest files held in memory, so parser tests need no disk.
#include <map>
#include <string>

#include "DiskInterface.h"
#include "ManifestParser.h"
#include "BuildGraph.h"

namespace ninja {

class MemoryFileReader : public FileReader {
public:
    std::map<std::string, std::string> files;
    int reads = 0;

    ReadStatus readFile(const std::string &path, std::string &contents, std::string &err) override
    {
        ++reads;
        const auto found = files.find(path);
        if (found == files.end()) {
            err = "No such file or directory";
            return ReadNotFound;
        }
        contents = found->second;
        return ReadOkay;
    }
};

// Parses `manifest` as "build.ninja" (with the reader's other files) into the graph.
inline bool parseManifest(BuildGraph &graph, MemoryFileReader &reader, const std::string &manifest,
                          std::string &err)
{
    reader.files["build.ninja"] = manifest;
    ManifestParser parser(graph, reader, 0);
    return parser.load("build.ninja", err);
}

}  // namespace ninja
