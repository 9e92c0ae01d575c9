// Pipes a short script through the real tavrin-drive executable and checks its answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#ifndef DRIVE_PATH
#error DRIVE_PATH must name the tavrin-drive executable
#endif

namespace fs = std::filesystem;

namespace {

std::vector<std::string> drive(const std::string& script) {
    const fs::path dir = fs::temp_directory_path() / ("tavrin-drive-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "in.jsonl") << script;
    const std::string command = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR='" + dir.string() +
                                "' '" DRIVE_PATH "' <'" + (dir / "in.jsonl").string() + "' >'" +
                                (dir / "out.jsonl").string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dir / "out.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    fs::remove_all(dir);
    return lines;
}

} // namespace

TEST(Drive, AnswersEachRequestInOrderAndGoesOnAfterBadLines) {
    const fs::path picture =
        fs::temp_directory_path() / ("tavrin-home-" + std::to_string(getpid()) + ".png");
    const std::string script =
        "{\"keys\": [\"1\", \"÷\", \"3\", \"=\"]}\n"
        "not json\n"
        "{\"keys\": [\"1\", \"÷\", \"0\", \"=\"]}\n"
        "{\"keys\": [\"C\"], \"display\": \"Error\"}\n"
        "{\"keys\": [\"5\"], \"display\": \"Error\"}\n"
        "[1, 2]\n"
        "{\"convert\": \"Length\", \"from\": 3, \"to\": 4, \"text\": \"100\"}\n"
        "{\"convert\": \"Length\", \"from\": 0, \"to\": 10, \"text\": \"1\"}\n"
        "{\"keys\": [\"nope\"]}\n"
        "{\"convert\": \"Fuel\", \"from\": 0, \"to\": 1, \"text\": \"8\"}\n"
        "{\"hello\": 1}\n"
        "{\"screenshot\": \"home\", \"path\": \"" +
        picture.string() +
        "\"}\n"
        // A blank line, and unit positions far beyond the range of int.
        "\n"
        "{\"convert\": \"Length\", \"from\": 3e9, \"to\": 1, \"text\": \"1\"}\n"
        "{\"convert\": \"Length\", \"from\": 0, \"to\": -1e300, \"text\": \"1\"}\n"
        "{\"convert\": \"Length\", \"from\": 2.5, \"to\": 1, \"text\": \"1\"}\n";
    const std::vector<std::string> answers = drive(script);
    ASSERT_EQ(answers.size(), 16u);
    EXPECT_EQ(answers[0], R"({"display":"0.3333333333333333"})");
    EXPECT_EQ(answers[1].rfind(R"({"error":"not valid JSON)", 0), 0u) << answers[1];
    EXPECT_EQ(answers[2], R"({"display":"Div by Zero"})");
    EXPECT_EQ(answers[3], R"({"display":"0"})");
    EXPECT_EQ(answers[4], R"({"display":"5"})");
    EXPECT_EQ(answers[5].rfind(R"({"error":)", 0), 0u) << answers[5];
    EXPECT_EQ(answers[6], R"({"label":"100.0 cm =\n1 m"})");
    EXPECT_EQ(answers[7].rfind(R"({"error":)", 0), 0u) << answers[7];
    EXPECT_EQ(answers[8].rfind(R"({"error":)", 0), 0u) << answers[8];
    EXPECT_EQ(answers[9], "{\"label\":\"8.0 L/100km =\\n29.401875 mpg (US)\"}");
    EXPECT_EQ(answers[10].rfind(R"({"error":)", 0), 0u) << answers[10];
    EXPECT_EQ(answers[11], "{\"saved\":\"" + picture.string() + "\"}");
    EXPECT_EQ(answers[12], R"({"error":"an empty line is not a request"})");
    for (std::size_t i = 13; i < 16; ++i)
        EXPECT_EQ(answers[i], R"({"error":"unit positions of \"Length\" run from 0 to 9"})");
    EXPECT_TRUE(fs::exists(picture));
    fs::remove(picture);
}
