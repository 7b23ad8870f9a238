/*
 * Builds and runs the Parameters tool window: a grid row of nine controls for each parameter, with
 * an Add button and a problem line below. ShowParameters throws the old rows away and builds new
 * ones, wiring each row's fields, slider, buttons and animation to the panel's signals by row
 * index, so an index means a row only until the next rebuild. Each row keeps `shown`, the
 * parameter as last displayed, which maps slider positions to values and back. Drags, key steps
 * and animation frames emit valueMoved; releases, key steps and pauses emit valueSettled; typed
 * fields emit only when edited.
 */
#include "app/parameter_panel.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/parameter_animation.h"
#include "expr/number_text.h"

namespace qv {

namespace {

// A slider has whole positions: a range of more steps than this moves in coarser ones.
constexpr double kMaxSliderPositions = 100000;
// Fills the Period field of each new row, and replaces it whenever Play finds it is not a positive
// finite number.
constexpr double kDefaultPeriodSeconds = 4;

QString Text(double value) { return QString::fromStdString(StandardText(value)); }

// The value distance between two slider positions: the parameter's step, unless the range holds
// more than kMaxSliderPositions steps, in which case the range is split into that many. E.g. 0 to
// 1 in step 0.000001 is a million steps, so each position moves 0.00001. An empty or reversed
// range, or a step not above zero (NaN fails both tests too), gives 1.
double PositionStep(const Parameter& p) {
    const double span = p.max - p.min;
    if (!(span > 0) || !(p.step > 0)) return 1;
    return span / p.step > kMaxSliderPositions ? span / kMaxSliderPositions : p.step;
}

// The highest slider position. The 1e-9 keeps a range that is a whole number of steps from losing
// its last one to rounding: 0 to 0.3 in 0.1 divides to just under 3, which floors to 2 without it
// and to 3 with it. A range not above zero gives 0.
int Positions(const Parameter& p) {
    const double span = p.max - p.min;
    if (!(span > 0)) return 0;
    return static_cast<int>(std::floor(span / PositionStep(p) + 1e-9));
}

// Capped at max, so the last position, which the 1e-9 in Positions may allow, never yields a value
// past the range.
double ValueAt(const Parameter& p, int position) { return std::min(p.max, p.min + position * PositionStep(p)); }

// The nearest position, clamped to the slider's range, so a value outside Min..Max puts the slider
// at that end.
int PositionOf(const Parameter& p, double value) {
    const double at = std::round((value - p.min) / PositionStep(p));
    return static_cast<int>(std::clamp(at, 0.0, static_cast<double>(Positions(p))));
}

QLineEdit* Field(const QString& text, int width, QWidget* parent) {
    auto* field = new QLineEdit(text, parent);
    field->setFixedWidth(width);
    return field;
}

}  // namespace

ParameterPanel::ParameterPanel(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setWindowTitle(QStringLiteral("Parameters"));
    setAccessibleName(QStringLiteral("Parameters"));
    auto* outer = new QVBoxLayout(this);
    grid_ = new QGridLayout;
    outer->addLayout(grid_);
    const char* headings[] = {"Name", "Value", "", "Min", "Max", "Step", "", "Period (s)", ""};
    for (int column = 0; column < 9; ++column)
        grid_->addWidget(new QLabel(QString::fromLatin1(headings[column]), this), 0, column);
    add_ = new QPushButton(QStringLiteral("&Add"), this);
    add_->setAccessibleName(QStringLiteral("Add parameter"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addStretch();
    outer->addLayout(buttons);
    problem_ = new QLabel(this);
    problem_->setWordWrap(true);
    problem_->setAccessibleName(QStringLiteral("Parameter problems"));
    problem_->hide();
    outer->addWidget(problem_);
    outer->addStretch();
    connect(add_, &QPushButton::clicked, this, &ParameterPanel::addRequested);
}

void ParameterPanel::ShowParameters(const std::vector<Parameter>& parameters) {
    ClearRows();
    for (std::size_t i = 0; i < parameters.size(); ++i) AddRow(static_cast<int>(i), parameters[i]);
    // Add is disabled once the count reaches kMaxParameters.
    add_->setEnabled(parameters.size() < kMaxParameters);
    // The focus chain follows the rows, then Add.
    QWidget* previous = nullptr;
    for (QWidget* w : rowWidgets_) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
    if (previous) setTabOrder(previous, add_);
}

// Each animation is stopped and cut off from the panel before deletion, so no frame from an old
// row reaches a new row built at the same index. deleteLater rather than delete, so a widget whose
// own signal led to the rebuild is not destroyed while that signal is still running.
void ParameterPanel::ClearRows() {
    for (Row& r : rows_) {
        r.animation->Stop();
        r.animation->disconnect(this);
        r.animation->deleteLater();
    }
    // Gone from the screen and silent at once (a focused field would still tell of its edit).
    for (QWidget* w : rowWidgets_) {
        QObject::disconnect(w, nullptr, this, nullptr);
        w->hide();
        w->deleteLater();
    }
    rowWidgets_.clear();
    rows_.clear();
}

// `shown` must be set before SetSliderQuietly and NameRow, which read its range and name. The
// slider runs 0..Positions(p) with a page step of a tenth of that, at least 1. The row is pushed
// into rows_ before ConnectRow, which finds it by index, so index must equal the row count at the
// time.
void ParameterPanel::AddRow(int index, const Parameter& p) {
    Row r;
    r.shown = p;
    r.name = Field(QString::fromStdString(p.name), 70, this);
    r.value = Field(Text(p.value), 90, this);
    r.slider = new QSlider(Qt::Horizontal, this);
    r.slider->setMinimumWidth(200);
    r.slider->setRange(0, Positions(p));
    r.slider->setSingleStep(1);
    r.slider->setPageStep(std::max(1, Positions(p) / 10));
    r.slider->setFocusPolicy(Qt::StrongFocus);
    r.min = Field(Text(p.min), 60, this);
    r.max = Field(Text(p.max), 60, this);
    r.step = Field(Text(p.step), 60, this);
    r.play = new QPushButton(QStringLiteral("Play"), this);
    r.period = Field(Text(kDefaultPeriodSeconds), 50, this);
    r.remove = new QPushButton(QStringLiteral("Remove"), this);
    r.animation = new ParameterAnimation(this);
    // Signals blocked: building a row emits no valueMoved.
    SetSliderQuietly(r, p.value);
    const int line = index + 1;
    QWidget* widgets[] = {r.name, r.value, r.slider, r.min, r.max, r.step, r.play, r.period, r.remove};
    for (int column = 0; column < 9; ++column) {
        grid_->addWidget(widgets[column], line, column);
        rowWidgets_.push_back(widgets[column]);
    }
    NameRow(r);
    rows_.push_back(r);
    ConnectRow(index);
}

// A screen reader says the parameter's name with each control.
void ParameterPanel::NameRow(Row& r) {
    const QString name = QString::fromStdString(r.shown.name);
    r.name->setAccessibleName(QStringLiteral("Name of ") + name);
    r.value->setAccessibleName(name + QStringLiteral(" value"));
    r.slider->setAccessibleName(name + QStringLiteral(" slider"));
    r.min->setAccessibleName(name + QStringLiteral(" minimum"));
    r.max->setAccessibleName(name + QStringLiteral(" maximum"));
    r.step->setAccessibleName(name + QStringLiteral(" step"));
    r.play->setAccessibleName(QStringLiteral("Play ") + name);
    r.period->setAccessibleName(name + QStringLiteral(" period in seconds"));
    r.remove->setAccessibleName(QStringLiteral("Remove ") + name);
}

// Handlers capture the index, not the Row: rows_ may reallocate as later rows are pushed, so each
// handler looks its row up again through row(index).
void ParameterPanel::ConnectRow(int index) {
    Row& r = rows_[static_cast<std::size_t>(index)];
    connect(r.slider, &QSlider::valueChanged, this, [this, index](int position) { SliderMoved(index, position); });
    connect(r.slider, &QSlider::sliderReleased, this, [this, index] { emit valueSettled(index); });
    // editingFinished also fires on Return or losing focus with the text untouched; the modified
    // flag, cleared before emitting, makes one edit emit once.
    connect(r.value, &QLineEdit::editingFinished, this, [this, index] {
        const Row& rr = row(index);
        if (rr.value->isModified()) {
            rr.value->setModified(false);
            emit valueTyped(index, rr.value->text());
        }
    });
    connect(r.name, &QLineEdit::editingFinished, this, [this, index] {
        const Row& rr = row(index);
        if (rr.name->isModified()) {
            rr.name->setModified(false);
            emit nameTyped(index, rr.name->text());
        }
    });
    // Whichever of the three was edited, all three texts are emitted together, so the range is
    // checked as a whole.
    for (QLineEdit* field : {r.min, r.max, r.step}) {
        connect(field, &QLineEdit::editingFinished, this, [this, index, field] {
            if (!field->isModified()) return;
            field->setModified(false);
            const Row& rr = row(index);
            emit rangeTyped(index, rr.min->text(), rr.max->text(), rr.step->text());
        });
    }
    connect(r.play, &QPushButton::clicked, this, [this, index] { TogglePlay(index); });
    connect(r.remove, &QPushButton::clicked, this, [this, index] { emit removeRequested(index); });
    // An animation frame updates the field and slider without their signals, then reports the
    // value once.
    connect(r.animation, &ParameterAnimation::valueMoved, this, [this, index](double value) {
        ShowValue(index, value);
        emit valueMoved(index, value);
    });
}

void ParameterPanel::SliderMoved(int index, int position) {
    Row& r = rows_[static_cast<std::size_t>(index)];
    // E.g. min -1, step 0.5, position 3 gives 0.5.
    const double value = ValueAt(r.shown, position);
    r.shown.value = value;
    r.value->setText(Text(value));
    emit valueMoved(index, value);
    // A key, a click beside the handle or the wheel moves it by a whole step at once.
    if (!r.slider->isSliderDown()) emit valueSettled(index);
}

void ParameterPanel::ShowValue(int index, double value) {
    // An index outside the rows is ignored.
    if (index < 0 || index >= rowCount()) return;
    Row& r = rows_[static_cast<std::size_t>(index)];
    r.shown.value = value;
    r.value->setText(Text(value));
    r.value->setModified(false);
    SetSliderQuietly(r, value);
}

// Restores the earlier blocked state rather than simply unblocking. Without blocking, setValue
// would call SliderMoved and emit valueMoved and valueSettled for a value the panel was only told
// to show.
void ParameterPanel::SetSliderQuietly(Row& r, double value) {
    const bool blocked = r.slider->blockSignals(true);
    r.slider->setValue(PositionOf(r.shown, value));
    r.slider->blockSignals(blocked);
}

void ParameterPanel::ShowProblem(const QString& text) {
    problem_->setText(text);
    // An empty text hides the line.
    problem_->setVisible(!text.isEmpty());
}

QString ParameterPanel::problem() const { return problem_->text(); }

bool ParameterPanel::playing(int index) const { return row(index).animation->running(); }

// A running animation is paused through StopAnimation, which emits valueSettled. Otherwise the
// period field is read, and a bad period is replaced by the default and shown back. The animation
// starts from the row's shown value within its range and step.
void ParameterPanel::TogglePlay(int index) {
    Row& r = rows_[static_cast<std::size_t>(index)];
    if (r.animation->running()) {
        StopAnimation(index);
        return;
    }
    bool ok = false;
    double period = r.period->text().toDouble(&ok);
    if (!ok || !(period > 0) || !std::isfinite(period)) {
        period = kDefaultPeriodSeconds;
        r.period->setText(Text(period));
    }
    r.play->setText(QStringLiteral("Pause"));
    r.play->setAccessibleName(QStringLiteral("Pause ") + QString::fromStdString(r.shown.name));
    r.animation->Start({r.shown.min, r.shown.max, r.shown.step, period}, r.shown.value);
}

void ParameterPanel::StopAnimation(int index) {
    Row& r = rows_[static_cast<std::size_t>(index)];
    // Rows not playing are skipped, so StopAnimations emits valueSettled only for rows that were
    // running.
    if (!r.animation->running()) return;
    r.animation->Stop();
    r.play->setText(QStringLiteral("Play"));
    r.play->setAccessibleName(QStringLiteral("Play ") + QString::fromStdString(r.shown.name));
    emit valueSettled(index);
}

void ParameterPanel::StopAnimations() {
    for (int i = 0; i < rowCount(); ++i) StopAnimation(i);
}

// Animations stop, each settling its value, before the window closes.
void ParameterPanel::closeEvent(QCloseEvent* event) {
    StopAnimations();
    QWidget::closeEvent(event);
    emit closed();
}

void ParameterPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A tool or a plot run locks the panel: nothing may move under it.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) StopAnimations();
}

}  // namespace qv
