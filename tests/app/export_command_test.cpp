// quorvanta --export: a project's graph written without a window.

#include "app/export_command.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sys/stat.h>

#include "document/document_schema.h"
#include "document/ini_file.h"
#include "run_program.h"

namespace qv {
namespace {

namespace wf = working_file;

// Returns an empty array when the file cannot be opened, so a missing file reads as empty.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One slot of each mode, all enabled; the fourth is a syntax error that is left out.
void WriteProject(const QString& path) {
    // ASSERT_TRUE inside the lambda returns only from the lambda: a failed write fails the test,
    // but the remaining keys are still written. Slot indices run from 0, so the error at index 3
    // is the F4 that the warning names. Modes 2 and 3 choose polar and parametric, matching the
    // text keys written for those slots.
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
    // Defaults are 800 by 600 at scale 1. --size and --scale take their value either as the next
    // argument or after =, and the X in a size may be upper case. Refused: a missing project, an
    // extra argument, a size that is missing, zero or one number, a 99999 width, a scale of 0, nan
    // or 9, and an unknown option.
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
        // Under one pixel, or more device pixels than an image may hold (2^28).
        {{"out.svg", "p.lvx", "--scale", "1e-300"}, false, {}, {}, 0, 0, 0},
        {{"out.png", "p.lvx", "--size", "1x1", "--scale", "0.4"}, false, {}, {}, 0, 0, 0},
        {{"out.png", "p.lvx", "--size", "1x1", "--scale", "0.5"}, true, "out.png", "p.lvx", 1, 1, 0.5},
        {{"out.png", "p.lvx", "--size", "20000x20000", "--scale", "2"}, false, {}, {}, 0, 0, 0},
        {{"out.pdf", "p.lvx", "--size", "20000x20000"}, false, {}, {}, 0, 0, 0},
        {{"out.png", "p.lvx", "--size", "16384x16384"}, true, "out.png", "p.lvx", 16384, 16384, 1},
        {{"out.png", "p.lvx", "--size", "8192x8192", "--scale", "2.001"}, false, {}, {}, 0, 0, 0},
    };
    // Device pixels are the size times the scale on each side. 16384 × 16384 is exactly 2^28 and
    // passes, while 8192 × 2.001 = 16392.2 on each side goes over and fails. 20000 × 20000 fails
    // even for a PDF at scale 1. At 1 × 1, a scale of 0.5 is accepted and 0.4 is refused.
    for (const Case& k : cases) {
        QString error;
        const std::optional<ExportOptions> o = ParseExportArguments(k.arguments, &error);
        ASSERT_EQ(o.has_value(), k.ok) << k.arguments.join(' ').toStdString();
        if (!o) {
            // Each refusal comes with a one-line message.
            EXPECT_FALSE(error.isEmpty());
            EXPECT_FALSE(error.contains('\n'));
            continue;
        }
        EXPECT_EQ(o->output, k.output);
        EXPECT_EQ(o->project, k.project);
        EXPECT_EQ(o->width, k.width);
        EXPECT_EQ(o->height, k.height);
        // Compared exactly: 1.5 and 0.5 parse to the same doubles as the literals.
        EXPECT_EQ(o->scale, k.scale);
    }
}

// Each test gets a new temporary folder holding three.lvx. Options asks for 300 × 200 at scale 1
// from that project, written to the named file in the same folder.
class ExportCommandTest : public ::testing::Test {
protected:
    void SetUp() override { WriteProject(In("three.lvx")); }
    QString In(const char* name) const { return dir_.path() + "/" + name; }
    ExportOptions Options(const char* output) const { return {In(output), In("three.lvx"), 300, 200, 1}; }

