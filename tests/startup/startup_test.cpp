// Runs the real entry point (with a probe that closes the window once it is shown) as its own
// process, from a working directory other than the one that holds the executable.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#ifndef PROBE_PATH
#error PROBE_PATH must name the startup probe executable
#endif

namespace fs = std::filesystem;

namespace {

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The smallest valid icon file: one 1x1 32-bit image.
void write_icon(const fs::path& path) {
    const unsigned char ico[] = {
        0, 0, 1, 0, 1, 0,                                  // header: icon, one image
        1, 1, 0, 0, 1, 0, 32, 0, 48, 0, 0, 0, 22, 0, 0, 0, // entry: 1x1, 32 bpp, 48
                                                           // bytes at 22
        40, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 8, 0, 0,
        0,                                              // BITMAPINFOHEADER
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // resolution, colours
        0xA4, 0x50, 0x67, 0xFF,                         // one BGRA pixel
        0, 0, 0, 0,                                     // AND mask row
    };
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(ico), sizeof ico);
}

class Startup : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("tavrin-startup-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        fs::create_directories(root / "elsewhere");
        fs::create_directories(root / "runtime");
        fs::permissions(root / "runtime", fs::perms::owner_all);
        program = root / "bin" / "tavrin-calculator";
        fs::copy_file(PROBE_PATH, program);
        fs::permissions(program, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(root); }

    ProcessResult run(const std::string& args = "") {
        const std::string command =
            "cd '" + (root / "elsewhere").string() + "' && XDG_RUNTIME_DIR='" +
            (root / "runtime").string() + "' QT_QPA_PLATFORM=offscreen '" + program.string() +
            "' " + args + " >'" + (root / "out").string() + "' 2>'" + (root / "err").string() + "'";
        const int raw = std::system(command.c_str());
        ProcessResult result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = read_file(root / "out");
        // The offscreen platform itself notes that it cannot propagate size hints; that line is
        // Qt's, not the program's.
        std::string err = read_file(root / "err");
        const std::string platform_note = "This plugin does not support propagateSizeHints()\n";
        for (std::size_t at; (at = err.find(platform_note)) != std::string::npos;)
            err.erase(at, platform_note.size());
        result.err = err;
        return result;
    }

    fs::path root;
    fs::path program;
};

const std::string kShown = "title=Tavrin Calculator size=520x850 pages=3 current=0 visible=1 icon=";

} // namespace

TEST_F(Startup, WithoutIconOpensOnHomePageAndExitsWithZero) {
    const ProcessResult result = run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, kShown + "none\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(Startup, TakesIconFromTheProgramsDirectoryNotTheWorkingDirectory) {
    write_icon(root / "elsewhere" / "calc.ico");
    EXPECT_EQ(run().out, kShown + "none\n");

    write_icon(root / "bin" / "calc.ico");
    const ProcessResult result = run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, kShown + "set\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(Startup, UnknownArgumentsChangeNothing) {
    const ProcessResult result = run("--no-such-option extra words -x");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, kShown + "none\n");
}
