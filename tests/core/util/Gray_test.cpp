/*
 * Checks that SET_GRAY gives a node a program built from two shader files by the current render
 * backend. The fixture supplies a temporary search folder and a backend that records sources, but
 * each test writes the files and sets the backend itself, so either can be left out.
 */
#include "core/util/Gray.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TempDir.h"
#include "engine/nodes/Node.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShaderProgram.h"

namespace {

// Records the sources of every program it is asked to build.
class RecordingBackend : public eng::NullBackend {
public:
    eng::RefPtr<eng::ShaderProgram> createProgram(const std::string& vertex, const std::string& fragment) override
    {
        // Records first, then lets the base class build the program, so the node still has
        // something to hold.
        sources.push_back(vertex + "|" + fragment);
        return eng::NullBackend::createProgram(vertex, fragment);
    }
    std::vector<std::string> sources;
};

class GrayTest : public ::testing::Test {
protected:
    void SetUp() override { eng::FileUtils::getInstance()->addSearchPath(dir.path(), true); }
    void TearDown() override
    {
        // Releases the node and its program before the backend and the engine's shared objects are
        // taken down.
        node = nullptr;
        eng::RenderContext::setBackend(nullptr);
        eng::FileUtils::reset();
        eng::Director::destroyInstance();
    }
    void writeShaders()
    {
        dir.write("res/shader/vertex.vsh", "vertex source");
        dir.write("res/shader/gray.fsh", "gray source");
    }

    TempDir dir;
    RecordingBackend backend;
    eng::RefPtr<eng::Node> node = eng::Node::create();
};

TEST_F(GrayTest, EachCallBuildsANewProgramFromTheShaderFiles)
{
    writeShaders();
    eng::RenderContext::setBackend(&backend);
    SET_GRAY(node);
    eng::ShaderProgram* first = node->getProgram();
    ASSERT_NE(first, nullptr);
    SET_GRAY(node);
    EXPECT_NE(node->getProgram(), first);
    // Two identical entries show that the second call built again instead of reusing the first
    // program.
    EXPECT_EQ(backend.sources, (std::vector<std::string>(2, "vertex source|gray source")));
}

TEST_F(GrayTest, DoesNothingWithoutBackendOrFiles)
{
    writeShaders();
    SET_GRAY(node);
    EXPECT_EQ(node->getProgram(), nullptr) << "no backend";

    // The reset forgets the temporary search path, so the shader files can't be found although
    // they are still on disk.
    eng::FileUtils::reset();
    eng::RenderContext::setBackend(&backend);
    SET_GRAY(node);
    SET_GRAY(nullptr);
    EXPECT_EQ(node->getProgram(), nullptr) << "no shader files";
    EXPECT_TRUE(backend.sources.empty());
}

} // namespace
