// Runs the real entry point (with a probe that closes the window once it is shown) as its own
// process, from a working directory other than the one that holds the executable.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

#ifndef PROBE_PATH
#error PROBE_PATH must name the startup probe executable
#endif

namespace {

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

// The smallest valid icon file: one 1x1 32-bit image.
void write_icon(const QString& path) {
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
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(ico), sizeof ico);
}

class Startup : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir dir(root.path());
        ASSERT_TRUE(dir.mkpath("bin") && dir.mkpath("elsewhere") && dir.mkpath("runtime"));
        QFile::setPermissions(root.filePath("runtime"), QFileDevice::ReadOwner |
                                                            QFileDevice::WriteOwner |
                                                            QFileDevice::ExeOwner);
        const QString probe = QString::fromUtf8(PROBE_PATH);
        program = root.filePath("bin/" + QFileInfo(probe).fileName().replace("tavrin-startup-probe",
                                                                             "tavrin-calculator"));
        ASSERT_TRUE(QFile::copy(probe, program));
        QFile screen(root.filePath("elsewhere/screen.json"));
        ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
        screen.write(R"({"screens": [{"name": "large", "width": 1920, "height": 1200}]})");
    }

    // Runs the program on the offscreen platform or, with `display` false, with no display at
    // all: no platform named and no X11 or Wayland display to open.
    ProcessResult run(const QStringList& args = {}, bool display = true) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
        if (display) {
            // A screen taller than the window asks for: the offscreen platform's own is 800 by
            // 800, where the window would be fitted to the screen. (The file is named from the
            // working directory: a drive letter's colon would end the platform's argument.)
            env.insert("QT_QPA_PLATFORM", "offscreen:configfile=screen.json");
        } else {
            for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                env.remove(name);
        }
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(root.filePath("elsewhere"));
        process.start(program, args);
        ProcessResult result;
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.status = process.exitCode();
        result.out = process.readAllStandardOutput().replace("\r\n", "\n").toStdString();
        // The offscreen platform itself notes that it cannot propagate size hints; that line is
        // Qt's, not the program's.
        QByteArray err = process.readAllStandardError().replace("\r\n", "\n");
        err.replace("This plugin does not support propagateSizeHints()\n", "");
        result.err = err.toStdString();
        return result;
    }

    QTemporaryDir root;
    QString program;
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
    write_icon(root.filePath("elsewhere/calc.ico"));
    EXPECT_EQ(run().out, kShown + "none\n");

    write_icon(root.filePath("bin/calc.ico"));
    const ProcessResult result = run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, kShown + "set\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(Startup, ArgumentsQtIgnoresAndQtsOwnOptionsChangeNothing) {
    const ProcessResult result =
        run({"extra", "words", "-x", "--style", "Fusion", "-reverse", "--", "--not-an-option"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, kShown + "none\n");
}

// No window is made for these: the probe reports every window the program makes.
TEST_F(Startup, VersionAndHelpPrintWithoutADisplayOrWindow) {
    for (const bool display : {true, false}) {
        SCOPED_TRACE(display ? "offscreen" : "no display");
        ProcessResult result = run({"--version"}, display);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "tavrin-calculator " TAVRIN_VERSION "\n");
        EXPECT_EQ(result.err, "");

        result = run({"-x", "--help", "--no-such-option"}, display);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(result.out.starts_with("Usage: tavrin-calculator [OPTION]...\n")) << result.out;
        EXPECT_NE(result.out.find("--version"), std::string::npos);
        EXPECT_EQ(result.out.find("title="), std::string::npos);
        EXPECT_EQ(result.err, "");
    }
}

TEST_F(Startup, UnknownDoubleDashOptionIsNamedWithTheUsageAndExitsWithTwo) {
    for (const QString option : {"--no-such-option", "--versions", "--platform-theme=x"}) {
        SCOPED_TRACE(option.toStdString());
        const ProcessResult result = run({"--style", "Fusion", option});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("tavrin-calculator: unknown option '" +
                                           option.toStdString() + "'\n\nUsage: "))
            << result.err;
    }
}

TEST_F(Startup, WithoutADisplaySaysWhatItNeedsInOneLineAndExitsWithOne) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows always has its desktop to draw on";
#endif
    const ProcessResult result = run({}, false);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tavrin-calculator: cannot open a display: it needs an X11 or Wayland "
                          "display (DISPLAY or WAYLAND_DISPLAY) or QT_QPA_PLATFORM=offscreen\n");
}
