#pragma once

// The PromptLine shown by the main window's read-only text box.

#include "tools/prompt_line.h"

class QLineEdit;

namespace qv {

class LineEditPromptLine : public PromptLine {
public:
    explicit LineEditPromptLine(QLineEdit& edit) : edit_(edit) {}

    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetBackground(PromptBackground background) override;
    void SetToolTip(const std::string& tip) override;

private:
    QLineEdit& edit_;
};

}  // namespace qv
