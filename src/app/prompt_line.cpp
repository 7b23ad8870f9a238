/*
 * Wraps a QLineEdit as the PromptLine, setting its text, its background through the box's palette,
 * and its tool tip.
 */
#include "app/prompt_line.h"

#include <QLineEdit>

#include "view/readable_colours.h"

namespace qv {

// Clearing at once means the box starts with the button-face background.
PromptLine::PromptLine(QLineEdit* box) : box_(box) { Clear(); }

QColor PromptLine::ColourOf(PromptColour colour) const {
    switch (colour) {
        case PromptColour::Waiting: return QColor(0xC0, 0xFF, 0xC0);
        case PromptColour::Error: return QColor(0xFF, 0x00, 0x00);
        case PromptColour::ButtonFace: break;
    }
    // ButtonFace takes the box's own Button palette colour, so it follows the current style.
    return box_->palette().color(QPalette::Button);
}

// The colour goes first, so that whoever watches the text sees it on its own background.
void PromptLine::Show(const QString& text, PromptColour colour) {
    QPalette palette = box_->palette();
    SetReadableColours(palette, QPalette::Base, ColourOf(colour), QPalette::Text);
    box_->setPalette(palette);
    box_->setText(text);
}

void PromptLine::SetToolTip(const QString& tip) { box_->setToolTip(tip); }

QString PromptLine::text() const { return box_->text(); }

QColor PromptLine::background() const { return box_->palette().color(QPalette::Base); }

}  // namespace qv
