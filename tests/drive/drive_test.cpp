// Pipes a short script through the real tavrin-drive executable and checks its answers.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <string_view>
#include <vector>

#include "converter/engine/conversion_text.h"
#include "tests/support/unit_positions.h"

#ifndef DRIVE_PATH
#error DRIVE_PATH must name the tavrin-drive executable
#endif

namespace {

// Runs the driver once on the whole script and returns its non-empty output lines in order. A
// failed run is recorded by the expectations here, but the lines are still returned, so callers
// check their number before indexing.
std::vector<std::string> drive(const std::string& script) {
    // The directory is declared before the process and so is removed after it, which keeps it in
    // place for as long as the driver runs.
    QTemporaryDir runtime;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With the offscreen platform the driver needs no display server.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    process.setProcessEnvironment(env);
    // Error output is discarded, so Qt's messages cannot mix with the answers read below.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QString::fromUtf8(DRIVE_PATH));
    process.write(script.data(), static_cast<qint64>(script.size()));
    // Closing the channel gives the driver its end of input once the script has been sent. A
    // driver that reads until then would otherwise keep waiting, and the next line would run into
    // its 60 seconds.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    std::vector<std::string> lines;
    // The output ends with a newline, so the split leaves an empty last piece to skip. Carriage
    // returns are dropped so that the same expectations hold on Windows.
    for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            lines.push_back(QByteArray(line).replace("\r", "").toStdString());
    return lines;
}

// The position of a unit in the code's own catalogue, as JSON text.
std::string position_of(std::string_view category, std::string_view unit) {
    return std::to_string(tavrin::unit_position(category, unit));
}

} // namespace

TEST(Drive, AnswersEachRequestInOrderAndGoesOnAfterBadLines) {
    QTemporaryDir pictures;
    // Forward slashes on every platform, so the path needs no escaping inside the JSON text.
    const std::string picture = pictures.filePath("home.png").toStdString();
    // Positions start at 0, so the count itself is the first position out of range; the script
    // uses it as a "to" value that must be refused.
    const int length_units = tavrin::unit_count("Length");
    const std::string script =
        "{\"keys\": [\"1\", \"÷\", \"3\", \"=\"]}\n"
        "not json\n"
        "{\"keys\": [\"1\", \"÷\", \"0\", \"=\"]}\n"
        "{\"keys\": [\"C\"], \"display\": \"Error\"}\n"
        "{\"keys\": [\"5\"], \"display\": \"Error\"}\n"
        "[1, 2]\n"
        "{\"convert\": \"Length\", \"from\": " +
        position_of("Length", "cm") + ", \"to\": " + position_of("Length", "m") +
        ", \"text\": \"100\"}\n"
        "{\"convert\": \"Length\", \"from\": 0, \"to\": " +
        std::to_string(length_units) +
        ", \"text\": \"1\"}\n"
        "{\"keys\": [\"nope\"]}\n"
        "{\"convert\": \"Fuel\", \"from\": " +
        position_of("Fuel", "L/100km") + ", \"to\": " + position_of("Fuel", "mpg (US)") +
        ", \"text\": \"8\"}\n"
        "{\"hello\": 1}\n"
        "{\"screenshot\": \"home\", \"path\": \"" +
        picture +
        "\"}\n"
        // A blank line, and unit positions far beyond the range of int.
        "\n"
        "{\"convert\": \"Length\", \"from\": 3e9, \"to\": 1, \"text\": \"1\"}\n"
        "{\"convert\": \"Length\", \"from\": 0, \"to\": -1e300, \"text\": \"1\"}\n"
        "{\"convert\": \"Length\", \"from\": 2.5, \"to\": 1, \"text\": \"1\"}\n";
    const std::vector<std::string> answers = drive(script);
    // Each script line gets one answer, the malformed and blank ones included, so answer i belongs
    // to line i. The check is fatal because the lines below index up to 15.
    ASSERT_EQ(answers.size(), 16u);
    EXPECT_EQ(answers[0], R"({"display":"0.3333333333333333"})");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(answers[1].rfind(R"({"error":"not valid JSON)", 0), 0u) << answers[1];
    EXPECT_EQ(answers[2], R"({"display":"Div by Zero"})");
    // A "display" in a request sets the text that the keys act on: "C" turns "Error" into "0", and
    // in the next answer "5" replaces it.
    EXPECT_EQ(answers[3], R"({"display":"0"})");
    EXPECT_EQ(answers[4], R"({"display":"5"})");
    EXPECT_EQ(answers[5].rfind(R"({"error":)", 0), 0u) << answers[5];
    // In the raw string, \n is a backslash and an n, which is how JSON writes the line break
    // inside the label.
    EXPECT_EQ(answers[6], R"({"label":"100.0 cm =\n1 m"})");
    EXPECT_EQ(answers[7].rfind(R"({"error":)", 0), 0u) << answers[7];
    EXPECT_EQ(answers[8].rfind(R"({"error":)", 0), 0u) << answers[8];
    EXPECT_EQ(answers[9], "{\"label\":\"8.0 L/100km =\\n29.401875 mpg (US)\"}");
    EXPECT_EQ(answers[10].rfind(R"({"error":)", 0), 0u) << answers[10];
    EXPECT_EQ(answers[11], "{\"saved\":\"" + picture + "\"}");
    EXPECT_EQ(answers[12], R"({"error":"an empty line is not a request"})");
    // 3e9, -1e300 and 2.5 all get the same message, which names the valid range; the fraction is
    // refused, not rounded.
    for (std::size_t i = 13; i < 16; ++i)
        EXPECT_EQ(answers[i], R"({"error":"unit positions of \"Length\" run from 0 to )" +
                                  std::to_string(length_units - 1) + "\"}");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(picture)));
}

