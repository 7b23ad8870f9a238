#pragma once

// The four window fields (Xmin, Xmax, Ymin, Ymax) and the square-units lock. The fields' texts
// are the ViewWindow itself: nothing else holds it. Leaving a field turns its entry into a
// number's standard text and stores it when the pair it belongs to is in order; the lock keeps
// the Y range in the graph's proportions and the Y fields read-only.

#include <QObject>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

#include "document/ini_file.h"
#include "view/view_window.h"

class QAction;
class QLineEdit;

namespace qv {

class Evaluator;

class ViewWindowFields : public QObject {
    Q_OBJECT
public:
    enum Field { Xmin, Xmax, Ymin, Ymax };

    struct Controls {
        std::array<QLineEdit*, 4> fields{};  // indexed by Field
        QAction* squareUnits = nullptr;      // "Lock to Square Units"; its check mark is the lock
    };

    // `plotSize` gives the current size of the graph surfaces.
    ViewWindowFields(Controls controls, Evaluator& evaluator, IniFile workingFile,
                     std::function<QSize()> plotSize, QObject* parent = nullptr);

    // The limits as the texts read now (leading number of each text, 0 when there is none).
    ViewWindow window() const;

    // Puts texts in the fields without storing them (loading a document).
    void SetTexts(const std::array<QString, 4>& texts);
    // Sets the lock's check mark and the Y fields' state without storing or squaring (loading).
    void ShowSquareLock(bool locked);
    bool squareLocked() const;

    // The focus-out rule of one field.
    void LeaveField(Field field);
    // The lock set on or off by the user: stored, Y fields disabled or enabled, the window
    // squared and stored, then a plot requested.
    void SetSquareLock(bool locked);
    void ToggleSquareLock();
    // Back to -5..5 on both axes, then the lock switched on through its toggle.
    void ResetWindow();
    // The four texts as shown written to the WorkingFile (a plot run starts with this).
    void StoreWindow();
    // Y limits squared for the graph's current size and stored.
    void ApplySquareWindow();

signals:
    // A field is about to store its text: a change of the window by the graph that has not
    // rested yet must be stored first, or the field would store one limit of it alone.
    void aboutToStore();
    void plotRequested();
    void writeFailed(const QString& path);
    // A change of the user's is complete and stored: a field left, the lock set, a reset.
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString text(Field field) const;
    void setText(Field field, const QString& text);
    void report(bool written);
    void storeField(Field field);

    Controls controls_;
    Evaluator& evaluator_;
    IniFile workingFile_;
    std::function<QSize()> plotSize_;
};

}  // namespace qv
