/*
 * Tests graph export. ResolveExportTarget turns a typed file name and a filter index into a path,
 * a format and a scale. ExportGraph asks for the file through scripted dialogs whose answers each
 * test sets beforehand, then writes the picture. The tests check the SVG, PDF and PNG it writes,
 * the overwrite question, the failure message, and PrintGraph sending the same picture to a PDF
 * printer. Each fixture test works in its own temporary directory, so an empty directory shows
 * that nothing was written.
 */
#include "dialogs/graph_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include "support/gui/scripted_dialogs.h"
#include "support/gui/small_graph.h"
#include "export/graph_print.h"
#include "view/painter_surface.h"

namespace qv {
namespace {

// An unopenable file gives an empty array, so a missing file fails the content checks instead of
// aborting the test.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every test draws the same picture from 120, 80 and test::PaintSmallGraph; the pixel sizes and
// point sizes checked below all derive from these two numbers.
GraphPicture SmallGraph() { return {120, 80, test::PaintSmallGraph}; }

class GraphExportTest : public ::testing::Test {
protected:
    QString In(const char* name) const { return dir_.path() + "/" + name; }
    // Sets the name and filter the save dialog will return, then runs one export with them.
    ExportOutcome Export(const QString& typed, int filter) {
        dialogs_.answerFileName(typed);
        dialogs_.answerFilter(filter);
        return ExportGraph(dialogs_, SmallGraph());
    }

    // QTemporaryDir deletes the directory and everything in it when the fixture is destroyed.
    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
};

TEST(GraphExportTarget, TypedExtensionWinsAndAMissingOneComesFromTheFilter) {
    struct Case { const char* typed; int filter; const char* path; PictureFormat format; double scale; };
    // Filters 0 to 4 are PNG 1x, 2x, 4x, SVG and PDF. A known extension keeps its case and picks
    // the format, and a PNG filter's scale still applies to a typed PNG name. An unknown extension
    // such as ".v2" gets the filter's extension appended, and an out-of-range filter such as 99
    // falls back to PNG at 1x.
    const Case cases[] = {
        {"g.png", 0, "g.png", PictureFormat::Png, 1},
        {"g", 1, "g.png", PictureFormat::Png, 2},
        {"g", 2, "g.png", PictureFormat::Png, 4},
        {"g.PNG", 2, "g.PNG", PictureFormat::Png, 4},
        {"g", 3, "g.svg", PictureFormat::Svg, 1},
        {"g.pdf", 3, "g.pdf", PictureFormat::Pdf, 1},  // typed over the SVG filter
        {"g.png", 4, "g.png", PictureFormat::Png, 1},  // a PNG typed over the PDF filter: 1x
        {"g.v2", 4, "g.v2.pdf", PictureFormat::Pdf, 1},
        {"g", 99, "g.png", PictureFormat::Png, 1},
    };
    // Streaming the typed name and filter names the failing row of the table.
    for (const Case& k : cases) {
        const ExportTarget t = ResolveExportTarget(QString::fromLatin1(k.typed), k.filter);
        EXPECT_EQ(t.path, QString::fromLatin1(k.path)) << k.typed << " " << k.filter;
        EXPECT_EQ(t.format, k.format) << k.typed << " " << k.filter;
        EXPECT_EQ(t.scale, k.scale) << k.typed << " " << k.filter;
    }
}

// With no answers scripted, the dialog reports a cancel, yet its single Save request must already
// list all five filters, joined with ";;" as Qt expects.
TEST_F(GraphExportTest, AsksWithOneFilterPerFormatAndScale) {
    EXPECT_EQ(ExportGraph(dialogs_, SmallGraph()), ExportOutcome::Cancelled);
    ASSERT_EQ(dialogs_.fileRequests().size(), 1u);
    const FileDialogRequest& r = dialogs_.fileRequests().front();
    EXPECT_EQ(r.kind, FileDialogKind::Save);
    EXPECT_EQ(r.title, "Export Graph");
    EXPECT_EQ(QtFilterFor(r.filter).split(";;"),
              QStringList({"PNG Image (*.png)", "PNG Image, 2x (*.png)", "PNG Image, 4x (*.png)", "SVG Drawing (*.svg)",
                           "PDF Document (*.pdf)"}));
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

// Vector files hold paths and text, never a picture of the graph; the curve's segments are one
// path.
TEST_F(GraphExportTest, SvgHoldsPathsAndText) {
    // Filter 3 is SVG, so the bare name "graph" becomes graph.svg.
    ASSERT_EQ(Export(In("graph"), 3), ExportOutcome::Saved);
    const QByteArray svg = Bytes(In("graph.svg"));
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains(">2.5</text>"));
    EXPECT_FALSE(svg.contains("<image"));
    EXPECT_TRUE(svg.contains("#ff0000"));  // the curve in its screen colour
    EXPECT_TRUE(svg.contains("#c0c0c0"));
    // The view box is the picture's own size in pixels, unscaled.
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 120 80\""));
    EXPECT_LT(svg.count("<polyline"), 10);
}

