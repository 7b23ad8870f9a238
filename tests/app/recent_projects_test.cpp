// File > Open Recent and projects dropped on the window.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "app/project_commands.h"
#include "app/recent_projects.h"
#include "session_fixture.h"

namespace qv {
namespace {

namespace sf = settings_file;

// Builds count distinct paths, /p/0.lvx up to /p/(count-1).lvx, so Numbered(10) fills the list to
// its limit of ten.
QStringList Numbered(int count) {
    QStringList list;
    for (int i = 0; i < count; ++i) list << QStringLiteral("/p/%1.lvx").arg(i);
    return list;
}

TEST(RecentProjectsList, TheNewestComesFirstOnceAndTheListHoldsTen) {
    EXPECT_EQ(WithNewest({}, "/a.lvx"), QStringList{"/a.lvx"});
    // A path already listed moves to the front instead of appearing twice, and the others keep
    // their order.
    EXPECT_EQ(WithNewest({"/b.lvx", "/a.lvx", "/c.lvx"}, "/a.lvx"), (QStringList{"/a.lvx", "/b.lvx", "/c.lvx"}));
    // Ten entries plus a new one: the new path goes first and the oldest, /p/9.lvx, drops off, so
    // /p/8.lvx ends the list.
    const QStringList full = WithNewest(Numbered(10), "/new.lvx");
    ASSERT_EQ(full.size(), 10);
    EXPECT_EQ(full.front(), "/new.lvx");
    EXPECT_EQ(full.back(), "/p/8.lvx");
}

TEST(RecentProjectsList, EntriesHaveAnAccessDigitAndShowAnAmpersandAsItself) {
    // Index 0 shows as &1, so the access digit is the index plus one. The & in the path is doubled
    // so the menu shows it rather than taking it as a mnemonic.
    EXPECT_EQ(RecentEntryCaption(0, "/home/a&b.lvx"), "&1 /home/a&&b.lvx");
    EXPECT_EQ(RecentEntryCaption(8, "/x.lvx"), "&9 /x.lvx");
    // The tenth entry, index 9, reads 1&0, so its mnemonic falls on the last digit, 0.
    EXPECT_EQ(RecentEntryCaption(9, "/x.lvx"), "1&0 /x.lvx");
}

// How many times a file in `folder` named `name` was put in place by a rename while `change` ran.
template <typename Change>
int ReplacementsOf(const std::string& folder, const std::string& name, Change change) {
    // The descriptor is nonblocking, so the read loop below ends once the queued events are
    // drained instead of waiting for more.
    const int watch = inotify_init1(IN_NONBLOCK);
    // On failure -1 is returned without running change, and the caller's expected count of 1 then
    // fails.
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_MOVED_TO) < 0) return -1;
    change();
    int count = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    // One read can return several events. Each is a fixed header followed by len bytes of name, so
    // p advances by both.
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            // Only IN_MOVED_TO is watched, so writing the file in place is not counted. Only
            // events naming the file itself are counted.
            if (event->len > 0 && name == event->name) ++count;
            p += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    return count;
}

TEST(RecentProjectsList, TheWholeListIsStoredInOneReplacementOfTheFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const IniFile settings((folder.path() + "/settings.ini").toStdString());
    // A list is stored first so that the write below replaces an existing file.
    ASSERT_TRUE(WriteRecentProjects(settings, Numbered(3)));
    const int replacements = ReplacementsOf(folder.path().toStdString(), "settings.ini", [&] {
        EXPECT_TRUE(WriteRecentProjects(settings, WithNewest(Numbered(3), "/new.lvx")));
    });
    // Four entries go in a single rename, not one replacement per key.
    EXPECT_EQ(replacements, 1);
    EXPECT_EQ(ReadRecentProjects(settings), (QStringList{"/new.lvx", "/p/0.lvx", "/p/1.lvx", "/p/2.lvx"}));
}

class RecentProjectsTest : public test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_TRUE(projects_.isValid());
    }
    QString project(const char* name, const QByteArray& content = "[FunctInput]\nFunction01=x\n") {
        const QString path = projects_.path() + QLatin1Char('/') + QLatin1String(name);
        // An existing file is left as it is, so a second call with the same name returns the same
        // path without rewriting it.
        if (!QFile::exists(path)) test::WriteBytes(path, content);
        return path;
    }
    QMenu& recentMenu() { return *window_->menu().openRecent; }
    QStringList shown() {
        // The menu is filled on aboutToShow, so the signal is emitted by hand before the actions
        // are read. Disabled entries get " off" appended.
        emit recentMenu().aboutToShow();
        QStringList out;
        for (QAction* a : recentMenu().actions()) out << a->text() + (a->isEnabled() ? "" : " off");
        return out;
    }
    QString rowText() const { return window_->functionRows().row(0).txtF->text(); }

    QTemporaryDir projects_;
};

