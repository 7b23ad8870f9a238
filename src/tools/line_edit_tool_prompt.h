#pragma once

// The tools' view of the PromptLine, over the main window's read-only text box.

#include "tools/tool_prompt.h"

class QLineEdit;

namespace qv {

class LineEditToolPrompt : public ToolPrompt {
public:
    explicit LineEditToolPrompt(QLineEdit& edit) : edit_(edit) {}

    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetBackground(PromptBackground background) override;
    void SetToolTip(const std::string& tip) override;

private:
    QLineEdit& edit_;
};

}  // namespace qv
