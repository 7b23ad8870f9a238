/*
 * Keeps the recent-project list in the SettingsFile and rebuilds the Open Recent menu from it.
 * Remember reads the stored list, moves the path to the front, writes every entry key back in one
 * go and refreshes the menu. Refresh also runs each time the menu is about to show, so entries
 * follow files that appear or vanish.
 */
#include "app/recent_projects.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <vector>

#include "document/document_schema.h"

namespace qv {

namespace sf = settings_file;

QStringList WithNewest(QStringList projects, const QString& path) {
    // Removing first keeps one copy: [a, b, c] with b becomes [b, a, c].
    projects.removeAll(path);
    projects.prepend(path);
    while (projects.size() > sf::kRecentProjectCount) projects.removeLast();
    return projects;
}

QStringList ReadRecentProjects(const IniFile& settingsFile) {
    QStringList projects;
    for (int i = 0; i < sf::kRecentProjectCount; ++i) {
        const QString path = QString::fromStdString(settingsFile.readText(sf::RecentProject(i)));
        // Empty and repeated entries are skipped, so gaps in the stored keys close up.
        if (!path.isEmpty() && !projects.contains(path)) projects.append(path);
    }
    return projects;
}

bool WriteRecentProjects(const IniFile& settingsFile, const QStringList& projects) {
    // One replacement of the file: a reader or a kill never sees half a list.
    std::vector<IniKey> keys;
    // Reserving the full count means no push_back moves the keys already built while entries are
    // made from keys.back().
    keys.reserve(sf::kRecentProjectCount);
    std::vector<IniFile::KeyText> entries;
    entries.reserve(sf::kRecentProjectCount);
    for (int i = 0; i < sf::kRecentProjectCount; ++i) {
        keys.push_back(sf::RecentProject(i));
        // Keys past the end of the list are written empty, so a shorter list leaves no stale
        // entries behind.
        const QString path = i < projects.size() ? projects[i] : QString();
        entries.push_back({keys.back(), path.toStdString()});
    }
    return settingsFile.writeTexts(entries);
}

// "&1" to "&9", then "1&0"; an "&" in the path is shown as itself.
QString RecentEntryCaption(int index, const QString& path) {
    const QString number = index < 9 ? QStringLiteral("&%1").arg(index + 1) : QStringLiteral("1&0");
    return number + QLatin1Char(' ') + QString(path).replace(QLatin1Char('&'), QLatin1String("&&"));
}

RecentProjectsMenu::RecentProjectsMenu(QMenu& menu, IniFile settingsFile, QObject* parent)
    : QObject(parent), menu_(menu), settingsFile_(std::move(settingsFile)) {
    // A file may come or go while the program runs.
    connect(&menu_, &QMenu::aboutToShow, this, &RecentProjectsMenu::Refresh);
    Refresh();
}

void RecentProjectsMenu::Remember(const QString& path) {
    if (!WriteRecentProjects(settingsFile_, WithNewest(ReadRecentProjects(settingsFile_), path))) {
        emit writeFailed(QString::fromStdString(settingsFile_.path()));
    }
    Refresh();
}

void RecentProjectsMenu::Refresh() {
    // Choosing an entry refreshes the menu while that entry's signal runs: it goes later.
    for (QAction* old : menu_.actions()) {
        menu_.removeAction(old);
        old->deleteLater();
    }
    const QStringList projects = ReadRecentProjects(settingsFile_);
    for (int i = 0; i < projects.size(); ++i) {
        const QString path = projects[i];
        QAction* entry = menu_.addAction(RecentEntryCaption(i, path));
        // A missing file keeps its place in the list, but its entry cannot be chosen.
        entry->setEnabled(QFileInfo(path).isFile());
        // The path is captured by value, so each entry keeps its own path after the loop.
        connect(entry, &QAction::triggered, this, [this, path] { emit openRequested(path); });
    }
    // With no entries the whole menu is disabled.
    menu_.setEnabled(!projects.isEmpty());
}

}  // namespace qv
