#pragma once

// What the four function rows do: the characters their boxes refuse, Enter and the arrow keys,
// the rule that ticks a row as soon as its texts are complete and unticks it when they are not,
// the check box that refuses to tick an incomplete row, and the moments at which the texts and
// the tick are written to the WorkingFile. The widgets themselves are FunctionRowWidgets.

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <string>

#include "app/function_row_widgets.h"
#include "document/ini_file.h"
#include "expr/slot_settings.h"

class QKeyEvent;

namespace qv {

class PromptLine;

class FunctionRows : public QObject {
    Q_OBJECT
public:
    using Settings = std::array<SlotSettings, FunctionRowWidgets::kRows>;

    // `settings` gives each slot's PlotMode; it belongs to the window and outlives the rows.
    FunctionRows(FunctionRowWidgets& widgets, const Settings& settings, IniFile workingFile, PromptLine& prompt,
                 QObject* parent = nullptr);

    bool checked(int slot) const;
    std::string fText(int slot) const;
    std::string yText(int slot) const;
    // The F text is not empty and, for a parametric slot, neither is the Y text.
    bool complete(int slot) const;

    // The slot's variable letter in lower case in its box(es), as typed letters must be.
    void NormalizeVariableCase(int slot);
    // The box and label of the text that failed turn 0x008080FF until a key is released there.
    void MarkSyntaxError(int slot, bool yText);
    // Whether the widget is a row's text box or check box.
    bool Contains(const QObject* widget) const;
    // The rows' part of locking the window. The settings buttons stay off until a handler exists.
    void SetEnabled(bool enabled);
    // What the settings button of a row opens; installing one enables the buttons.
    void SetSettingsHandler(std::function<void(int slot)> handler);

signals:
    // Enter in a row: press Plot.
    void plotRequested();
    void writeFailed(const QString& path);
    // A change of the user's is complete and stored: a box left, a check box clicked.
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Box {
        int slot = -1;
        bool y = false;  // the Y text box of a parametric row
    };
    Box Find(const QObject* watched) const;
    bool KeyPressed(Box box, const QKeyEvent& event);
    void KeyReleased(Box box);
    void FocusLeft(Box box);
    void CheckChanged(int slot);
    void SetMark(int slot, bool y, const QColor& colour);
    void Report(bool written);
    PlotMode mode(int slot) const { return settings_[slot].mode; }

    FunctionRowWidgets& widgets_;
    const Settings& settings_;
    IniFile workingFile_;
    PromptLine& prompt_;
    std::function<void(int)> settingsHandler_;
    bool enabled_ = true;
};

}  // namespace qv
