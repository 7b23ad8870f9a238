#pragma once

// View > Grid > "Rectangular" and "Polar": two independent check marks, each stored in the
// WorkingFile when it changes and followed by a redraw of the axes. Curves stay as they are.

#include <QObject>
#include <QString>
#include <functional>

#include "document/ini_file.h"

class QAction;

namespace qv {

class GridToggles : public QObject {
    Q_OBJECT
public:
    // `redrawAxes` repaints the axes surface and composes the display.
    GridToggles(QAction* rectangular, QAction* polar, IniFile workingFile,
                std::function<void()> redrawAxes, QObject* parent = nullptr);

    bool rectangularShown() const;
    bool polarShown() const;
    // Sets both check marks without storing or redrawing (loading a document).
    void Show(bool rectangular, bool polar);

signals:
    void writeFailed(const QString& path);
    // A check mark changed by the user and stored.
    void edited();

private:
    void changed(const IniKey& key, bool checked);

    QAction* rectangular_;
    QAction* polar_;
    IniFile workingFile_;
    std::function<void()> redrawAxes_;
};

}  // namespace qv
