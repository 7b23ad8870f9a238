#pragma once

// File > Open Recent: the last projects opened or saved, newest first, kept in the SettingsFile.
// An entry whose file is gone stays in the list but cannot be chosen; choosing one is Open
// Project of that path.

#include <QObject>
#include <QString>
#include <QStringList>

#include "document/ini_file.h"

class QMenu;

namespace qv {

// `projects` with `path` in front, once, and no more entries than the menu holds.
QStringList WithNewest(QStringList projects, const QString& path);

QStringList ReadRecentProjects(const IniFile& settingsFile);
// Every entry key written, the unused ones empty, in one replacement of the file. Returns
// whether the write worked.
bool WriteRecentProjects(const IniFile& settingsFile, const QStringList& projects);

// The menu item's caption for the entry at `index`: an access digit, then the path.
QString RecentEntryCaption(int index, const QString& path);

class RecentProjectsMenu : public QObject {
    Q_OBJECT
public:
    RecentProjectsMenu(QMenu& menu, IniFile settingsFile, QObject* parent = nullptr);

    // A project opened or saved: first in the list, stored, shown.
    void Remember(const QString& path);
    // The entries again from the SettingsFile, each enabled when its file is there.
    void Refresh();

signals:
    void openRequested(const QString& path);
    void writeFailed(const QString& path);

private:
    QMenu& menu_;
    IniFile settingsFile_;
};

}  // namespace qv
