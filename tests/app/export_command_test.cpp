// quorvanta --export: a project's graph written without a window.

#include "app/export_command.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "document/document_schema.h"
#include "document/ini_file.h"

namespace qv {
namespace {

namespace wf = working_file;

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One slot of each mode, all enabled; the fourth is a syntax error that is left out.
void WriteProject(const QString& path) {
    IniFile f(path.toStdString());
    auto set = [&f](const IniKey& key, const std::string& value) { ASSERT_TRUE(f.writeText(key, value)); };
    set(wf::FunctionText(0, PlotMode::Rectangular), "x^2-3");
    set(wf::SlotEnabled(0), "1");
    set(wf::SlotMode(1), "2");
    set(wf::FunctionText(1, PlotMode::Polar), "2");
    set(wf::PolarMax(1), "2pi");
    set(wf::SlotEnabled(1), "1");
    set(wf::SlotMode(2), "3");
    set(wf::FunctionText(2, PlotMode::Parametric), "4cos(t)");
    set(wf::ParText(2, PlotMode::Parametric), "sin(t)");
    set(wf::ParamMax(2), "2pi");
    set(wf::SlotEnabled(2), "1");
    set(wf::FunctionText(3, PlotMode::Rectangular), "x+*");
    set(wf::SlotEnabled(3), "1");
    set(wf::kSquareUnits, "0");
}

TEST(ExportArguments, ReadOutputProjectSizeAndScale) {
    struct Case { QStringList arguments; bool ok; QString output, project; int width, height; double scale; };
    const Case cases[] = {
        {{"out.png", "p.lvx"}, true, "out.png", "p.lvx", 800, 600, 1},
        {{"out.svg", "p.lvx", "--size", "640x480"}, true, "out.svg", "p.lvx", 640, 480, 1},
        {{"--scale=2", "out.png", "p.lvx", "--size=100X50"}, true, "out.png", "p.lvx", 100, 50, 2},
        {{"out.png", "p.lvx", "--scale", "1.5"}, true, "out.png", "p.lvx", 800, 600, 1.5},
        {{"out.png"}, false, {}, {}, 0, 0, 0},
        {{"out.png", "p.lvx", "extra"}, false, {}, {}, 0, 0, 0},
        {{"out.png", "p.lvx", "--size"}, false, {}, {}, 0, 0, 0},
        {{"out.png", "p.lvx", "--size", "0x10"}, false, {}, {}, 0, 0, 0},
        {{"out.png", "p.lvx", "--size", "800"}, false, {}, {}, 0, 0, 0},
        {{"out.png", "p.lvx", "--size", "99999x10"}, false, {}, {}, 0, 0, 0},
        {{"out.png", "p.lvx", "--scale", "0"}, false, {}, {}, 0, 0, 0},
        {{"out.png", "p.lvx", "--scale", "nan"}, false, {}, {}, 0, 0, 0},
        {{"out.png", "p.lvx", "--scale", "9"}, false, {}, {}, 0, 0, 0},
        {{"out.png", "p.lvx", "--dpi", "3"}, false, {}, {}, 0, 0, 0},
    };
    for (const Case& k : cases) {
        QString error;
        const std::optional<ExportOptions> o = ParseExportArguments(k.arguments, &error);
        ASSERT_EQ(o.has_value(), k.ok) << k.arguments.join(' ').toStdString();
        if (!o) {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_FALSE(error.contains('\n'));
            continue;
        }
        EXPECT_EQ(o->output, k.output);
        EXPECT_EQ(o->project, k.project);
        EXPECT_EQ(o->width, k.width);
        EXPECT_EQ(o->height, k.height);
        EXPECT_EQ(o->scale, k.scale);
    }
}

class ExportCommandTest : public ::testing::Test {
protected:
    void SetUp() override { WriteProject(In("three.lvx")); }
    QString In(const char* name) const { return dir_.path() + "/" + name; }
    ExportOptions Options(const char* output) const { return {In(output), In("three.lvx"), 300, 200, 1}; }

    QTemporaryDir dir_;
};

TEST_F(ExportCommandTest, DrawsEveryModeAndNamesTheSlotLeftOut) {
    QString error, warning;
    ASSERT_TRUE(RunExport(Options("three.svg"), &error, &warning)) << error.toStdString();
    EXPECT_EQ(warning, In("three.lvx") + ": Syntax Error in F4; left out of the picture");
    const QByteArray svg = Bytes(In("three.svg"));
    EXPECT_FALSE(svg.contains("<image"));
    // The slots' default colours: red (rectangular), blue (polar), green (parametric).
    for (const char* colour : {"#ff0000", "#0000ff", "#00c000"}) EXPECT_TRUE(svg.contains(colour)) << colour;
    EXPECT_TRUE(svg.contains("</text>"));
}

TEST_F(ExportCommandTest, PngTakesSizeAndScale) {
    ExportOptions o = Options("three.png");
    o.scale = 2;
    QString error, warning;
    ASSERT_TRUE(RunExport(o, &error, &warning)) << error.toStdString();
    EXPECT_EQ(QImage(In("three.png")).size(), QSize(600, 400));
}

TEST_F(ExportCommandTest, RefusalsWriteNothing) {
    struct Case { ExportOptions options; const char* says; };
    ExportOptions unknown = Options("three.bmp");
    ExportOptions missing = Options("three.pdf");
    missing.project = In("missing.lvx");
    ExportOptions folder = Options("three.pdf");
    folder.project = dir_.path();
    ExportOptions unwritable = Options("no/such/folder/three.pdf");
    for (const Case& k : {Case{unknown, "unknown picture format"}, Case{missing, "cannot read"}, Case{folder, "is a folder"},
                          Case{unwritable, "cannot write"}}) {
        QString error, warning;
        EXPECT_FALSE(RunExport(k.options, &error, &warning)) << k.says;
        EXPECT_TRUE(error.contains(k.says)) << error.toStdString();
        EXPECT_FALSE(error.contains('\n'));
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"three.lvx"});
    }
}

// The real program: no display, no window, nothing in the application folder; one line on
// stderr and no file for a refusal.
TEST_F(ExportCommandTest, ProgramNeedsNoDisplayAndLeavesTheApplicationFolderAlone) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");  // would fail without a display
    environment.insert("XDG_CONFIG_HOME", In("config"));
    auto run = [&](const QStringList& arguments) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QV_APP_PATH), arguments);
        EXPECT_TRUE(program.waitForFinished(30000));
        return std::make_pair(program.exitCode(), QString::fromLocal8Bit(program.readAllStandardError()));
    };
    const auto [ok, okErrors] = run({"--export", In("three.pdf"), In("three.lvx"), "--size", "320x240"});
    EXPECT_EQ(ok, 0) << okErrors.toStdString();
    EXPECT_TRUE(Bytes(In("three.pdf")).startsWith("%PDF"));
    const auto [bad, badErrors] = run({"--export", In("three.gif"), In("three.lvx")});
    EXPECT_NE(bad, 0);
    EXPECT_EQ(badErrors.count('\n'), 1);
    EXPECT_TRUE(badErrors.startsWith("quorvanta: "));
    const auto [usage, usageErrors] = run({"--export", In("three.png")});
    EXPECT_EQ(usage, 2);
    EXPECT_EQ(usageErrors.count('\n'), 1);
    EXPECT_FALSE(QFile::exists(In("three.gif")));
    EXPECT_FALSE(QFile::exists(In("three.png")));
    EXPECT_FALSE(QFile::exists(In("config")));
}

}  // namespace
}  // namespace qv
