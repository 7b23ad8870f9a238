/*
 * Builds the About box's title and text from the product name and the build's major and minor
 * version numbers. It then shows them through a Dialogs message box with no icon and a single OK
 * button.
 */
#include "dialogs/about_box.h"

#include <QStringList>

#include "dialogs/dialogs.h"

namespace qv {

namespace {

// The build passes the project version as a whole; the box shows major.minor of it.
constexpr int kMajorVersion = QV_VERSION_MAJOR;
constexpr int kMinorVersion = QV_VERSION_MINOR;

}  // namespace

QString AboutTitle() { return QStringLiteral("About ") + ProductName(); }

// When the lines are joined with line feeds, the empty QString becomes a blank line between the
// credits and the invitation.
QString AboutText() {
    const QStringList lines{
        ProductName() + QStringLiteral(" v") + QString::number(kMajorVersion) + QStringLiteral(".") +
            QString::number(kMinorVersion),
        QStringLiteral("Written by the Quorvanta developers"),
        QStringLiteral("2026"),
        QString(),
        QStringLiteral("If Quorvanta is useful to you, please visit the site you downloaded it from,"),
        QStringLiteral("search for ") + ProductName() + QStringLiteral(" and submit a review."),
    };
    return lines.join(QLatin1Char('\n'));
}

void ShowAbout(Dialogs& dialogs) {
    dialogs.ShowMessage({AboutText(), AboutTitle(), MessageIcon::None, MessageButtons::Ok});
}

}  // namespace qv
