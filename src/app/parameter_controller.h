#pragma once

// What a change on the Parameters panel means: the evaluator takes the new value at once and
// the graph is drawn again for it, a frame at a time (a change while a frame is pending only
// replaces the value the frame will draw, so frames never queue); the document takes the value
// when the move ends (a slider released, an animation paused, a typed value), which is then one
// undo step. Names and ranges are checked before they are taken.

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "document/ini_file.h"
#include "expr/parameters.h"

class QAction;

namespace qv {

class Evaluator;
class ParameterPanel;
class PromptLine;

class ParameterController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        ParameterPanel& panel;
        QAction& toggle;  // View > Parameters
        Evaluator& evaluator;
        IniFile workingFile;
        PromptLine& prompt;
        // Every enabled slot drawn again with the evaluator's values (no Plot press).
        std::function<void()> drawFrame;
    };

    explicit ParameterController(Parts parts, QObject* parent = nullptr);

    // The document's parameters into the evaluator and the panel; entries left out are told on
    // the PromptLine.
    void Load(const IniFile& file);

    // The frame waiting for the event loop, drawn now (tests, benchmarks).
    void DrawPendingFrame();
    bool framePending() const { return frame_.isActive(); }
    int framesDrawn() const { return framesDrawn_; }

signals:
    // A change is complete and stored: one undo step.
    void changeComplete();
    // The graph shows new values: whatever shows values of the curves (a trace, a table)
    // refreshes itself.
    void frameDrawn();
    void writeFailed(const QString& path);

private:
    void Connect();
    void Moved(int index, double value);
    void Settled(int index);
    void ValueTyped(int index, const QString& text);
    void NameTyped(int index, const QString& text);
    void RangeTyped(int index, const QString& min, const QString& max, const QString& step);
    void Add();
    void Remove(int index);
    // The evaluator, the panel and the document take `parameters`; a frame follows.
    void Replace(std::vector<Parameter> parameters);
    void Store(bool written);
    void RequestFrame();
    void Refuse(const std::string& problem);
    std::vector<std::string> NamesBesides(int index) const;

    Parts parts_;
    QTimer frame_;
    int framesDrawn_ = 0;
};

}  // namespace qv