TEST_F(RecentProjectsTest, OpenedAndSavedProjectsAreListedNewestFirstAndKeptInTheirOwnSection) {
    const QString a = project("a.lvx"), b = project("b.lvx");
    start(a);  // the project of the command line counts as opened
    EXPECT_EQ(shown(), QStringList{"&1 " + a});
    // The scripted dialog answers the next file request with b, so OpenProject opens b without a
    // real dialog.
    dialogs_.answerFileName(b);
    session_->commands().OpenProject();
    const QString c = projects_.path() + "/c.lvx";
    dialogs_.answerFileName(c);
    // Save As also adds an entry: c becomes the newest though it was only saved.
    session_->commands().SaveProjectAs();
    EXPECT_EQ(shown(), (QStringList{"&1 " + c, "&2 " + b, "&3 " + a}));
    EXPECT_EQ(settingsFile().readText(sf::RecentProject(0)), c.toStdString());
    // The third entry, a, is stored under the key File3 of the RecentProjects section.
    EXPECT_EQ(test::FreshConfigTest::Stored(settingsFile().path(), "RecentProjects", "File3"), a.toStdString());

    // A file that is gone stays listed, but cannot be chosen.
    ASSERT_TRUE(QFile::remove(b));
    EXPECT_EQ(shown(), (QStringList{"&1 " + c, "&2 " + b + " off", "&3 " + a}));
}

TEST_F(RecentProjectsTest, ChoosingAnEntryIsOpenProjectOfItsPath) {
    const QString a = project("a.lvx", "[FunctInput]\nFunction01=x^2\n");
    start(a);
    // The new project empties the row, so x^2 can only come back by reopening a through the menu.
    session_->commands().NewProject();
    ASSERT_EQ(rowText(), "");
    // Fills the menu before its first action is taken.
    shown();
    recentMenu().actions().front()->trigger();
    test::ProcessEvents();
    EXPECT_EQ(rowText(), "x^2");
    EXPECT_EQ(window_->windowTitle(), "a.lvx - Quorvanta");
    EXPECT_EQ(settingsFile().readText(sf::kLastProject), a.toStdString());
    // No file dialog was asked for, so the entry's path is used directly.
    EXPECT_TRUE(dialogs_.fileRequests().empty());
}

TEST_F(RecentProjectsTest, AnEmptyListLeavesTheMenuDisabled) {
    start();
    EXPECT_TRUE(shown().isEmpty());
    // With no entries the whole submenu is disabled through its menu action, not just left empty.
    EXPECT_FALSE(recentMenu().menuAction()->isEnabled());
}

// A drop of `paths` on the window as the window system delivers it; whether it was accepted.
bool Drop(QWidget& window, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
    data.setUrls(urls);
    // A drop is only sent after an accepted drag enter, so a refused enter returns false without
    // sending the drop.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

TEST_F(RecentProjectsTest, AProjectDroppedOnTheWindowOpensOtherDropsAreRefusedQuietly) {
    start();
    const QString text = project("notes.txt");
    const QString two = project("two.lvx");
    // Refused in turn: a file that is not a project, two files at once, and a project that does
    // not exist. None of them changes the rows or shows a message.
    EXPECT_FALSE(Drop(*window_, {text}));
    EXPECT_FALSE(Drop(*window_, {two, project("three.lvx")}));
    EXPECT_FALSE(Drop(*window_, {projects_.path() + "/missing.lvx"}));
    EXPECT_EQ(rowText(), "");
    EXPECT_TRUE(dialogs_.messages().empty());

    // Not while a dialog or a run has the window.
    window_->setEnabled(false);
    // A disabled window refuses the drop, even of a valid project.
    EXPECT_FALSE(Drop(*window_, {two}));
    window_->setEnabled(true);

    EXPECT_TRUE(Drop(*window_, {two}));
    test::ProcessEvents();
    EXPECT_EQ(rowText(), "x");
    EXPECT_EQ(window_->windowTitle(), "two.lvx - Quorvanta");
    // A dropped project enters the recent list the same way as one that was opened.
    EXPECT_EQ(shown(), QStringList{"&1 " + two});
}

}  // namespace
}  // namespace qv
