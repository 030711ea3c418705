// What draws the window: the graphics card, unless OpenGL here is only a software rasterizer,
// and what a player asks for.
#include "app/RendererChoice.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace velmor::app {
namespace {

// The parts of the choice are tried one by one: the OpenGL renderer string, the device nodes, the
// words a player may give, and then Decide, which weighs them against a script and the
// environment. The device test builds its own small device folder under the temporary directory,
// so the machine's real card does not matter. The last test changes the process's environment step
// by step, and its checks depend on that order.
TEST(RendererChoice, SoftwareRasterizersAreKnownByTheirRendererString) {
    for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe",
                                 "Software Rasterizer (swrast)", "Mesa X11 swrast"}) {
        EXPECT_TRUE(RendererChoice::IsSoftwareGl(software)) << software;
    }
    // "Mesa" and "LLVM" stand in both lists, so neither word alone may mark a software rasterizer.
    // An empty string does not count as one either.
    for (const char* card : {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-9-amd64)",
                             "Mesa Intel(R) UHD Graphics 620 (KBL GT2)",
                             "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", ""}) {
        EXPECT_FALSE(RendererChoice::IsSoftwareGl(card)) << card;
    }
}

TEST(RendererChoice, AGraphicsDeviceIsADrmOrNvidiaNode) {
    const auto dev = std::filesystem::temp_directory_path() / "velmor-renderer-dev";
    // Whatever an interrupted run left behind would make the first check find a device.
    std::filesystem::remove_all(dev);
    std::filesystem::create_directories(dev / "dri" / "by-path");
    // A "dri" folder holding only "by-path" is no device yet; a node has to be in it.
    EXPECT_FALSE(RendererChoice::HasGraphicsDevice(dev));
    EXPECT_FALSE(RendererChoice::HasGraphicsDevice(dev / "none"));
    // The temporary stream closes at the end of the statement, so the file is there for the next
    // check. A plain file is enough: the name is what counts.
    std::ofstream(dev / "dri" / "renderD128").put('\0');
    EXPECT_TRUE(RendererChoice::HasGraphicsDevice(dev));
    // Taken away again so that card0 has to be enough by itself, as nvidia0 must be below without
    // any "dri".
    std::filesystem::remove(dev / "dri" / "renderD128");
    std::ofstream(dev / "dri" / "card0").put('\0');
    EXPECT_TRUE(RendererChoice::HasGraphicsDevice(dev));
    std::filesystem::remove_all(dev / "dri");
    std::ofstream(dev / "nvidia0").put('\0');
    EXPECT_TRUE(RendererChoice::HasGraphicsDevice(dev));
    std::filesystem::remove_all(dev);
}

TEST(RendererChoice, WhatIsAskedForIsTaken) {
    EXPECT_EQ(RendererChoice::Read("software"), Drawing::Software);
    EXPECT_EQ(RendererChoice::Read("gpu"), Drawing::Gpu);
    EXPECT_EQ(RendererChoice::Read("auto"), Drawing::Automatic);
    // The words are matched exactly, capitals included; anything else gives an empty result.
    EXPECT_FALSE(RendererChoice::Read("GPU"));
    EXPECT_FALSE(RendererChoice::Read(""));

    std::string why;
    ASSERT_EQ(setenv(RendererChoice::kVariable, "gpu", 1), 0);
    EXPECT_EQ(RendererChoice::Decide(Drawing::Automatic, false, &why), Drawing::Gpu);
    EXPECT_NE(why.find(RendererChoice::kVariable), std::string::npos) << why;
    // The command line over the environment; a script draws in software unless its command
    // line asks otherwise.
    EXPECT_EQ(RendererChoice::Decide(Drawing::Software, false, &why), Drawing::Software);
    // The variable still says "gpu" here, so the script's software drawing outranks it, while the
    // command line outranks both.
    EXPECT_EQ(RendererChoice::Decide(Drawing::Automatic, true, &why), Drawing::Software);
    EXPECT_EQ(RendererChoice::Decide(Drawing::Gpu, true, &why), Drawing::Gpu);
    ASSERT_EQ(setenv(RendererChoice::kVariable, "software", 1), 0);
    EXPECT_EQ(RendererChoice::Decide(Drawing::Automatic, false, &why), Drawing::Software);
    EXPECT_EQ(RendererChoice::Decide(Drawing::Gpu, false, &why), Drawing::Gpu);
    // The environment belongs to the whole process, and a value left in it would reach the tests
    // that run later.
    ASSERT_EQ(unsetenv(RendererChoice::kVariable), 0);
}

}  // namespace
}  // namespace velmor::app
