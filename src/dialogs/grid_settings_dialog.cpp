/*
 * Builds the two identical axis columns of the grid settings dialog from fixed design rectangles,
 * fills them from the in-memory GridSettings, and keeps dependent controls enabled or disabled as
 * boxes are ticked. FieldsOf returns one set of references for either axis, so filling, committing
 * and writing share a single code path per column. ValidationMessage evaluates the unit boxes
 * through the Evaluator on every call. Commit first writes memory, then every WorkingFile key,
 * passing each result to reportWrite; it then asks for the axes to be redrawn and re-enables the
 * owner.
 */
#include "dialogs/grid_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <array>

#include "dialogs/placed_control.h"
#include "expr/evaluator.h"
#include "expr/number_text.h"

namespace qv {

namespace wf = working_file;

namespace {

// Design positions in pixels of the parent frame.
constexpr QSize kClientSize{417, 385};
// Indexed by Column, so X and Y must keep the values 0 and 1.
constexpr QRect kColumnFrames[2] = {{8, 8, 193, 369}, {216, 8, 193, 369}};
// Rectangles from here on are relative to the group box they are placed in. The axis, grid and
// labels frames sit within a column, and the checkboxes and options sit within those frames.
constexpr QRect kLblMajor{20, 26, 57, 17};
constexpr QRect kLblMinor{20, 50, 57, 17};
constexpr QRect kTxtMajor{80, 24, 97, 17};
constexpr QRect kTxtMinor{80, 48, 97, 17};
constexpr QRect kAxisFrame{16, 72, 161, 85};
constexpr QRect kChkAxisMajor{16, 16, 137, 17};
constexpr QRect kChkNumbers{32, 32, 127, 17};
constexpr QRect kChkAxisMinor{16, 56, 137, 17};
constexpr QRect kGridFrame{16, 164, 161, 73};
constexpr QRect kChkGridMajor{16, 16, 137, 17};
constexpr QRect kChkGridMinor{16, 40, 137, 17};
constexpr QRect kLabelsFrame{16, 244, 161, 109};
constexpr QRect kOptNone{16, 16, 121, 17};
constexpr QRect kOptAuto{16, 36, 121, 17};
constexpr QRect kOptFixed{16, 56, 121, 17};
constexpr QRect kCmbFixed{24, 76, 121, 21};

// List index i is the fixed abbreviation code "i".
constexpr const char* kPrefixEntries[] = {"T - Tera (1E+12)", "G - Giga (1E+9)",  "M - Mega (1E+6)",
                                          "k - Kilo (1E+3)",  "m - Milli (1E-3)", "u - Micro (1E-6)",
                                          "n - Nano (1E-9)",  "p - Pico (1E-12)"};
// Must equal the number of kPrefixEntries, because FillColumn uses it to reject codes that have no
// entry.
constexpr int kPrefixCount = 8;
// Where the list stands while "None" or "Automatic" is chosen.
constexpr int kIdleListIndex = 3;

// The grid settings of one axis, by reference.
struct AxisFields {
    // These are references into one GridSettings, so assigning through an AxisFields changes the
    // settings themselves. An AxisFields must not outlive the GridSettings it came from.
    double& major;
    double& minor;
    std::string& majorText;
    std::string& minorText;
    std::uint8_t& axisMajor;
    std::uint8_t& axisMinor;
    std::uint8_t& axisNumber;
    std::uint8_t& gridMajor;
    std::uint8_t& gridMinor;
    std::string& abbrev;
};

// Any Column other than X gets the Y members.
AxisFields FieldsOf(GridSettings& g, GridSettingsDialog::Column c) {
    if (c == GridSettingsDialog::X) {
        return {g.xMajor,     g.xMinor,     g.StrXMajor,  g.StrXMinor,  g.xAxisMajor,
                g.xAxisMinor, g.xAxisNumber, g.xGridMajor, g.xGridMinor, g.xLabelAbbrev};
    }
    return {g.yMajor,     g.yMinor,     g.StrYMajor,  g.StrYMinor,  g.yAxisMajor,
            g.yAxisMinor, g.yAxisNumber, g.yGridMajor, g.yGridMinor, g.yLabelAbbrev};
}

wf::Axis AxisOf(GridSettingsDialog::Column c) { return c == GridSettingsDialog::X ? wf::Axis::X : wf::Axis::Y; }

// The caption and the box are both owned by `parent`; the caption is set as the box's buddy.
QLineEdit* MakeUnitBox(QWidget* parent, const QRect& box, const QRect& label, const char* caption,
                       const char* text) {
    auto* name = new QLabel(QString::fromLatin1(caption), parent);
    name->setGeometry(label);
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* edit = PlaceControl<QLineEdit>(parent, box, text);
    name->setBuddy(edit);
    return edit;
}

// A screen reader says a control's name without its column: the same captions stand in both
// columns, so each name carries its axis ("Major unit, X axis").
void NameColumn(const GridAxisControls& k, const std::array<QGroupBox*, 3>& groups, const QString& axis) {
    const QString suffix = QStringLiteral(", ") + axis;
    k.txtMajor->setAccessibleName(QStringLiteral("Major unit") + suffix);
    k.txtMinor->setAccessibleName(QStringLiteral("Minor unit") + suffix);
    for (QGroupBox* group : groups) group->setAccessibleName(group->title() + suffix);
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{k.chkAxisMajor, k.chkNumbers, k.chkAxisMinor, k.chkGridMajor,
                                                 k.chkGridMinor, k.optAbNone, k.optAbAuto, k.optAbFixed}) {
        // Each name is built from the button's own caption, so it follows any change to the
        // caption text.
        button->setAccessibleName(button->text() + suffix);
    }
}

// Stores a tick as the 0/1 flag GridSettings holds; FillColumn treats only 1 as ticked.
std::uint8_t Checked(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

}  // namespace

// Both columns are built here with default values; the real values arrive later through
// Initialize.
GridSettingsDialog::GridSettingsDialog(QWidget* owner, GridSettingsTarget target)
    : ValidatedDialog(owner, target.dialogs, QStringLiteral("Grid Settings"), kClientSize),
      target_(std::move(target)) {
    BuildColumn(X, kColumnFrames[X], QStringLiteral("X Axis"));
    BuildColumn(Y, kColumnFrames[Y], QStringLiteral("Y Axis"));
}

// Until FillColumn overwrites them, a column starts with units "5" and "1" and with major ticks
// and the major grid ticked.
void GridSettingsDialog::BuildColumn(Column c, const QRect& frame, const QString& title) {
    GridAxisControls& k = columns_[c];
    auto* column = new QGroupBox(title, this);
    column->setGeometry(frame);
    k.txtMajor = MakeUnitBox(column, kTxtMajor, kLblMajor, "Major Unit:", "5");
    k.txtMinor = MakeUnitBox(column, kTxtMinor, kLblMinor, "Minor Unit:", "1");

    QGroupBox* axis = PlaceControl<QGroupBox>(column, kAxisFrame, "Axis");
    k.chkAxisMajor = PlaceControl<QCheckBox>(axis, kChkAxisMajor, "Major Tick Marks");
    k.chkNumbers = PlaceControl<QCheckBox>(axis, kChkNumbers, "Show Number Labels");
    k.chkAxisMinor = PlaceControl<QCheckBox>(axis, kChkAxisMinor, "Minor Tick Marks");
    k.chkAxisMajor->setChecked(true);

    QGroupBox* grid = PlaceControl<QGroupBox>(column, kGridFrame, "Grid");
    k.chkGridMajor = PlaceControl<QCheckBox>(grid, kChkGridMajor, "Major Grid");
    k.chkGridMinor = PlaceControl<QCheckBox>(grid, kChkGridMinor, "Minor Grid");
    k.chkGridMajor->setChecked(true);

    k.frLabels = PlaceControl<QGroupBox>(column, kLabelsFrame, "Number Label Abbreviation");
    k.optAbNone = PlaceControl<QRadioButton>(k.frLabels, kOptNone, "None");
    k.optAbAuto = PlaceControl<QRadioButton>(k.frLabels, kOptAuto, "Automatic");
    k.optAbFixed = PlaceControl<QRadioButton>(k.frLabels, kOptFixed, "Fixed");
    k.cmbFixedAbbrev = new QComboBox(k.frLabels);
    k.cmbFixedAbbrev->setGeometry(kCmbFixed);
    for (const char* entry : kPrefixEntries) k.cmbFixedAbbrev->addItem(QString::fromLatin1(entry));
    column->setAccessibleName(title);
    // The title "X Axis" becomes the suffix "X axis": the first letter is kept and the rest is
    // lower-cased.
    NameColumn(k, {axis, grid, k.frLabels}, title.left(1) + title.mid(1).toLower());

    // Unticking the major tick marks takes the number labels with them; ticking them again
    // offers the labels, left unticked.
    connect(k.chkAxisMajor, &QCheckBox::clicked, this, [this, c](bool on) {
        // clicked fires only on a user click, not on setChecked, so loading values in FillColumn
        // never clears the labels.
        if (!on) columns_[c].chkNumbers->setChecked(false);
    });
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             k.chkAxisMajor, k.chkNumbers, k.chkAxisMinor, k.chkGridMajor, k.chkGridMinor, k.optAbNone, k.optAbAuto,
             k.optAbFixed}) {
        // toggled, unlike clicked, also fires on setChecked, so fills and the label clearing above
        // refresh the enabling too.
        connect(button, &QAbstractButton::toggled, this, [this, c] { ApplyEnabling(c); });
    }
    // Sets the starting enabled state from the defaults just ticked.
    ApplyEnabling(c);
}

