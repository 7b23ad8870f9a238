/*
 * Implements the per-slot Fn(x) settings dialog: plot mode, domain, and line style, colour and
 * width. Initialize fills the controls from the slot's SlotSettings. Each mode option's toggle
 * calls ShowMode, which retitles the dialog, shows the domain controls that mode uses and loads
 * their texts from the working file. ValidationMessage checks the entries. Commit then writes
 * width, colour, connection, domain and mode to the working file, reporting each write, and hands
 * the updated settings to the committed callback. The colour swatch is a label, driven by mouse
 * and keyboard through the dialog's event filter.
 */
#include "dialogs/function_settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "dialogs/dialogs.h"
#include "dialogs/placed_control.h"
#include "document/document_schema.h"
#include "document/slot_document.h"
#include "expr/evaluator.h"
#include "expr/number_text.h"
#include "view/bgr_colour.h"

namespace qv {

namespace wf = working_file;

namespace {

// Design positions, in pixels of the parent frame (the design gives twips, 15 to a pixel).
constexpr QSize kClientSize{295, 181};
// Each rectangle is relative to its parent widget: the options and the domain frame sit in the
// Mode frame, and the text boxes and the Restricted box sit in the Domain frame.
constexpr QRect kModeFrame{8, 8, 153, 165};
constexpr QRect kOptRect{16, 16, 121, 17};
constexpr QRect kOptPolar{16, 32, 121, 17};
constexpr QRect kOptParam{16, 48, 121, 17};
constexpr QRect kDomainFrame{8, 72, 137, 85};
constexpr QRect kTxtMin{40, 16, 81, 17};
constexpr QRect kTxtMax{40, 40, 81, 17};
constexpr QRect kTxtStep{40, 64, 81, 17};
constexpr QRect kChkRestrict{19, 60, 105, 21};
constexpr QRect kStyleFrame{172, 8, 113, 121};
constexpr QRect kOptConnected{8, 16, 73, 17};
constexpr QRect kOptDot{8, 32, 73, 17};
constexpr QRect kPicColor{68, 56, 33, 17};
constexpr QRect kTxtWidth{68, 80, 33, 17};
// Below the Plot Style frame, where the dialog has room: the three mode options and the domain
// fill the Mode frame.
constexpr QRect kOptRelation{180, 144, 97, 17};

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// The caption a label shows left of the box it names; the label is the box's buddy.
QLabel* LabelLeftOf(QWidget* parent, const QString& text, QWidget* box) {
    // The label runs from x = 2 to 2 pixels short of the box; for kTxtMin at x = 40 it is 36 wide,
    // right-aligned so the caption ends beside the box.
    auto* label = new QLabel(text, parent);
    const QRect place = box->geometry();
    label->setGeometry(2, place.y(), place.x() - 4, place.height());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(box);
    return label;
}

// Only unmodified Space, Return or Enter counts, so Shift+Enter and similar combinations pass on
// to the dialog.
bool IsPressKey(const QEvent& event) {
    if (event.type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.modifiers() == Qt::NoModifier &&
           (key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

// Tab, Shift+Tab and shortcut focus count as keyboard focus; focus for any other reason, such as a
// mouse click, does not.
bool IsKeyboardFocus(const QFocusEvent& event) {
    return event.reason() == Qt::TabFocusReason || event.reason() == Qt::BacktabFocusReason ||
           event.reason() == Qt::ShortcutFocusReason;
}

// Slot numbers in the title start at 1: slot 0 in Polar mode titles the dialog r1(a)=.
QString ModeCaption(int slot, PlotMode mode) {
    const QString n = QString::number(slot + 1);
    switch (mode) {
        case PlotMode::Polar: return QStringLiteral("r") + n + QStringLiteral("(a)=");
        case PlotMode::Parametric: return QStringLiteral("X") + n + QStringLiteral("(t)= , Y") + n + QStringLiteral("(t)=");
        case PlotMode::Relation:
            return QStringLiteral("R") + n + QStringLiteral(":");
        case PlotMode::Rectangular: break;
    }
    // Rectangular, and any value outside the enumeration, gets the F caption.
    return QStringLiteral("F") + n + QStringLiteral("(x)=");
}

}  // namespace

FunctSettings::FunctSettings(QWidget* owner, int slot, FunctSettingsTarget target)
    : ValidatedDialog(owner, target.dialogs, QStringLiteral("Fn(x)"), kClientSize),
      slot_(slot),
      target_(std::move(target)) {
    // The controls exist from construction but hold only their placeholder texts until Initialize
    // fills them.
    BuildControls();
}

void FunctSettings::BuildControls() {
    auto* mode = PlaceControl<QGroupBox>(this, kModeFrame, "Mode");
    optRect_ = PlaceControl<QRadioButton>(mode, kOptRect, "Rectangular");
    optPolar_ = PlaceControl<QRadioButton>(mode, kOptPolar, "Polar");
    optParam_ = PlaceControl<QRadioButton>(mode, kOptParam, "Parametric");

    // The Relation option sits in the dialog itself, outside the Mode frame, so a QButtonGroup is
    // what keeps all four options exclusive across their different parents.
    optRelation_ = PlaceControl<QRadioButton>(this, kOptRelation, "Relation");
    auto* group = new QButtonGroup(this);
    for (QRadioButton* option : {optRect_, optPolar_, optParam_, optRelation_}) group->addButton(option);

    auto* domain = PlaceControl<QGroupBox>(mode, kDomainFrame, "Domain");
    domainFrame_ = domain;
    txtMin_ = PlaceControl<QLineEdit>(domain, kTxtMin, "0");
    LabelLeftOf(domain, QStringLiteral("Min: "), txtMin_);
    txtMax_ = PlaceControl<QLineEdit>(domain, kTxtMax, "0");
    LabelLeftOf(domain, QStringLiteral("Max: "), txtMax_);
    txtStep_ = PlaceControl<QLineEdit>(domain, kTxtStep, "0");
    lblStep_ = LabelLeftOf(domain, QStringLiteral("Step: "), txtStep_);
    chkRestrict_ = PlaceControl<QCheckBox>(domain, kChkRestrict, "Restricted");

    auto* style = PlaceControl<QGroupBox>(this, kStyleFrame, "Plot Style");
    optConnected_ = PlaceControl<QRadioButton>(style, kOptConnected, "Connected");
    optDot_ = PlaceControl<QRadioButton>(style, kOptDot, "Dot");
    picColor_ = new QLabel(style);
    picColor_->setGeometry(kPicColor);
    picColor_->setFrameShape(QFrame::Box);
    picColor_->setAutoFillBackground(true);
    // The dialog filters the swatch's events, turning clicks and key presses into the colour
    // dialog.
    picColor_->installEventFilter(this);
    // Reached by Tab like the other controls; Space or Enter opens the colour dialog.
    picColor_->setFocusPolicy(Qt::StrongFocus);
    LabelLeftOf(style, QStringLiteral("Line Color:"), picColor_);
    txtWidth_ = PlaceControl<QLineEdit>(style, kTxtWidth, "1");
    LabelLeftOf(style, QStringLiteral("Line Width:"), txtWidth_);

    NameControls(mode, domain, style);

    const std::array<std::pair<QRadioButton*, PlotMode>, 4> modes{{{optRect_, PlotMode::Rectangular},
                                                                   {optPolar_, PlotMode::Polar},
                                                                   {optParam_, PlotMode::Parametric},
                                                                   {optRelation_, PlotMode::Relation}}};
    for (const auto& [option, plotMode] : modes) {
        // Only the option turning on reacts; the one turning off also emits toggled(false), which
        // is ignored here.
        connect(option, &QRadioButton::toggled, this, [this, m = plotMode](bool on) {
            if (on) ShowMode(m);
        });
    }
}

// What a screen reader says for each control: its meaning, not the caption of its frame.
void FunctSettings::NameControls(QWidget* mode, QWidget* domain, QWidget* style) {
    mode->setAccessibleName(QStringLiteral("Mode"));
    domain->setAccessibleName(QStringLiteral("Domain"));
    style->setAccessibleName(QStringLiteral("Plot Style"));
    txtMin_->setAccessibleName(QStringLiteral("Domain minimum"));
    txtMax_->setAccessibleName(QStringLiteral("Domain maximum"));
    txtStep_->setAccessibleName(QStringLiteral("Step"));
    picColor_->setAccessibleName(QStringLiteral("Line color"));
    picColor_->setAccessibleDescription(QStringLiteral("Press Space or Enter to choose the color"));
    txtWidth_->setAccessibleName(QStringLiteral("Line width"));
}

// ShowMode is called directly because setChecked emits toggled only when the check state changes,
// so an option that is already checked would otherwise leave the title and the domain unset.
void FunctSettings::Initialize() {
    const SlotSettings& s = target_.settings;
    SetColor(s.color);
    (s.connected ? optConnected_ : optDot_)->setChecked(true);
    txtWidth_->setText(QString::number(s.width));
    // A mode with no matching option leaves the dialog as built, with no mode option checked.
    if (QRadioButton* option = ModeOption(s.mode)) {
        ShowMode(s.mode);
        option->setChecked(true);
    }
}

void FunctSettings::ShowMode(PlotMode mode) {
    setWindowTitle(ModeCaption(slot_, mode));
    // A relation has no parameter, so no domain.
    domainFrame_->setVisible(mode != PlotMode::Relation);
    if (mode == PlotMode::Relation) return;
    const bool rectangular = mode == PlotMode::Rectangular;
    // A rectangular domain keeps a Restricted flag in its third key, while the other modes keep a
    // step there instead.
    lblStep_->setVisible(!rectangular);
    txtStep_->setVisible(!rectangular);
    chkRestrict_->setVisible(rectangular);
    const IniFile& file = target_.workingFile;
    // Each mode has its own min, max and third key per slot, so switching mode shows that mode's
    // stored domain rather than the texts typed before.
    const wf::DomainKeys keys = wf::DomainKeysOf(slot_, mode);
    txtMin_->setText(FromStd(file.readText(keys.min)));
    txtMax_->setText(FromStd(file.readText(keys.max)));
    if (rectangular) {
        chkRestrict_->setChecked(file.readWhole(keys.third) != 0);
    } else {
        txtStep_->setText(FromStd(file.readText(keys.third.withFallback(wf::kDialogStepFallback))));
    }
}

// color_ holds the value Commit writes; the swatch shows it through its palette's Window colour,
// which autoFillBackground paints.
void FunctSettings::SetColor(std::uint32_t bgr) {
    color_ = bgr;
    QPalette palette = picColor_->palette();
    palette.setColor(QPalette::Window, ColourFromBgr(bgr));
    picColor_->setPalette(palette);
}

// AskColor always returns a colour, the previous one on cancel, so cancelling simply repaints the
// same colour.
void FunctSettings::PickColor() { SetColor(target_.dialogs.AskColor()); }

QRadioButton* FunctSettings::ModeOption(PlotMode mode) const {
    switch (mode) {
        case PlotMode::Rectangular: return optRect_;
        case PlotMode::Polar: return optPolar_;
        case PlotMode::Parametric: return optParam_;
        case PlotMode::Relation:
            return optRelation_;
    }
    return nullptr;
}

// Parametric is the fallback when none of the other three options is checked.
PlotMode FunctSettings::SelectedMode() const {
    if (optRect_->isChecked()) return PlotMode::Rectangular;
    if (optRelation_->isChecked()) return PlotMode::Relation;
    return optPolar_->isChecked() ? PlotMode::Polar : PlotMode::Parametric;
}

// Relation skips the domain checks. The other modes need Max not below Min, and the
// non-rectangular ones also need a step above zero; only then is the width checked.
QString FunctSettings::ValidationMessage() const {
    Evaluator& eval = target_.evaluator;
    if (optRelation_->isChecked()) return WidthMessage();
    // Both texts are evaluated as numeric entries, so entries such as 2pi compare by value; Max
    // equal to Min passes.
    if (eval.EvaluateNumber(txtMax_->text().toStdString()) < eval.EvaluateNumber(txtMin_->text().toStdString())) {
        return QStringLiteral("Invalid Domain");
    }
    if (!optRect_->isChecked() && eval.EvaluateNumber(txtStep_->text().toStdString()) <= 0) {
        return QStringLiteral("Step must be greater than zero");
    }
    return WidthMessage();
}

QString FunctSettings::WidthMessage() const {
    const double width = ReadLeadingNumber(txtWidth_->text().toStdString());
    // Both ends are excluded: 0 and 10 fail, while 9.5 passes.
    if (width <= 0 || width >= 10) return QStringLiteral("Line width must be greater than 0 and less than 10");
    return {};
}

// A key press on the swatch is consumed after opening the dialog. A mouse release opens it but
// still passes the event on, and so do focus changes after the border is updated.
bool FunctSettings::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picColor_ && IsPressKey(*event)) {
        PickColor();
        return true;
    }
    if (watched == picColor_ && event->type() == QEvent::MouseButtonRelease) PickColor();
    if (watched == picColor_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        ShowColorFocus(event->type() == QEvent::FocusIn && IsKeyboardFocus(*static_cast<QFocusEvent*>(event)));
    }
    return QDialog::eventFilter(watched, event);
}

// A swatch reached by the keyboard shows it with a thicker border; the mouse never brings it.
void FunctSettings::ShowColorFocus(bool shown) { picColor_->setLineWidth(shown ? 2 : 1); }

void FunctSettings::Commit() {
    FunctSettingsResult result{slot_, target_.settings};
    SlotSettings& s = result.settings;
    const std::string widthText = txtWidth_->text().toStdString();
    // The file keeps the typed text, while the settings take the width rounded half to even: 2.5
    // becomes 2 and 3.5 becomes 4.
    s.width = static_cast<int>(RoundHalfEven(ReadLeadingNumber(widthText)));
    s.connected = optConnected_->isChecked();
    s.color = color_;

    // Every write's outcome goes to the target's reportWrite.
    Write(wf::SlotWidth(slot_), widthText);
    target_.reportWrite(target_.workingFile.writeColor(wf::SlotColor(slot_), color_));
    target_.reportWrite(target_.workingFile.writeFlag(wf::SlotConnected(slot_), s.connected));

    const PlotMode mode = SelectedMode();
    CommitDomain(mode, s);
    // Domain keys are written for the selected mode only; the stored domains of the other modes
    // stay as they were.
    target_.reportWrite(StoreSlotMode(target_.workingFile, slot_, mode));

    // The callback is optional; the result carries the slot index along with the updated settings.
    if (target_.committed) target_.committed(result);
    if (QWidget* owner = parentWidget()) owner->setEnabled(true);
}

// For a relation, only the mode changes: min, max, step and restricted keep their values, and no
// domain keys are written.
void FunctSettings::CommitDomain(PlotMode mode, SlotSettings& s) {
    Evaluator& eval = target_.evaluator;
    s.mode = mode;
    if (mode == PlotMode::Relation) return;
    const wf::DomainKeys keys = wf::DomainKeysOf(slot_, mode);
    const std::string minText = txtMin_->text().toStdString();
    const std::string maxText = txtMax_->text().toStdString();
    s.mode = mode;
    Write(keys.min, minText);
    Write(keys.max, maxText);
    // Min and Max go to the file as typed, and into the settings as evaluated numbers.
    s.min = eval.EvaluateNumber(minText);
    s.max = eval.EvaluateNumber(maxText);
    if (mode == PlotMode::Rectangular) {
        // Rectangular mode stores the Restricted box as a flag in the third key and as 0 or 1 in
        // restricted; the step is left untouched.
        target_.reportWrite(target_.workingFile.writeFlag(keys.third, chkRestrict_->isChecked()));
        s.restricted = chkRestrict_->isChecked() ? 1 : 0;
    } else {
        const std::string stepText = txtStep_->text().toStdString();
        Write(keys.third, stepText);
        s.step = eval.EvaluateNumber(stepText);
    }
}

void FunctSettings::Write(const IniKey& key, const std::string& text) {
    target_.reportWrite(target_.workingFile.writeText(key, text));
}

// The dialog is created on the heap with owner as its parent, passed to OpenOwnedDialog, and the
// pointer is returned to the caller.
FunctSettings* OpenFunctSettings(QWidget* owner, int slot, FunctSettingsTarget target) {
    auto* dialog = new FunctSettings(owner, slot, std::move(target));
    OpenOwnedDialog(owner, dialog);
    return dialog;
}

}  // namespace qv
