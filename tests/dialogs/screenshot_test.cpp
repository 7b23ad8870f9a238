/*
 * Tests SaveScreenshot against scripted dialogs that record every file request and message and
 * hand back queued answers. The fixture owns a temporary folder and the dialogs; Save queues the
 * file name to be answered (or none, which the save treats as a cancel) and passes the picture
 * through a callback. Each test then checks the recorded request, the outcome, the bytes on disk,
 * and that a failure leaves the folder as it was, with exactly one message.
 */
#include "dialogs/screenshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/gui/scripted_dialogs.h"

namespace qv {
namespace {

// A white picture with a full row at height / 2 and one lone pixel at (3, 1), so a flipped,
// shifted or mirrored readback cannot match it: at 37 x 21 the row lies at y = 10.
QImage Picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    for (int x = 0; x < width; ++x) image.setPixel(x, height / 2, 0xFF0000FFu);  // a blue line
    image.setPixel(3, 1, 0xFFFF8000u);
    return image;
}

// Gives an empty array when the file cannot be opened, so a missing file never equals the contents
// a test expects.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ScreenshotTest : public ::testing::Test {
protected:
    QString In(const char* name) const { return dir_.path() + "/" + name; }
    // The lambda captures the image by reference, which holds because SaveScreenshot calls it
    // before Save returns.
    ScreenshotOutcome Save(const QString& answer, const QImage& image) {
        if (!answer.isEmpty()) dialogs_.answerFileName(answer);
        return SaveScreenshot(dialogs_, [&] { return image; });
    }

    // Removed with its contents when the fixture ends, so each test starts from an empty folder.
    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;
};

// The title, filter and flags are compared exactly as the dialog receives them.
TEST_F(ScreenshotTest, AsksWithTheSaveDialogsTitleFilterAndFlags) {
    Save({}, Picture(4, 4));
    ASSERT_EQ(dialogs_.fileRequests().size(), 1u);
    const FileDialogRequest& r = dialogs_.fileRequests().front();
    EXPECT_EQ(r.kind, FileDialogKind::Save);
    EXPECT_EQ(r.title, "Save Screenshot");
    EXPECT_EQ(r.filter, "Bitmap Image (*.bmp)|*.bmp|");
    EXPECT_EQ(r.flags, 4);
}

TEST_F(ScreenshotTest, CancelWritesNothing) {
    EXPECT_EQ(Save({}, Picture(4, 4)), ScreenshotOutcome::Cancelled);
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
    EXPECT_TRUE(dialogs_.messages().empty());
}

// A width of 37 gives rows of 111 bytes, which a bitmap pads to 112, so padding errors would show
// in the readback.
TEST_F(ScreenshotTest, WritesA24BitBitmapUnderExactlyTheNameTyped) {
    const QImage picture = Picture(37, 21);
    ASSERT_EQ(Save(In("graph"), picture), ScreenshotOutcome::Saved);
    // The typed name has no extension and none is added.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"graph"});
    const QByteArray bytes = Bytes(In("graph"));
    // More than the 54 bytes of the bitmap headers, so there is pixel data after them.
    ASSERT_GT(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24);  // bits per pixel
    QImage back;
    ASSERT_TRUE(back.loadFromData(bytes, "BMP"));
    EXPECT_EQ(back.size(), picture.size());
    // Converting back to RGB32 compares pixel values and not the stored format.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
}

TEST_F(ScreenshotTest, ReplacesAnExistingFileWithoutAsking) {
    QFile old(In("shot.bmp"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    ASSERT_EQ(Save(In("shot.bmp"), Picture(8, 8)), ScreenshotOutcome::Saved);
    EXPECT_EQ(Bytes(In("shot.bmp")).left(2), "BM");
    // No confirmation message is shown before overwriting.
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(ScreenshotTest, FailedWriteNamesTheFileAndCreatesNothing) {
    const QString missingFolder = In("no/such/folder/shot.bmp");
    EXPECT_EQ(Save(missingFolder, Picture(8, 8)), ScreenshotOutcome::Failed);
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    const MessageRequest& m = dialogs_.messages().front();
    // The message holds the full path typed; no folder along it is created.
    EXPECT_TRUE(m.text.contains(missingFolder));
    EXPECT_EQ(m.title, "Quorvanta");
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

// A FIFO (or a device) of that name would be replaced by a regular file.
TEST_F(ScreenshotTest, ANameThatIsNotARegularFileIsRefused) {
    // Puts a named pipe where the screenshot should go.
    ASSERT_EQ(::mkfifo(QFile::encodeName(In("pipe.bmp")).constData(), 0600), 0);
    EXPECT_EQ(Save(In("pipe.bmp"), Picture(8, 8)), ScreenshotOutcome::Failed);
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_TRUE(dialogs_.messages().front().text.contains("not a regular file"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(In("pipe.bmp")).constData(), &st), 0);
    // The pipe is still a FIFO afterwards: the refusal did not replace it.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(ScreenshotTest, FailedRenameLeavesNoTemporaryFileBeside) {
    // A folder stands where the file should go: the picture is written, but cannot take its name.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("taken"));
    // Hidden entries are listed too, so a dot-named temporary left behind would fail the
    // comparison.
    EXPECT_EQ(Save(In("taken"), Picture(8, 8)), ScreenshotOutcome::Failed);
    EXPECT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"taken"});
}

TEST_F(ScreenshotTest, FolderThatTakesNoNewFilesKeepsTheOldScreenshotWhole) {
    QDir(dir_.path()).mkdir("locked");
    const QString locked = In("locked/shot.bmp");
    QFile old(locked);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    // Read and search only: the folder takes no new files, so a temporary beside the old file
    // cannot be made.
    QFile::setPermissions(In("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // When a probe file can still be created (for example running as root), the test cannot show
    // anything and skips.
    if (QFile(In("locked/probe")).open(QIODevice::WriteOnly)) {
        QFile::remove(In("locked/probe"));
        GTEST_SKIP() << "permissions do not bind this user";
    }
    EXPECT_EQ(Save(locked, Picture(8, 8)), ScreenshotOutcome::Failed);
    EXPECT_EQ(dialogs_.messages().size(), 1u);
    // The old file keeps its bytes and no other file appears beside it.
    EXPECT_EQ(Bytes(locked), "old contents");
    EXPECT_EQ(QDir(In("locked")).entryList(QDir::Files), QStringList{"shot.bmp"});
    // Write permission is given back so the temporary folder can be removed.
    QFile::setPermissions(In("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
}  // namespace qv