// Values that match the defaults emit no toggled signal, so enabling is applied explicitly once
// both columns hold their final values.
void GridSettingsDialog::Initialize() {
    FillColumn(X);
    FillColumn(Y);
    ApplyEnabling(X);
    ApplyEnabling(Y);
}

void GridSettingsDialog::FillColumn(Column c) {
    const AxisFields f = FieldsOf(target_.grid, c);
    GridAxisControls& k = columns_[c];
    k.txtMajor->setText(QString::fromStdString(f.majorText));
    k.txtMinor->setText(QString::fromStdString(f.minorText));
    k.chkAxisMajor->setChecked(f.axisMajor == 1);
    k.chkAxisMinor->setChecked(f.axisMinor == 1);
    k.chkNumbers->setChecked(f.axisNumber == 1);
    k.chkGridMajor->setChecked(f.gridMajor == 1);
    k.chkGridMinor->setChecked(f.gridMinor == 1);
    // "A" and "N" pick Automatic and None, and the list then rests at its idle entry.
    if (f.abbrev == "A" || f.abbrev == "N") {
        (f.abbrev == "A" ? k.optAbAuto : k.optAbNone)->setChecked(true);
        k.cmbFixedAbbrev->setCurrentIndex(kIdleListIndex);
        return;
    }
    k.optAbFixed->setChecked(true);
    // Any other code is read as a number. For example, "2" selects the third entry, while "2.5",
    // "-1" or "8" leave the list at index 3 with Fixed still chosen.
    const double code = ReadLeadingNumber(f.abbrev);
    // A code no entry stands for (a hand-edited file) shows the list where it rests.
    const bool listed = code >= 0 && code < kPrefixCount && code == static_cast<int>(code);
    k.cmbFixedAbbrev->setCurrentIndex(listed ? static_cast<int>(code) : kIdleListIndex);
}

