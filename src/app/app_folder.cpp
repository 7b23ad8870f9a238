/*
 * Finds the per-user application configuration folder and creates it when it is missing.
 */
#include "app/app_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace qv {

std::string ApplicationFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    return folder.toStdString();
}

}  // namespace qv
