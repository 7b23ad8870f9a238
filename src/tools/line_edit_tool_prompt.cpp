/*
 * Shows the tools' prompt in a Qt line edit. Text and tool tip pass straight through as QStrings;
 * a PromptBackground becomes the palette's Base colour, with the Text colour chosen by
 * SetReadableColours to stay readable on it.
 */
#include "tools/line_edit_tool_prompt.h"

#include <QLineEdit>
#include <QPalette>

#include "view/canvas.h"
#include "view/readable_colours.h"

namespace qv {

namespace {

// Waiting and Error map to fixed colours converted from BGR; ButtonFace uses the edit's own Button
// colour.
QColor BackgroundColour(const QLineEdit& edit, PromptBackground background) {
    switch (background) {
        case PromptBackground::Waiting: return QColor::fromRgb(BgrToPixel(kPromptWaitingColour));
        case PromptBackground::Error: return QColor::fromRgb(BgrToPixel(kPromptErrorColour));
        case PromptBackground::ButtonFace: break;
    }
    return edit.palette().color(QPalette::Button);
}

}  // namespace

void LineEditToolPrompt::SetText(const std::string& text) { edit_.setText(QString::fromStdString(text)); }

std::string LineEditToolPrompt::Text() const { return edit_.text().toStdString(); }

void LineEditToolPrompt::SetBackground(PromptBackground background) {
    // The palette is copied, changed and set again, so its other roles keep their colours.
    QPalette palette = edit_.palette();
    SetReadableColours(palette, QPalette::Base, BackgroundColour(edit_, background), QPalette::Text);
    edit_.setPalette(palette);
}

void LineEditToolPrompt::SetToolTip(const std::string& tip) { edit_.setToolTip(QString::fromStdString(tip)); }

}  // namespace qv