void GridSettingsDialog::ApplyEnabling(Column c) {
    GridAxisControls& k = columns_[c];
    // A unit box stays enabled while anything of that size is shown, either tick marks or grid
    // lines.
    k.txtMajor->setEnabled(k.chkAxisMajor->isChecked() || k.chkGridMajor->isChecked());
    k.txtMinor->setEnabled(k.chkAxisMinor->isChecked() || k.chkGridMinor->isChecked());
    // Number labels depend on major ticks, and the abbreviation choices depend on the labels. The
    // list additionally needs Fixed to be chosen.
    k.chkNumbers->setEnabled(k.chkAxisMajor->isChecked());
    const bool labels = k.chkNumbers->isChecked();
    k.frLabels->setEnabled(labels);
    for (QRadioButton* option : {k.optAbNone, k.optAbAuto, k.optAbFixed}) option->setEnabled(labels);
    k.cmbFixedAbbrev->setEnabled(labels && k.optAbFixed->isChecked());
}

// Nothing is cached, so validation and commit each evaluate the current text afresh.
double GridSettingsDialog::Unit(const QLineEdit* box) const {
    return target_.evaluator.EvaluateNumber(box->text().toStdString());
}

QString GridSettingsDialog::ValidationMessage() const {
    const GridAxisControls& x = columns_[X];
    const GridAxisControls& y = columns_[Y];
    const double xMajor = Unit(x.txtMajor), xMinor = Unit(x.txtMinor);
    const double yMajor = Unit(y.txtMajor), yMinor = Unit(y.txtMinor);
    // isEnabledTo(this) stops at the dialog, so the disabled owner is not counted. The order check
    // runs only when both boxes are in use: with major 1 and minor 2 and ticks on, this returns
    // the X order message. It also runs before the positivity checks, so major 0 with minor 1
    // reports the order message first.
    if (x.txtMajor->isEnabledTo(this) && x.txtMinor->isEnabledTo(this) && xMinor >= xMajor) {
        return QStringLiteral("X Major Unit must be greater than X Minor Unit");
    }
    if (y.txtMajor->isEnabledTo(this) && y.txtMinor->isEnabledTo(this) && yMinor >= yMajor) {
        return QStringLiteral("Y Major Unit must be greater than Y Minor Unit");
    }
    // These hold for boxes that are disabled too.
    if (xMajor <= 0) return QStringLiteral("X Major Unit must be greater than zero");
    if (xMinor <= 0) return QStringLiteral("X Minor Unit must be greater than zero");
    if (yMajor <= 0) return QStringLiteral("Y Major Unit must be greater than zero");
    if (yMinor <= 0) return QStringLiteral("Y Minor Unit must be greater than zero");
    return {};
}