TEST(Drive, DrawsTheConverterWithItsUnitListOpenOverThePage) {
    QTemporaryDir pictures;
    const std::string plain = pictures.filePath("plain.png").toStdString();
    const std::string open = pictures.filePath("open.png").toStdString();
    const std::vector<std::string> answers =
        drive("{\"screenshot\": \"converter\", \"path\": \"" + plain + "\"}\n" +
              "{\"screenshot\": \"converter\", \"unit_list\": true, \"path\": \"" + open + "\"}\n" +
              "{\"screenshot\": \"home\", \"unit_list\": true, \"path\": \"" + open + "\"}\n");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[1], "{\"saved\":\"" + open + "\"}");
    EXPECT_EQ(answers[2], R"({"error":"\"unit_list\" is open only on the converter"})");
    // Both pictures are PNG files of the window's size (the header's width and height), and the
    // list shows in one of them.
    const auto read = [](const std::string& path) {
        // A file that cannot be opened gives an empty array, which the size checks below turn into
        // a failure.
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray page = read(plain);
    const QByteArray with_list = read(open);
    ASSERT_GT(page.size(), 24);
    ASSERT_GT(with_list.size(), 24);
    // In a PNG file, 8 bytes of signature and 8 of chunk length and type come before the width and
    // height, so those two fill bytes 16 to 23.
    EXPECT_EQ(with_list.mid(16, 8), page.mid(16, 8));
    EXPECT_NE(with_list, page);
}

// Requests of megabytes are answered whole: a run of 40,000 keys, keys on a long display text,
// and a value past the longest length the converter reads.
TEST(Drive, AnswersLongRequestsWhole) {
    std::string many_keys = "{\"keys\": [\"1\"";
    // The first key is already in the string, so counting from 1 brings the total to 40,000.
    for (int i = 1; i < 40000; ++i)
        many_keys += ", \"1\"";
    many_keys += "]}\n";
    std::string pi_100000;
    for (int i = 0; i < 100000; ++i)
        pi_100000 += "π";
    const std::string long_value(tavrin::longest_typed_value + 1, '7');
    const std::vector<std::string> answers = drive(
        many_keys + "{\"keys\": [\"5\", \"←\", \"←\"], \"display\": \"2" + pi_100000 + "\"}\n" +
        "{\"convert\": \"Length\", \"from\": 0, \"to\": 0, \"text\": \"" + long_value + "\"}\n");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], "{\"display\":\"" + std::string(40000, '1') + "\"}");
    // The first "←" removes the "5" just typed and the second removes one "π", which is two bytes
    // in UTF-8, hence the 2.
    EXPECT_EQ(answers[1], "{\"display\":\"2" + pi_100000.substr(0, pi_100000.size() - 2) + "\"}");
    // The driver accepts this value and passes it on, so the refusal comes back as a label and not
    // as an error.
    EXPECT_EQ(answers[2], R"({"label":"Invalid Input"})");
}

// The driver takes a display or a value of up to 400,000 characters, and refuses a longer one
// whole with its reason, never cutting it; the window goes on as it was.
TEST(Drive, RefusesTextsPastTheLongestItTakes) {
    constexpr std::size_t longest = 400000;
    const std::string at_limit(longest, '7');
    const std::string past_limit(longest + 1, '7');
    const std::vector<std::string> answers =
        drive("{\"keys\": [\"←\"], \"display\": \"" + at_limit + "\"}\n" +
              "{\"keys\": [\"←\"], \"display\": \"" + past_limit + "\"}\n" +
              "{\"convert\": \"Length\", \"from\": 0, \"to\": 0, \"text\": \"" + at_limit +
              "\"}\n" + "{\"convert\": \"Length\", \"from\": 0, \"to\": 0, \"text\": \"" +
              past_limit + "\"}\n" + "{\"keys\": [\"2\"]}\n");
    ASSERT_EQ(answers.size(), 5u);
    // One "←" on 400,000 sevens leaves 399,999, so the text at the limit was taken whole.
    EXPECT_EQ(answers[0], "{\"display\":\"" + std::string(longest - 1, '7') + "\"}");
    // The message contains a parenthesis followed by a quote, which would end a plain raw string
    // early; the x delimiter prevents that.
    EXPECT_EQ(answers[1],
              R"x({"error":"\"display\" is longer than 400000 characters (UTF-16 code units)"})x");
    EXPECT_EQ(answers[2], R"({"label":"Invalid Input"})");
    EXPECT_EQ(answers[3],
              R"x({"error":"\"text\" is longer than 400000 characters (UTF-16 code units)"})x");
    // This request gives no "display", and its answer holds none of the sevens from the earlier
    // requests.
    EXPECT_EQ(answers[4], R"({"display":"2"})");
}
