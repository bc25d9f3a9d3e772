// Manifests that CMake writes, read by us and by Debian's ninja: every target, command line,
// query and input list must be the same.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <unistd.h>

#include "GraphListings.h"
#include "ManifestParser.h"
#include "NinjaPeer.h"
#include "RealDiskInterface.h"

using namespace ninja;

namespace {

// Compares our listings for the folder's manifest with ninja's output as whole strings, so order
// and spacing count as well as content.
void compareWithNinja(const QString &folder)
{
    BuildGraph graph;
    std::string err;
    ASSERT_TRUE(loadManifestIn(folder, graph, err)) << err;
    PeerFolder peer;
    // A failed run is reported with EXPECT_EQ, as ASSERT_EQ cannot be used in a function that
    // returns a value.
    auto ninjaSays = [&](const QStringList &arguments) {
        const PeerFolder::Result result = peer.ninja(arguments, folder);
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    };
    EXPECT_EQ(listTargetsAll(graph), ninjaSays({"-t", "targets", "all"}));
    const std::string commands = listCommands(graph.defaultNodes(err));
    // Two empty listings would also be equal, so at least one command is required.
    EXPECT_NE(commands.find("\n"), std::string::npos);
    EXPECT_EQ(commands, ninjaSays({"-t", "commands"}));

    // About a hundred targets spread over the graph, with sources among them.
    std::vector<Node *> sample;
    // With 500 edges the stride is 10, which takes 50 edges and up to 100 nodes. Below 50 edges
    // the division gives 0, and the minimum of 1 keeps the remainder below valid.
    const size_t stride = std::max<size_t>(1, graph.edges.size() / 50);
    size_t index = 0;
    for (const Edge *edge : graph.edges)
        if (index++ % stride == 0) {
            sample.push_back(edge->outputs[0]);
            if (!edge->inputs.empty())
                sample.push_back(edge->inputs[0]);
        }
    EXPECT_GE(sample.size(), 4u);
    QStringList names;
    std::string expectedQuery;
    for (const Node *node : sample) {
        names << QString::fromStdString(node->path);
        // Queries are joined in the order of the names passed to ninja, since its answer follows
        // that order.
        expectedQuery += listQuery(node);
    }
    EXPECT_EQ(expectedQuery, ninjaSays(QStringList{"-t", "query"} + names));
    EXPECT_EQ(listInputs(sample), ninjaSays(QStringList{"-t", "inputs"} + names));
    // Given no names, ninja lists the inputs of the default targets.
    EXPECT_EQ(listInputs(graph.defaultNodes(err)), ninjaSays({"-t", "inputs"}));
}

TEST(RealManifest, SuiteOwnBuildTreeReadsAsNinjaReadsIt)
{
    const QString folder = QDir::cleanPath(QStringLiteral(QUENMARK_TEST_BIN "/../../.."));
    if (!PeerFolder::ninjaInstalled() || !QFileInfo::exists(folder + "/build.ninja"))
        GTEST_SKIP() << "needs ninja and the suite's own build.ninja";
    compareWithNinja(folder);
}

// The project is configured but not built: the comparison needs just the manifest that CMake
// writes.
TEST(RealManifest, ConfiguredMultiTargetProjectReadsAsNinjaReadsIt)
{
    PeerFolder build;
    QProcess cmake;
    cmake.setWorkingDirectory(QString::fromStdString(build.path()));
    cmake.start(QStringLiteral("cmake"), {"-G", "Ninja", QStringLiteral(QUENMARK_TEST_DATA "/cmake-multi")});
    // The wait also fails when cmake cannot be started, so a machine without it skips the test.
    if (!cmake.waitForFinished(120000) || cmake.exitCode() != 0)
        GTEST_SKIP() << "cmake could not configure the project: " << cmake.readAllStandardError().toStdString();
    compareWithNinja(QString::fromStdString(build.path()));
}

}  // namespace