// Returns "N", "A", or the list index as decimal text, "0" through "7".
std::string GridSettingsDialog::AbbrevCode(Column c) const {
    const GridAxisControls& k = columns_[c];
    if (k.optAbNone->isChecked()) return "N";
    if (k.optAbAuto->isChecked()) return "A";
    if (k.optAbFixed->isChecked()) return std::to_string(k.cmbFixedAbbrev->currentIndex());
    // No option chosen (only a file written by hand leaves it so): the code read stays.
    return FieldsOf(target_.grid, c).abbrev;
}

void GridSettingsDialog::Commit() {
    GridSettings& g = target_.grid;
    // Both codes are taken before the loop writes any field, so AbbrevCode's fallback reads the
    // settings as they were loaded.
    const std::string codes[2] = {AbbrevCode(X), AbbrevCode(Y)};
    for (Column c : {X, Y}) {
        const GridAxisControls& k = columns_[c];
        const AxisFields f = FieldsOf(g, c);
        f.abbrev = codes[c];
        // Both the evaluated value and the typed text are kept, and both reach the file, so an
        // entry such as "2*pi" is shown again as typed.
        f.major = Unit(k.txtMajor);
        f.minor = Unit(k.txtMinor);
        f.axisMajor = Checked(k.chkAxisMajor);
        f.axisMinor = Checked(k.chkAxisMinor);
        f.axisNumber = Checked(k.chkNumbers);
        f.gridMajor = Checked(k.chkGridMajor);
        f.gridMinor = Checked(k.chkGridMinor);
        f.majorText = k.txtMajor->text().toStdString();
        f.minorText = k.txtMinor->text().toStdString();
    }

    const IniFile& file = target_.workingFile;
    // Every write's result goes to the caller, and a failed write does not stop the ones after it.
    auto report = [this](bool written) { target_.reportWrite(written); };
    for (Column c : {X, Y}) {
        const AxisFields f = FieldsOf(g, c);
        const wf::Axis axis = AxisOf(c);
        report(file.writeNumber(wf::GridMajorUnit(axis), f.major));
        report(file.writeNumber(wf::GridMinorUnit(axis), f.minor));
        const std::uint8_t flags[] = {f.axisMajor, f.axisMinor, f.axisNumber, f.gridMajor, f.gridMinor};
        // kAllGridFlags must list the flags in the order of `flags` (major ticks, minor ticks,
        // numbers, major grid, minor grid) and hold at most five entries.
        for (std::size_t i = 0; i < std::size(wf::kAllGridFlags); ++i) {
            report(file.writeFlag(wf::GridShown(axis, wf::kAllGridFlags[i]), flags[i] == 1));
        }
    }
    // The texts and abbreviation codes are written after the numbers and flags of both axes, X
    // before Y for each key.
    report(file.writeText(wf::GridMajorUnitText(wf::Axis::X), g.StrXMajor));
    report(file.writeText(wf::GridMajorUnitText(wf::Axis::Y), g.StrYMajor));
    report(file.writeText(wf::GridMinorUnitText(wf::Axis::X), g.StrXMinor));
    report(file.writeText(wf::GridMinorUnitText(wf::Axis::Y), g.StrYMinor));
    report(file.writeText(wf::GridLabelAbbrev(wf::Axis::X), g.xLabelAbbrev));
    report(file.writeText(wf::GridLabelAbbrev(wf::Axis::Y), g.yLabelAbbrev));

    // The owner is re-enabled only here, so a refused close leaves it disabled with the dialog
    // still open.
    target_.redrawAxes();
    if (QWidget* owner = parentWidget()) owner->setEnabled(true);
}

// The dialog is heap-allocated and deletes itself on close, so the returned pointer must not be
// used after that.
GridSettingsDialog* OpenGridSettings(QWidget* owner, GridSettingsTarget target) {
    auto* dialog = new GridSettingsDialog(owner, std::move(target));
    OpenOwnedDialog(owner, dialog);
    return dialog;
}

}  // namespace qv
