/*
 * Draws into small off-screen GL contexts and checks the row order and colour packing of pixels
 * read back, the writing of a PNG, and the error text of a failed shader build. Each test creates
 * its own context first, because the GL calls that follow need a current one.
 */
#include <gtest/gtest.h>

#include "engine/render/GlProgram.h"
#include "engine/render/HeadlessGlContext.h"
#include "engine/render/Screenshot.h"
#include "tests/support/TestPaths.h"

namespace {

TEST(HeadlessGlContext, ClearedTargetReadsBackTopRowFirst) {
    hex::HeadlessGlContext context;
    std::string error;
    ASSERT_TRUE(context.Create(64, 32, error)) << error;
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The lower half green: after the flip it must be the bottom rows of the picture.
    glEnable(GL_SCISSOR_TEST);
    // GL counts scissor rows from the bottom, so y 0 to 15 is the lower half; glClear respects the
    // box and leaves the red above it.
    glScissor(0, 0, 64, 16);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const hex::Pixels pixels = hex::Screenshot::Read(64, 32);
    // Channels are packed as 0xRRGGBBAA. Without the flip, row 2 would be green and row 30 red.
    EXPECT_EQ(pixels.At(10, 2), 0xFF0000FFu);
    EXPECT_EQ(pixels.At(10, 30), 0x00FF00FFu);
    // Columns run from 0 to 63, so x 64 is just outside and must give 0, not a pixel of the next
    // row.
    EXPECT_EQ(pixels.At(64, 0), 0u);
}

TEST(HeadlessGlContext, PngIsWrittenAndAnUnwritablePathIsReported) {
    hex::HeadlessGlContext context;
    std::string error;
    ASSERT_TRUE(context.Create(8, 8, error)) << error;
    const hex::Pixels pixels = hex::Screenshot::Read(8, 8);
    hextest::TempDir dir;
    EXPECT_TRUE(hex::Screenshot::WritePng(pixels, (dir.Path() / "shot.png").string(), error)) << error;
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "shot.png"));
    // The folder "missing" was never created, so the file cannot be opened.
    EXPECT_FALSE(hex::Screenshot::WritePng(pixels, (dir.Path() / "missing/shot.png").string(), error));
    EXPECT_NE(error.find("missing/shot.png"), std::string::npos);
}

TEST(GlProgram, CompileErrorCarriesTheDriversLog) {
    hex::HeadlessGlContext context;
    std::string error;
    ASSERT_TRUE(context.Create(8, 8, error)) << error;
    hex::GlProgram program;
    const char* vertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
    const char* broken =
        "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = undefinedThing; }\n";
    EXPECT_FALSE(program.Build("broken", vertex, broken, error));
    EXPECT_NE(error.find("shader \"broken\": fragment stage does not compile"), std::string::npos);
    EXPECT_NE(error.find("undefinedThing"), std::string::npos) << error;
    const char* fine =
        "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
    // The same program object must build successfully after a failed attempt.
    EXPECT_TRUE(program.Build("fine", vertex, fine, error)) << error;
    EXPECT_TRUE(program.valid());
}

}  // namespace
