/*
 * Builds the controls of the four function rows and keeps their captions, visibility and geometry
 * in step with each row's PlotMode. The constructor builds each row at its design position, then
 * gives it rectangular captions and its default colour. SetMode stores the mode that Layout later
 * uses to place each row, so a mode change should come before the next layout. ColourFrame and
 * SettingsButton repaint themselves from their own state: the frame from its stored colour and the
 * button from its palette.
 */
#include "app/function_row_widgets.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include "app/main_layout.h"
#include "dialogs/fonts.h"
#include "view/bgr_colour.h"
#include "view/readable_colours.h"

namespace qv {

namespace {

// Slot colours of an empty document (red, blue, green, purple), 0x00BBGGRR.
constexpr std::array<std::uint32_t, FunctionRowWidgets::kRows> kDefaultColours{
    0x000000FF, 0x00FF0000, 0x0000C000, 0x00C000C0};

// Each label is centred and fills its own background, so it joins the text box beside it in one
// white field.
QLabel* MakeRowLabel(QWidget* parent, const QRect& geometry) {
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setFont(RowFont());
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    SetReadableColours(palette, QPalette::Window, Qt::white, QPalette::WindowText);
    label->setPalette(palette);
    return label;
}

QLineEdit* MakeRowText(QWidget* parent, const QRect& geometry) {
    auto* text = new QLineEdit(parent);
    text->setGeometry(geometry);
    text->setFont(RowFont());
    text->setFrame(false);
    // White like the label beside it, whatever the desktop's colours: the two read as one field
    // inside the slot's coloured frame.
    QPalette palette = text->palette();
    SetReadableColours(palette, QPalette::Base, Qt::white, QPalette::Text);
    text->setPalette(palette);
    return text;
}

// The settings button's picture: three dots, the usual sign for "more settings", in the colour
// of the button's text so that they show on light and dark buttons alike.
QIcon SettingsIcon(const QColor& colour) {
    // An 11x11 transparent picture holding three 2x2 squares on row 6, with left edges at 0, 4 and
    // 8.
    QPixmap pixmap(11, 11);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (int x : {1, 5, 9}) {
        painter.drawRect(x - 1, 6, 2, 2);
    }
    return QIcon(pixmap);
}

// For slot index 0 the captions are "F1(x)=", "r1(a)=", "X1(t)=" and "R1:"; any other mode keeps
// the rectangular form.
QString FunctionLabel(int i, PlotMode mode) {
    const char* form = "F%1(x)=";
    if (mode == PlotMode::Polar) form = "r%1(a)=";
    if (mode == PlotMode::Parametric) form = "X%1(t)=";
    if (mode == PlotMode::Relation) form = "R%1:";
    return QString::fromLatin1(form).arg(i + 1);
}

}  // namespace

SettingsButton::SettingsButton(QWidget* parent) : QToolButton(parent) { ShowDots(); }

void SettingsButton::changeEvent(QEvent* event) {
    QToolButton::changeEvent(event);
    // Redrawn on a palette change, so the dots follow a switch between light and dark colours.
    if (event->type() == QEvent::PaletteChange) ShowDots();
}

void SettingsButton::ShowDots() { setIcon(SettingsIcon(palette().color(QPalette::ButtonText))); }

ColourFrame::ColourFrame(QWidget* parent) : QWidget(parent) {
    // The frame lies over the label and text, so clicks must pass through to the controls beneath
    // it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ColourFrame::SetColour(std::uint32_t bgr) {
    bgr_ = bgr;
    update();
}

void ColourFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(ColourFromBgr(bgr_));
    painter.setBrush(Qt::NoBrush);
    // The right and bottom edges sit at width-1 and height-1, so the outline stays inside the
    // widget.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

FunctionRowWidgets::FunctionRowWidgets(QWidget* parent) {
    for (int i = 0; i < kRows; ++i) {
        Build(i, parent);
        // Build leaves the F caption empty until SetMode writes it.
        SetMode(i, PlotMode::Rectangular);
        SetColour(i, kDefaultColours[i]);
    }
}

void FunctionRowWidgets::Build(int i, QWidget* parent) {
    const FunctionRowGeometry g = DesignRowGeometry(i);
    FunctionRow& r = rows_[i];
    r.chkF = new QCheckBox(parent);
    r.chkF->setGeometry(g.chkF);
    r.lblF = MakeRowLabel(parent, g.lblF);
    r.txtF = MakeRowText(parent, g.txtF);
    r.lblP = MakeRowLabel(parent, g.lblP);
    r.lblP->setText(QStringLiteral("Y%1(t)= ").arg(i + 1));
    r.txtP = MakeRowText(parent, g.txtP);
    // The buddies let each caption's mnemonic move focus to its text box.
    r.lblP->setBuddy(r.txtP);
    r.lblF->setBuddy(r.txtF);
    r.txtP->setAccessibleName(QStringLiteral("Y%1(t)").arg(i + 1));
    r.chkF->setAccessibleName(QStringLiteral("Enable F%1").arg(i + 1));
    r.cmdFsettings = new SettingsButton(parent);
    r.cmdFsettings->setGeometry(g.cmdFsettings);
    r.cmdFsettings->setAccessibleName(QStringLiteral("Settings of F%1").arg(i + 1));
    r.cmdFsettings->setToolTip(r.cmdFsettings->accessibleName());
    // The button starts disabled; nothing in this file enables it.
    r.cmdFsettings->setEnabled(false);
    // The frames are made last so that they are drawn over the label and text they surround.
    r.boxF = new ColourFrame(parent);
    r.boxF->setGeometry(g.boxF);
    r.boxP = new ColourFrame(parent);
    r.boxP->setGeometry(g.boxP);
}

void FunctionRowWidgets::SetMode(int i, PlotMode mode) {
    // Modes that IsKnownPlotMode turns down are ignored, with Relation the one exception let
    // through.
    if (!IsKnownPlotMode(mode) && mode != PlotMode::Relation) {
        return;
    }
    FunctionRow& r = rows_[i];
    r.mode = mode;
    r.lblF->setText(FunctionLabel(i, mode));
    // The box is named by its caption without the "=": "F1(x)", "r1(a)", "X1(t)".
    r.txtF->setAccessibleName(r.lblF->text().chopped(1));
    const bool parametric = mode == PlotMode::Parametric;
    // Only a parametric row shows the Y frame, caption and text; every other mode hides all three.
    r.boxP->setVisible(parametric);
    r.lblP->setVisible(parametric);
    r.txtP->setVisible(parametric);
}

void FunctionRowWidgets::SetColour(int i, std::uint32_t bgr) {
    rows_[i].boxF->SetColour(bgr);
    rows_[i].boxP->SetColour(bgr);
}

void FunctionRowWidgets::Layout(int clientWidth) {
    for (int i = 0; i < kRows; ++i) {
        FunctionRow& r = rows_[i];
        // The geometry is chosen from the row's stored mode as well as from the width.
        const FunctionRowGeometry g = LayoutFunctionRow(i, clientWidth, r.mode);
        r.txtF->setGeometry(g.txtF);
        r.boxF->setGeometry(g.boxF);
        r.lblP->setGeometry(g.lblP);
        r.txtP->setGeometry(g.txtP);
        r.boxP->setGeometry(g.boxP);
        r.cmdFsettings->setGeometry(g.cmdFsettings);
    r.cmdFsettings->setAccessibleName(QStringLiteral("Settings of F%1").arg(i + 1));
    r.cmdFsettings->setToolTip(r.cmdFsettings->accessibleName());
    }
}

}  // namespace qv
