// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls/status_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QSizeGrip>

#include "vcl/base/property_text.h"
#include "vcl/controls/painted_widget.h"
#include "vcl/core/class_registry.h"
#include "vcl/paint/colors.h"

namespace vcl {

// Draws a row of text fields along the bottom of a form. The bar owns its panels, and each panel
// holds a reference back to it, so that a new text can report a content change through the bar.
// Painting asks PanelRect for each field's place, computed afresh from the widths and the widget's
// present size, which lets the last field follow a resize.
TStatusPanel::TStatusPanel(TStatusBar& bar, int width, std::string text)
    : bar_(bar), width_(width), text_(std::move(text)) {}

void TStatusPanel::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    bar_.PanelChanged();
}

TStatusBar::TStatusBar(TComponent* AOwner) : TControl(AOwner) {
    auto* widget = new PaintedWidget(this);
    widget->setAttribute(Qt::WA_OpaquePaintEvent);  // it fills all of itself
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch takes up the free width and so pushes the size grip to the right end.
    layout->addStretch();
    layout->addWidget(new QSizeGrip(widget), 0, Qt::AlignBottom | Qt::AlignRight);
    SetWidget(widget);
    SetAlign(TAlign::alBottom);
    // The status bar's own font, not the window's: the classic desktop's
    // default, unless this desktop names a font for status bars.
    TFont font;
    font.Name = "MS Sans Serif";
    font.Height = -12;
    SetFont(font);
}

// The base class goes first, so that the desktop's status bar font, where there is one, is set
// last and wins. Qt returns the general application font when none is named for the class, hence
// the comparison.
void TStatusBar::Apply(unsigned what) {
    TControl::Apply(what);
    if (!(what & kFont)) return;
    const QFont desktop = QApplication::font("QStatusBar");
    if (desktop != QApplication::font()) Widget()->setFont(desktop);
}

void TStatusBar::AddPanel(int width, std::string text) {
    // Held by pointer, so a reference from Panel() survives the vector's growth; ClearPanels ends
    // it.
    panels_.push_back(std::make_unique<TStatusPanel>(*this, width, std::move(text)));
    Changed(kContent);
}

TStatusPanel& TStatusBar::Panel(int index) {
    if (index < 0 || index >= PanelCount())
        throw EListError("Listenindex überschreitet das Maximum (" + std::to_string(index) + ")");
    return *panels_[static_cast<std::size_t>(index)];
}

void TStatusBar::ClearPanels() {
    if (panels_.empty()) return;
    panels_.clear();
    Changed(kContent);
}

// Widths of 100, 50 and 80 in a bar of 400 put panel 1 at 100 with width 50, and panel 2 at 150
// with width 250. A panel that starts beyond the bar's end gets width 0.
QRect TStatusBar::PanelRect(int index) const {
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += panels_[static_cast<std::size_t>(i)]->Width();
    const int barWidth = Widget()->width();
    const bool last = index == PanelCount() - 1;
    const int right = last ? barWidth : left + panels_[static_cast<std::size_t>(index)]->Width();
    return QRect(left, 0, std::max(0, right - left), Widget()->height());
}

void TStatusBar::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Panels.Add") {
        // "width|text"
        const auto bar = value.find('|');
        if (bar == std::string_view::npos)
            throw EVclError("Ein Statusfeld wird als Breite|Text angegeben");
        // Splits at the first bar character, so the text may contain more: "100|a|b" gives width
        // 100 and text "a|b".
        AddPanel(ParseInt(value.substr(0, bar)), std::string(value.substr(bar + 1)));
    } else {
        TControl::SetProperty(name, value);
    }
}

void TStatusBar::Paint(QPainter& painter) {
    const TextColors colors = ShownColors(Color());
    painter.fillRect(Widget()->rect(), colors.background);
    painter.setFont(Widget()->font());
    const QColor text = colors.text;
    for (int i = 0; i < PanelCount(); ++i) {
        // Leaves two pixels free above and to the right of each field, so a panel of width 50 gets
        // a bevel 48 wide, and one of width 2 is skipped.
        const QRect cell = PanelRect(i).adjusted(0, 2, -2, 0);
        if (cell.width() <= 0) continue;
        DrawBevel(painter, cell, false);
        painter.setPen(text);
        painter.drawText(cell.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(Panel(i).Text()));
    }
}

namespace {

// The name a window description gives the class.
const RegisteredClass<TStatusBar> kTStatusBar{"TStatusBar"};

}  // namespace

}  // namespace vcl