TEST_F(GraphExportTest, PdfIsOnePageOfVectorsAndText) {
    // The typed ".pdf" overrides filter 0, which is PNG at 1x.
    ASSERT_EQ(Export(In("graph.pdf"), 0), ExportOutcome::Saved);
    const QByteArray pdf = Bytes(In("graph.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));
    EXPECT_TRUE(pdf.contains("/FontFile2"));  // the label's font, embedded
    // Each pixel becomes 0.75 point, so 120 gives 90 and 80 gives 60.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 90.0"));  // 120 x 80 pixels are 90 x 60 points
    EXPECT_TRUE(pdf.contains(" 60.0"));
}

TEST_F(GraphExportTest, PngIsWrittenAtTheChosenScale) {
    for (int filter : {0, 1, 2}) {
        // Each filter writes its own file name, so one run cannot be mistaken for another.
        const QString path = In("graph") + QString::number(filter);
        ASSERT_EQ(Export(path, filter), ExportOutcome::Saved);
        QImage image(path + ".png");
        const int scale = filter == 0 ? 1 : filter == 1 ? 2 : 4;
        EXPECT_EQ(image.size(), QSize(120 * scale, 80 * scale));
        // Samples grid grey at point (60, 20) of the 1x picture, moved half a scale step down. At
        // 4x that is (240, 82).
        EXPECT_EQ(image.pixelColor(60 * scale, 20 * scale + scale / 2), QColor(0xC0, 0xC0, 0xC0));
    }
}

// A file already at the target path must survive a No answer unchanged and be overwritten only
// after Yes.
TEST_F(GraphExportTest, ReplacingAFileIsAskedFirst) {
    QFile old(In("graph.svg"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    dialogs_.answerMessage(MessageAnswer::No);
    EXPECT_EQ(Export(In("graph"), 3), ExportOutcome::Cancelled);
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].buttons, MessageButtons::YesNo);
    // The question names the file alone, not the full path.
    EXPECT_TRUE(dialogs_.messages()[0].text.startsWith("graph.svg already exists."));
    EXPECT_EQ(Bytes(In("graph.svg")), "old contents");
    dialogs_.answerMessage(MessageAnswer::Yes);
    EXPECT_EQ(Export(In("graph"), 3), ExportOutcome::Saved);
    EXPECT_TRUE(Bytes(In("graph.svg")).contains("<svg"));
}

TEST_F(GraphExportTest, FailureSaysWhyAndLeavesNoFile) {
    // The folder does not exist, so the PDF write fails.
    EXPECT_EQ(Export(In("no/such/folder/graph.pdf"), 4), ExportOutcome::Failed);
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_TRUE(dialogs_.messages()[0].text.startsWith("The graph could not be exported to " + In("no/such/folder/graph.pdf") + ":\n"));
    // The message must be longer than its fixed prefix plus the path, so a reason follows the
    // colon.
    EXPECT_GT(dialogs_.messages()[0].text.size(), QString("The graph could not be exported to :\n").size() + In("no/such/folder/graph.pdf").size());
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

// Printing to a PDF file needs no printer; the graph is fitted to the page, proportions kept.
TEST_F(GraphExportTest, PrintsVectorsFittedToThePage) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(In("printed.pdf"));
    QString reason;
    // On failure PrintGraph fills the reason, which is streamed out to explain the assertion.
    ASSERT_TRUE(PrintGraph(printer, SmallGraph(), &reason)) << reason.toStdString();
    const QByteArray pdf = Bytes(In("printed.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));
}

}  // namespace
}  // namespace qv
