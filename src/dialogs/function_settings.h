#pragma once

// FunctSettings: the settings of one FunctionSlot (PlotMode and its domain, plot style, line
// colour and width). There is no OK or Cancel: closing the dialog commits, and it closes only
// when the values are valid. Changing the mode refills the domain boxes from the WorkingFile,
// so entries not yet committed are dropped.

#include <functional>

#include "dialogs/validated_dialog.h"
#include "document/ini_file.h"
#include "expr/slot_settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qv {

class Dialogs;
class Evaluator;

// What a commit hands back: the slot and its settings as the dialog leaves them. The slot's keys
// of the WorkingFile are written by then; showing the result is the caller's business.
struct FunctSettingsResult {
    int slot = 0;
    SlotSettings settings;
};

// What the dialog starts from and where its commit goes.
struct FunctSettingsTarget {
    SlotSettings settings;  // the slot's settings as shown, `color` that of its row
    IniFile workingFile;
    Evaluator& evaluator;
    Dialogs& dialogs;
    std::function<void(bool written)> reportWrite;              // each WorkingFile write's result
    std::function<void(const FunctSettingsResult&)> committed;  // before the owner is enabled
};

class FunctSettings : public ValidatedDialog {
    Q_OBJECT
public:
    // `owner` is the main window: disabled while the dialog is open, enabled by the commit.
    FunctSettings(QWidget* owner, int slot, FunctSettingsTarget target);

    // Fills the dialog from the slot's settings and the WorkingFile.
    void Initialize() override;

    // The first failed check's message, or empty when the values may be committed.
    QString ValidationMessage() const override;

    QRadioButton* optRect() const { return optRect_; }
    QRadioButton* optPolar() const { return optPolar_; }
    QRadioButton* optParam() const { return optParam_; }
    QRadioButton* optRelation() const { return optRelation_; }
    QRadioButton* optConnected() const { return optConnected_; }
    QRadioButton* optDot() const { return optDot_; }
    QLineEdit* txtMin() const { return txtMin_; }
    QLineEdit* txtMax() const { return txtMax_; }
    QLineEdit* txtStep() const { return txtStep_; }
    QLineEdit* txtWidth() const { return txtWidth_; }
    QCheckBox* chkRestrict() const { return chkRestrict_; }
    QLabel* lblStep() const { return lblStep_; }
    QLabel* picColor() const { return picColor_; }
    std::uint32_t color() const { return color_; }
    // A click on the colour picture.
    void PickColor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void NameControls(QWidget* mode, QWidget* domain, QWidget* style);
    void ShowColorFocus(bool shown);
    void ShowMode(PlotMode mode);  // the option handlers
    void SetColor(std::uint32_t bgr);
    QRadioButton* ModeOption(PlotMode mode) const;  // null for a mode outside the four
    PlotMode SelectedMode() const;
    QString WidthMessage() const;
    void Commit() override;
    void CommitDomain(PlotMode mode, SlotSettings& s);
    void Write(const IniKey& key, const std::string& text);

    int slot_;
    FunctSettingsTarget target_;
    std::uint32_t color_ = 0;
    QRadioButton* optRect_ = nullptr;
    QRadioButton* optPolar_ = nullptr;
    QRadioButton* optParam_ = nullptr;
    QRadioButton* optRelation_ = nullptr;  // beside the frame: the four options form one group
    QWidget* domainFrame_ = nullptr;
    QRadioButton* optConnected_ = nullptr;
    QRadioButton* optDot_ = nullptr;
    QLineEdit* txtMin_ = nullptr;
    QLineEdit* txtMax_ = nullptr;
    QLineEdit* txtStep_ = nullptr;
    QLineEdit* txtWidth_ = nullptr;
    QCheckBox* chkRestrict_ = nullptr;
    QLabel* lblStep_ = nullptr;
    QLabel* picColor_ = nullptr;
};

// The settings button of a row: the dialog for `slot`, filled, shown without blocking, and the
// owner disabled until the dialog commits. The dialog deletes itself when it closes.
FunctSettings* OpenFunctSettings(QWidget* owner, int slot, FunctSettingsTarget target);

}  // namespace qv
