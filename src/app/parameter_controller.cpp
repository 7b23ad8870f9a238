/*
 * Handles the parameter panel's signals: typed input is checked with the evaluator, then the
 * evaluator's parameter list, the panel and the working file are updated together. Changes to
 * names, ranges or the list go through Replace, which does all three and requests a frame; a
 * slider move only sets one value in the evaluator, and the value is written to the file when the
 * slider settles. Frame requests are merged by a zero-interval single-shot timer, so many moves in
 * one event-loop pass draw one frame. A refused input shows the problem and puts the panel back to
 * the evaluator's values.
 */
#include "app/parameter_controller.h"

#include <QAction>
#include <QLineEdit>

#include "app/parameter_panel.h"
#include "document/parameter_document.h"
#include "expr/evaluator.h"
#include "expr/number_text.h"
#include "tools/prompt_line.h"

namespace qv {

namespace {

// The names Add offers, the first one not taken.
constexpr const char* kOfferedNames[] = {"k", "b", "c", "d", "m", "n", "p", "q", "r", "s", "u", "v", "w"};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    // Example: {"a", "b"} gives "a; b"; an empty list gives an empty string.
    for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
    return text;
}

}  // namespace

ParameterController::ParameterController(Parts parts, QObject* parent) : QObject(parent), parts_(std::move(parts)) {
    // A zero-interval single shot fires once control returns to the event loop.
    frame_.setSingleShot(true);
    frame_.setInterval(0);
    connect(&frame_, &QTimer::timeout, this, &ParameterController::DrawPendingFrame);
    Connect();
}

void ParameterController::Connect() {
    ParameterPanel& panel = parts_.panel;
    connect(&panel, &ParameterPanel::valueMoved, this, &ParameterController::Moved);
    connect(&panel, &ParameterPanel::valueSettled, this, &ParameterController::Settled);
    connect(&panel, &ParameterPanel::valueTyped, this, &ParameterController::ValueTyped);
    connect(&panel, &ParameterPanel::nameTyped, this, &ParameterController::NameTyped);
    connect(&panel, &ParameterPanel::rangeTyped, this, &ParameterController::RangeTyped);
    connect(&panel, &ParameterPanel::addRequested, this, &ParameterController::Add);
    connect(&panel, &ParameterPanel::removeRequested, this, &ParameterController::Remove);
    // Closing the panel clears the check mark; the toggled connection below then hides the panel,
    // so the mark and the panel stay in step.
    connect(&panel, &ParameterPanel::closed, this, [this] { parts_.toggle.setChecked(false); });
    connect(&parts_.toggle, &QAction::toggled, &panel, &QWidget::setVisible);
}

void ParameterController::Load(const IniFile& file) {
    ParameterLoad load = ReadParameters(file);
    parts_.evaluator.SetParameters(load.parameters);
    parts_.panel.ShowParameters(load.parameters);
    // An earlier problem is cleared before the load's own problems, if any, are shown.
    parts_.panel.ShowProblem({});
    if (!load.problems.empty()) Refuse("Parameters left out: " + Joined(load.problems));
}

void ParameterController::Moved(int index, double value) {
    // The file is not written here; Settled writes the value once the move ends.
    parts_.evaluator.SetParameterValue(static_cast<std::size_t>(index), value);
    RequestFrame();
}

void ParameterController::Settled(int index) {
    const std::vector<Parameter>& parameters = parts_.evaluator.parameters();
    // An index outside the current list is ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= parameters.size()) return;
    Store(WriteParameterValue(parts_.workingFile, index, parameters[static_cast<std::size_t>(index)].value));
}

void ParameterController::ValueTyped(int index, const QString& text) {
    const EvalResult value = parts_.evaluator.EvaluateNumberResult(text.toStdString());
    // Refused when the text fails to evaluate, is blank, or names unknown words; the field then
    // shows the evaluator's current value again.
    if (!value.ok() || text.trimmed().isEmpty() || !NamesOnlyKnownWords(text.toStdString())) {
        Refuse("Invalid value " + text.toStdString());
        parts_.panel.ShowValue(index, parts_.evaluator.parameters()[static_cast<std::size_t>(index)].value);
        return;
    }
    parts_.panel.ShowValue(index, value.value);
    // Moved then Settled: the value is set and a frame requested, then it is written to the file.
    Moved(index, value.value);
    Settled(index);
}

