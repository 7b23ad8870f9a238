/*
 * Keeps two checkable menu actions and the working file in step: a user click stores the new flag
 * under its own key, reports a failed write with the file's path, redraws the axes and announces
 * the edit, while Show sets the marks without any of that.
 */
#include "app/grid_toggles.h"

#include <QAction>
#include <utility>

#include "document/document_schema.h"

namespace qv {

GridToggles::GridToggles(QAction* rectangular, QAction* polar, IniFile workingFile,
                         std::function<void()> redrawAxes, QObject* parent)
    : QObject(parent),
      rectangular_(rectangular),
      polar_(polar),
      workingFile_(std::move(workingFile)),
      redrawAxes_(std::move(redrawAxes)) {
    // A checkable action has already flipped its mark when `triggered` arrives.
    connect(rectangular_, &QAction::triggered, this, [this](bool on) { changed(working_file::kRectGrid, on); });
    connect(polar_, &QAction::triggered, this, [this](bool on) { changed(working_file::kPolarGrid, on); });
}

bool GridToggles::rectangularShown() const { return rectangular_->isChecked(); }
bool GridToggles::polarShown() const { return polar_->isChecked(); }

void GridToggles::Show(bool rectangular, bool polar) {
    rectangular_->setChecked(rectangular);
    polar_->setChecked(polar);
}

// The axes are redrawn and edited is emitted even when the write failed, so the screen follows the
// check mark either way.
void GridToggles::changed(const IniKey& key, bool checked) {
    if (!workingFile_.writeFlag(key, checked)) {
        emit writeFailed(QString::fromStdString(workingFile_.path()));
    }
    redrawAxes_();
    emit edited();
}

}  // namespace qv