    QTemporaryDir dir_;
};

TEST_F(ExportCommandTest, DrawsEveryModeAndNamesTheSlotLeftOut) {
    QString error, warning;
    // The broken F4 does not stop the export; it comes back as a warning naming the project.
    ASSERT_TRUE(RunExport(Options("three.svg"), &error, &warning)) << error.toStdString();
    EXPECT_EQ(warning, In("three.lvx") + ": Syntax Error in F4; left out of the picture");
    const QByteArray svg = Bytes(In("three.svg"));
    // The picture holds no embedded raster image.
    EXPECT_FALSE(svg.contains("<image"));
    // The slots' default colours: red (rectangular), blue (polar), green (parametric).
    for (const char* colour : {"#ff0000", "#0000ff", "#00c000"}) EXPECT_TRUE(svg.contains(colour)) << colour;
    // At least one text element is written.
    EXPECT_TRUE(svg.contains("</text>"));
}

// A Relation slot is drawn with or without --reliable; --reliable changes how the curves are
// drawn, not what the picture holds.
TEST_F(ExportCommandTest, DrawsARelationAndTheReliableCurves) {
    {
        // Scoped so f is gone before the export reads the project. Slot index 3 becomes a relation
        // (mode 4) in place of the broken F4, so no warning is left.
        IniFile f(In("three.lvx").toStdString());
        ASSERT_TRUE(f.writeText(wf::SlotMode(3), "4"));
        ASSERT_TRUE(f.writeText(wf::FunctionText(3, PlotMode::Relation), "x^2+y^2=4"));
    }
    QString error, warning;
    ASSERT_TRUE(RunExport(Options("relation.svg"), &error, &warning)) << error.toStdString();
    EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
    EXPECT_TRUE(Bytes(In("relation.svg")).contains("#c000c0"));  // slot 4's purple

    QString parseError;
    // The reliable flag is set through ParseExportArguments; the five-value initialisers that
    // Options uses do not set it.
    const std::optional<ExportOptions> parsed =
        ParseExportArguments({In("reliable.png"), In("three.lvx"), "--reliable", "--size", "300x200"}, &parseError);
    ASSERT_TRUE(parsed.has_value()) << parseError.toStdString();
    EXPECT_TRUE(parsed->reliable);
    ASSERT_TRUE(RunExport(*parsed, &error, &warning)) << error.toStdString();
    ASSERT_TRUE(RunExport(Options("sampled.png"), &error, &warning)) << error.toStdString();
    const QImage reliable(In("reliable.png")), sampled(In("sampled.png"));
    // Same size but different pixels: --reliable changes only the drawing.
    EXPECT_EQ(reliable.size(), sampled.size());
    EXPECT_NE(reliable, sampled);
}

// Scale 2 doubles the 300 × 200 request to a 600 × 400 PNG.
TEST_F(ExportCommandTest, PngTakesSizeAndScale) {
    ExportOptions o = Options("three.png");
    o.scale = 2;
    QString error, warning;
    ASSERT_TRUE(RunExport(o, &error, &warning)) << error.toStdString();
    EXPECT_EQ(QImage(In("three.png")).size(), QSize(600, 400));
}

// Four refusals: an unknown extension, a missing project, a folder as the project, and an output
// folder that does not exist. Each fails with its own message, and afterwards the folder still
// holds only three.lvx, so a refusal leaves no partial or temporary file behind.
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

// What is not a regular file is neither read as a project nor replaced by the picture: a device
// reads without end, and a FIFO or a device under the output's name would become a plain file.
// A link to a regular file is written through, as before.
TEST_F(ExportCommandTest, OnlyRegularFilesAreReadOrReplaced) {
    // Refused as outputs: a FIFO under the output's name, a link to it, and a link to /dev/null.
    // Refused as projects: /dev/zero, and a sparse 257 MiB file as too large.
    ASSERT_EQ(::mkfifo(QFile::encodeName(In("fifo.png")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(In("fifo.png"), In("to-fifo.png")));
    ASSERT_TRUE(QFile::link("/dev/null", In("to-null.svg")));
    // Sparse: larger than a project may be without taking the room.
    QFile large(In("large.lvx"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(qint64{257} * 1024 * 1024));
    large.close();
    struct Case {
        QString output, project;
        const char* says;
    };
    const Case cases[] = {
        {In("fifo.png"), In("three.lvx"), "not a regular file"},
        {In("to-fifo.png"), In("three.lvx"), "not a regular file"},
        {In("to-null.svg"), In("three.lvx"), "not a regular file"},
        {In("out.png"), "/dev/zero", "not a regular file"},
        {In("out.png"), In("large.lvx"), "too large"},
    };
    for (const Case& k : cases) {
        QString error, warning;
        ExportOptions o = Options("out.png");
        o.output = k.output;
        o.project = k.project;
        EXPECT_FALSE(RunExport(o, &error, &warning)) << k.output.toStdString();
        EXPECT_TRUE(error.contains(k.says)) << error.toStdString();
    }
    // After the refusals, the FIFO is still a FIFO, the link is still a link, and out.png was
    // never made.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(In("fifo.png")).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(QFileInfo(In("to-fifo.png")).isSymLink());
    EXPECT_FALSE(QFile::exists(In("out.png")));

    ASSERT_TRUE(QFile::link(In("real.png"), In("link.png")));
    // An empty regular file, so link.png points at something that exists. The export writes
    // through the link into it and keeps the link itself.
    QFile(In("real.png")).open(QIODevice::WriteOnly);
    QString error, warning;
    ExportOptions o = Options("link.png");
    ASSERT_TRUE(RunExport(o, &error, &warning)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(In("link.png")).isSymLink());
    EXPECT_EQ(QImage(In("real.png")).size(), QSize(300, 200));
}

// The file's name becomes the picture's title; its markup characters must not break the XML.
TEST_F(ExportCommandTest, TheTitleIsEscapedInTheSvg) {
    QString error, warning;
    ExportOptions o = Options("x.svg");
    // The control character and the .svg extension are left out of the title, while &, < and the
    // quotes must come back intact from the XML reader.
    o.output = In("R&D <b>\"q\"\x01.svg");
    ASSERT_TRUE(RunExport(o, &error, &warning)) << error.toStdString();
    QFile file(o.output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString title;
    // Reads the whole document, so a markup error anywhere shows in hasError; the text of the last
    // title element is kept.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("title")) {
            title = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(title, "R&D <b>\"q\"");
}

// The real program: no display, no window, nothing in the application folder; one line on
// stderr and no file for a refusal.
TEST_F(ExportCommandTest, ProgramNeedsNoDisplayAndLeavesTheApplicationFolderAlone) {
    // Both display variables are removed and xcb is forced, so the program fails if it tries to
    // open a display. XDG_CONFIG_HOME points into the test folder, where any configuration write
    // would show up as a config folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");  // would fail without a display
    environment.insert("XDG_CONFIG_HOME", In("config"));
    const auto run = [&](const QStringList& arguments) { return testing::RunProgram(arguments, environment); };
    // A PDF export exits with 0 and writes a file starting with %PDF.
    const auto [ok, okErrors] = run({"--export", In("three.pdf"), In("three.lvx"), "--size", "320x240"});
    EXPECT_EQ(ok, 0) << okErrors.toStdString();
    EXPECT_TRUE(Bytes(In("three.pdf")).startsWith("%PDF"));
    // A GIF output is refused with a non-zero code and one stderr line prefixed quorvanta:, and no
    // file is left.
    const auto [bad, badErrors] = run({"--export", In("three.gif"), In("three.lvx")});
    EXPECT_NE(bad, 0);
    EXPECT_EQ(badErrors.count('\n'), 1);
    EXPECT_TRUE(badErrors.startsWith("quorvanta: "));
    // A missing project is a usage error: exit code 2 and one line.
    const auto [usage, usageErrors] = run({"--export", In("three.png")});
    EXPECT_EQ(usage, 2);
    EXPECT_EQ(usageErrors.count('\n'), 1);
    EXPECT_FALSE(QFile::exists(In("three.gif")));
    EXPECT_FALSE(QFile::exists(In("three.png")));
    EXPECT_FALSE(QFile::exists(In("config")));
}

// A project handed over through a pipe (a shell's process substitution) gives its bytes once: it
// must be read once, and draw what the same file draws.
TEST_F(ExportCommandTest, AProjectFromAPipeDrawsAsTheFileDoes) {
    QProcess shell;
    shell.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    // bash receives the program as $0 and the paths as $1 to $3. <(cat ...) gives the first export
    // a pipe path carrying the project, and the second export gets the file itself. && runs the
    // second only if the first succeeded.
    const QString script = QStringLiteral("\"$0\" --export \"$1\" <(cat \"$3\") && \"$0\" --export \"$2\" \"$3\"");
    shell.start("bash", {"-c", script, QStringLiteral(QV_APP_PATH), In("piped.png"), In("file.png"), In("three.lvx")});
    // Waits up to 60 seconds for both exports.
    ASSERT_TRUE(shell.waitForFinished(60000));
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    const QImage piped(In("piped.png")), file(In("file.png"));
    ASSERT_FALSE(file.isNull());
    EXPECT_EQ(piped, file);
}

TEST(ExportArguments, ParametersAreReadAndChecked) {
    QString error;
    // Both --param forms are used, the value as the next argument and after =; -pi is accepted as
    // a value.
    const auto o = ParseExportArguments({"out.png", "p.lvx", "--param", "k=2", "--param=b=-pi"}, &error);
    ASSERT_TRUE(o) << error.toStdString();
    ASSERT_EQ(o->parameters.size(), 2u);
    EXPECT_EQ(o->parameters[0].name, "k");
    EXPECT_EQ(o->parameters[0].value, 2);
    EXPECT_EQ(o->parameters[1].name, "b");
    // Compared exactly with the literal, so the parsed value must equal it to the last bit.
    EXPECT_EQ(o->parameters[1].value, -3.14159265358979);
    const struct {
        QStringList arguments;
        const char* says;
    } bad[] = {
        {{"out.png", "p.lvx", "--param"}, "--param needs NAME=VALUE"},
        {{"out.png", "p.lvx", "--param", "k"}, "--param needs NAME=VALUE, not k"},
        {{"out.png", "p.lvx", "--param", "x=1"}, "reserved"},
        {{"out.png", "p.lvx", "--param", "k=abc"}, "the value is not a number"},
    };
    // Each bad form fails with a message containing its text: no value, no =, the reserved name x,
    // and a value that is not a number.
    for (const auto& k : bad) {
        EXPECT_FALSE(ParseExportArguments(k.arguments, &error));
        EXPECT_TRUE(error.contains(k.says)) << error.toStdString();
    }
}

// A parameter's value from the command line draws what the project with the value typed into
// its text draws; a name the project does not have is the command line's fault.
TEST_F(ExportCommandTest, ParameterValuesOverrideTheProjects) {
    // k=0.5 from the command line replaces the project's stored 1, and the picture must equal one
    // drawn from a project with 0.5x^2-3 typed in.
    const QString withK = In("k.lvx"), typed = In("typed.lvx");
    {
        IniFile f(withK.toStdString());
        ASSERT_TRUE(f.writeText(wf::FunctionText(0, PlotMode::Rectangular), "kx^2-3"));
        ASSERT_TRUE(f.writeText(wf::SlotEnabled(0), "1"));
        ASSERT_TRUE(f.writeText(wf::ParameterName(0), "k"));
        ASSERT_TRUE(f.writeText(wf::ParameterValue(0), "1"));
        IniFile g(typed.toStdString());
        ASSERT_TRUE(g.writeText(wf::FunctionText(0, PlotMode::Rectangular), "0.5x^2-3"));
        ASSERT_TRUE(g.writeText(wf::SlotEnabled(0), "1"));
    }
    // Aggregate order: output, project, width, height, scale.
    ExportOptions o{In("k.png"), withK, 300, 200, 1};
    o.parameters.push_back({"k", 0.5});
    QString error, warning;
    bool usage = false;
    ASSERT_TRUE(RunExport(o, &error, &warning, &usage)) << error.toStdString();
    ASSERT_TRUE(RunExport({In("typed.png"), typed, 300, 200, 1}, &error, &warning)) << error.toStdString();
    EXPECT_EQ(QImage(In("k.png")), QImage(In("typed.png")));

    ExportOptions unknown{In("none.png"), withK, 300, 200, 1};
    unknown.parameters.push_back({"q", 2});
    // An unknown name sets usage, marking the fault as the command line's, and no picture is
    // written.
    EXPECT_FALSE(RunExport(unknown, &error, &warning, &usage));
    EXPECT_TRUE(usage);
    EXPECT_TRUE(error.contains("has no parameter \"q\"")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(In("none.png")));
}

}  // namespace
}  // namespace qv