void ParameterController::NameTyped(int index, const QString& text) {
    std::vector<Parameter> parameters = parts_.evaluator.parameters();
    const std::string name = text.toStdString();
    // Checked against every other name, so keeping a parameter's own name is not a clash.
    if (const std::string problem = ParameterNameProblem(name, NamesBesides(index)); !problem.empty()) {
        Refuse(problem);
        parts_.panel.nameField(index)->setText(
            QString::fromStdString(parameters[static_cast<std::size_t>(index)].name));
        return;
    }
    parameters[static_cast<std::size_t>(index)].name = name;
    Replace(std::move(parameters));
}

void ParameterController::RangeTyped(int index, const QString& minText, const QString& maxText,
                                     const QString& stepText) {
    std::vector<Parameter> parameters = parts_.evaluator.parameters();
    Parameter& p = parameters[static_cast<std::size_t>(index)];
    const EvalResult min = parts_.evaluator.EvaluateNumberResult(minText.toStdString());
    const EvalResult max = parts_.evaluator.EvaluateNumberResult(maxText.toStdString());
    const EvalResult step = parts_.evaluator.EvaluateNumberResult(stepText.toStdString());
    // All three texts must evaluate and use only known words before the range itself is checked.
    const bool numbers = min.ok() && max.ok() && step.ok() && NamesOnlyKnownWords(minText.toStdString()) &&
                         NamesOnlyKnownWords(maxText.toStdString()) && NamesOnlyKnownWords(stepText.toStdString());
    std::string problem =
        numbers ? ParameterRangeProblem(min.value, max.value, step.value) : "the range must be numbers";
    if (!problem.empty()) {
        Refuse(problem);
        // The whole panel is shown again to restore all three range fields.
        parts_.panel.ShowParameters(parts_.evaluator.parameters());
        return;
    }
    p.min = min.value;
    p.max = max.value;
    p.step = step.value;
    Replace(std::move(parameters));
}

void ParameterController::Add() {
    std::vector<Parameter> parameters = parts_.evaluator.parameters();
    // At kMaxParameters nothing is added and the panel is left as it is.
    if (parameters.size() >= kMaxParameters) return;
    const std::vector<std::string> names = ParameterNames(parameters);
    // The first offered name with no problem is taken; if every one is taken, nothing is added,
    // but the list is still replaced and focus goes to the last row.
    for (const char* offered : kOfferedNames) {
        if (!ParameterNameProblem(offered, names).empty()) continue;
        parameters.push_back({offered, 1});
        break;
    }
    Replace(std::move(parameters));
    parts_.panel.nameField(parts_.panel.rowCount() - 1)->setFocus();
}

void ParameterController::Remove(int index) {
    std::vector<Parameter> parameters = parts_.evaluator.parameters();
    if (index < 0 || static_cast<std::size_t>(index) >= parameters.size()) return;
    parameters.erase(parameters.begin() + index);
    Replace(std::move(parameters));
}

void ParameterController::Replace(std::vector<Parameter> parameters) {
    // The order is: clear the problem, set the evaluator, show the panel, write the file, then
    // request a frame.
    parts_.panel.ShowProblem({});
    parts_.evaluator.SetParameters(parameters);
    parts_.panel.ShowParameters(parameters);
    Store(WriteParameters(parts_.workingFile, parameters));
    RequestFrame();
}

void ParameterController::Store(bool written) {
    // changeComplete is emitted whether or not the write succeeded.
    if (!written) emit writeFailed(QString::fromStdString(parts_.workingFile.path()));
    emit changeComplete();
}

// At most one frame waits; it draws whatever the values are when it runs.
void ParameterController::RequestFrame() {
    if (!frame_.isActive()) frame_.start();
}

void ParameterController::DrawPendingFrame() {
    frame_.stop();
    // framesDrawn_ counts frames actually drawn, fewer than the requests when they were merged.
    ++framesDrawn_;
    parts_.drawFrame();
    emit frameDrawn();
}

// On the PromptLine, and on the panel, where a plot run does not clear it.
void ParameterController::Refuse(const std::string& problem) {
    parts_.prompt.Show(problem, PromptBackground::Error);
    parts_.panel.ShowProblem(QString::fromStdString(problem));
}

std::vector<std::string> ParameterController::NamesBesides(int index) const {
    // Every parameter's name except the one at index, in list order.
    std::vector<std::string> names;
    const std::vector<Parameter>& parameters = parts_.evaluator.parameters();
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (static_cast<int>(i) != index) names.push_back(parameters[i].name);
    return names;
}

}  // namespace qv
