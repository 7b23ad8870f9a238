/*
 * Drives New, Open, Save and Save As through a started session, with scripted file dialogs and a
 * temporary folder of projects. The tests check the title bar, the remembered last project and the
 * bytes of the WorkingFile. Save and Open copy whole files between a project and the WorkingFile.
 * A cancelled, missing or unwritable choice leaves the document, the current project and the
 * caption as they were. The FileTransferTest cases call CopyFileOver and DeleteFileIfPresent
 * directly. They show that a failure is returned as a message and leaves the target and its folder
 * unchanged.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/file_transfer.h"
#include "app/grid_toggles.h"
#include "app/project_commands.h"
#include "read_only_folder.h"
#include "session_fixture.h"

namespace qv {
namespace {

namespace wf = working_file;
using test::Bytes;
using test::WriteBytes;

class ProjectCommandsTest : public test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The projects folder must exist before the session starts, because every test saves or
        // opens inside it.
        ASSERT_TRUE(projects_.isValid());
        start();
    }
    QString project(const char* name) const { return projects_.path() + QLatin1Char('/') + QLatin1String(name); }
    ProjectCommands& commands() { return session_->commands(); }
    QString caption() const { return window_->windowTitle(); }
    // The project path the settings file remembers as last opened; it is empty after New.
    std::string lastOpened() const { return settingsFile().readText(settings_file::kLastProject); }

    QTemporaryDir projects_;
};

// With no current project, Save asks for a name as Save As does. The chosen file gets the
// WorkingFile's bytes under exactly the typed name, with no .lvx added.
TEST_F(ProjectCommandsTest, SaveWithoutAProjectIsSaveAsAndKeepsTheNameAsTyped) {
    workingFile().writeText(wf::FunctionText(0, PlotMode::Rectangular), "x^2");
    dialogs_.answerFileName(project("parabola"));
    commands().SaveProject();

    ASSERT_EQ(dialogs_.fileRequests().size(), 1u);
    const FileDialogRequest& request = dialogs_.fileRequests().front();
    EXPECT_EQ(request.kind, FileDialogKind::Save);
    EXPECT_EQ(request.title, "Save As");
    EXPECT_EQ(request.filter, "Lumivex Project (*.lvx)|*.lvx|");
    EXPECT_EQ(request.flags, 4);
    EXPECT_EQ(Bytes(project("parabola")), Bytes(workingPath()));
    EXPECT_FALSE(QFile::exists(project("parabola.lvx")));
    EXPECT_EQ(caption(), "parabola - Quorvanta");
    EXPECT_EQ(lastOpened(), project("parabola").toStdString());

    // With a project, Save copies silently, replacing the file.
    workingFile().writeText(wf::FunctionText(0, PlotMode::Rectangular), "x^3");
    // The request count stays at 1: this Save copies to the current project without asking.
    commands().SaveProject();
    EXPECT_EQ(dialogs_.fileRequests().size(), 1u);
    EXPECT_EQ(Bytes(project("parabola")), Bytes(workingPath()));
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(ProjectCommandsTest, OpenThenNewClearsAPolarGridProject) {
    WriteBytes(project("polar.lvx"),
               "[view]\nPolarGrid=1\n[FunctInput]\nFunction01=sin(x)\n[FunctEnabled]\nF0=1\n");
    dialogs_.answerFileName(project("polar.lvx"));
    commands().OpenProject();
    EXPECT_EQ(dialogs_.fileRequests().front().title, "Open");
    EXPECT_EQ(dialogs_.fileRequests().front().kind, FileDialogKind::Open);
    EXPECT_TRUE(window_->gridToggles().polarShown());
    EXPECT_EQ(window_->functionRows().row(0).txtF->text(), "sin(x)");
    EXPECT_TRUE(window_->functionRows().row(0).chkF->isChecked());
    EXPECT_EQ(caption(), "polar.lvx - Quorvanta");
    EXPECT_EQ(lastOpened(), project("polar.lvx").toStdString());

    // New drops the polar grid and the rows loaded from the project. It clears the caption and the
    // last project, and removes the PolarGrid key from the WorkingFile altogether.
    commands().NewProject();
    EXPECT_FALSE(window_->gridToggles().polarShown());
    EXPECT_TRUE(window_->gridToggles().rectangularShown());
    EXPECT_EQ(window_->functionRows().row(0).txtF->text(), "");
    EXPECT_FALSE(window_->functionRows().row(0).chkF->isChecked());
    EXPECT_EQ(caption(), "Quorvanta");
    EXPECT_EQ(lastOpened(), "");
    EXPECT_EQ(stored(wf::kPolarGrid), "<missing>");
    // The project itself is untouched.
    EXPECT_TRUE(Bytes(project("polar.lvx")).contains("PolarGrid=1"));
}

// An empty answer stands for a cancelled dialog. A cancelled dialog or a file that does not exist
// both change nothing and show no message.
TEST_F(ProjectCommandsTest, CancelledOrMissingOpenChangesNothing) {
    workingFile().writeText(wf::kXmin, "-7");
    const QByteArray before = Bytes(workingPath());
    dialogs_.answerFileName(QString());
    commands().OpenProject();
    dialogs_.answerFileName(project("nowhere.lvx"));
    commands().OpenProject();
    dialogs_.answerFileName(QString());
    commands().SaveProjectAs();
    EXPECT_EQ(Bytes(workingPath()), before);
    EXPECT_EQ(caption(), "Quorvanta");
    EXPECT_TRUE(commands().currentProject().isEmpty());
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(ProjectCommandsTest, SaveAsIntoAReadOnlyFolderReportsAndChangesNothing) {
    dialogs_.answerFileName(project("first.lvx"));
    commands().SaveProjectAs();
    ASSERT_EQ(caption(), "first.lvx - Quorvanta");
    workingFile().writeText(wf::FunctionText(1, PlotMode::Rectangular), "cos(x)");
    const QByteArray before = Bytes(workingPath());

    // The folder locked here is a new one; the WorkingFile's own folder stays writable.
    QDir(projects_.path()).mkdir("locked");
    const QString locked = project("locked");
    test::ReadOnlyPath guard(locked);
    // The test is skipped where the permissions cannot take effect.
    if (!guard.effective()) GTEST_SKIP() << "cannot make a read-only folder here";
    dialogs_.answerFileName(locked + "/second.lvx");
    commands().SaveProjectAs();

    ASSERT_EQ(dialogs_.messages().size(), 1u);
    const MessageRequest& message = dialogs_.messages().front();
    EXPECT_TRUE(message.text.contains(locked + "/second.lvx")) << message.text.toStdString();
    // Besides the path, the message must carry a reason: at least 30 more characters.
    EXPECT_GT(message.text.size(), (locked + "/second.lvx").size() + 30);  // the reason follows
    EXPECT_EQ(message.icon, MessageIcon::Stop);
    EXPECT_EQ(message.title, "Quorvanta");
    EXPECT_EQ(caption(), "first.lvx - Quorvanta");
    EXPECT_EQ(commands().currentProject(), project("first.lvx"));
    EXPECT_EQ(lastOpened(), project("first.lvx").toStdString());
    EXPECT_EQ(Bytes(workingPath()), before);
    // Hidden files are counted too, so no partly written file may be left in the locked folder.
    EXPECT_TRUE(QDir(locked).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ProjectCommandsTest, AFailedOpenKeepsTheDocumentAndTheProject) {
    dialogs_.answerFileName(project("first.lvx"));
    commands().SaveProjectAs();
    workingFile().writeText(wf::kXmax, "9");
    const QByteArray before = Bytes(workingPath());
    WriteBytes(project("other.lvx"), "[window]\nXmax=1\n");

    // The WorkingFile cannot be replaced while its folder is locked.
    test::ReadOnlyPath guard(folder());
    if (!guard.effective()) GTEST_SKIP() << "cannot make a read-only folder here";
    dialogs_.answerFileName(project("other.lvx"));
    commands().OpenProject();
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_TRUE(dialogs_.messages().front().text.contains(project("other.lvx")));
    EXPECT_EQ(Bytes(workingPath()), before);
    EXPECT_EQ(caption(), "first.lvx - Quorvanta");
    // The Xmax field still reads 5. It shows neither the 9 written straight into the WorkingFile
    // nor the 1 from the refused project.
    EXPECT_EQ(window_->field(1)->text(), "5");
}

TEST(FileTransferTest, FailuresLeaveTheTargetAsItWas) {
    QTemporaryDir dir;
    const QString source = dir.path() + "/source";
    const QString target = dir.path() + "/target";
    test::WriteBytes(target, "old");

    // A failure comes back as a value. A missing source gives one and leaves the target holding
    // "old".
    EXPECT_TRUE(CopyFileOver(dir.path() + "/vanished", target).has_value());
    EXPECT_EQ(test::Bytes(target), "old");

    test::WriteBytes(source, "new");
    {
        test::ReadOnlyPath guard(target);
        if (guard.effective()) {
            EXPECT_TRUE(CopyFileOver(source, target).has_value());
            EXPECT_EQ(test::Bytes(target), "old");
        }
    }
    // Without a failure the target takes the source's bytes. Only the source and the target remain
    // in the folder afterwards.
    EXPECT_FALSE(CopyFileOver(source, target).has_value());
    EXPECT_EQ(test::Bytes(target), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no leftovers

    // Deleting a file that is not there counts as success, not as a failure.
    EXPECT_FALSE(DeleteFileIfPresent(dir.path() + "/vanished").has_value());
    EXPECT_FALSE(DeleteFileIfPresent(target).has_value());
    EXPECT_FALSE(QFile::exists(target));
}

// Open copies a project over the WorkingFile, Save the WorkingFile over a project: a device read
// without end, a project larger than any project, or a FIFO or device replaced by a plain file
// are refused with a reason, and nothing is written.
TEST(FileTransferTest, OnlyRegularFilesAreCopiedOrReplaced) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/file", fifo = dir.path() + "/fifo", large = dir.path() + "/large";
    test::WriteBytes(file, "[window]\nXmax=1\n");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile sparse(large);
    // Resizing to 257 * 1024 * 1024 bytes makes a file the copy must refuse as too large.
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64{257} * 1024 * 1024));
    sparse.close();
    struct Case {
        QString source, target;
        const char* says;
    };
    const Case cases[] = {
        {"/dev/zero", file, "not a regular file"},
        {fifo, file, "not a regular file"},
        {large, file, "too large"},
        {file, fifo, "not a regular file"},
        {file, "/dev/null", "not a regular file"},
    };
    for (const Case& k : cases) {
        const FileFailure failure = CopyFileOver(k.source, k.target);
        ASSERT_TRUE(failure.has_value()) << k.source.toStdString() << " > " << k.target.toStdString();
        EXPECT_TRUE(failure->contains(k.says)) << failure->toStdString();
    }
    // After all the refused cases, the file still holds its bytes and the FIFO is still a FIFO.
    EXPECT_EQ(test::Bytes(file), "[window]\nXmax=1\n");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // QDir::System makes the FIFO count as an entry. So three entries means no new file was left
    // by any refused copy.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);
}

}  // namespace
}  // namespace qv
