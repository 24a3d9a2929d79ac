// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls/bit_btn.h"

#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "vcl/base/property_text.h"
#include "vcl/controls/painted_widget.h"
#include "vcl/core/class_registry.h"
#include "vcl/core/form.h"
#include "vcl/core/handler.h"
#include "vcl/paint/caption_text.h"
#include "vcl/paint/colors.h"

namespace vcl {

namespace {

// A push button whose kind selects its stock caption, its glyph and whether it answers Enter or
// Escape. Qt's widget supplies the bevel and the mouse handling, then hands its painter to Paint
// for the glyph and caption. Mouse clicks and dialog keys both end in Click, run through
// RunHandler. The order of properties matters while a form loads, because setting a kind also sets
// the default and cancel flags and may replace the caption.
constexpr int kGlyphSize = 18;
constexpr int kGlyphSpacing = 4;

// The "&" marks the accelerator, as in "S&chließen" for C. bkCustom has no stock text, so
// switching to it outside loading empties the caption.
const char* StockCaption(TBitBtnKind kind) {
    switch (kind) {
        case TBitBtnKind::bkOK:
            return "OK";
        case TBitBtnKind::bkCancel:
            return "Abbrechen";
        case TBitBtnKind::bkRetry:
            return "&Wiederholen";
        case TBitBtnKind::bkClose:
            return "S&chließen";
        case TBitBtnKind::bkCustom:
            break;
    }
    return "";
}

// Qt's button draws the frame; the glyph and the caption are the control's.
class ButtonWidget : public QPushButton {
  public:
    explicit ButtonWidget(TBitBtn* button) : button_(button) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        Guarded([this] {
            QStylePainter painter(this);
            QStyleOptionButton option;
            initStyleOption(&option);
            // Text and icon are emptied so that the style draws nothing of its own where Paint
            // puts the glyph and caption.
            option.text.clear();
            option.icon = QIcon();
            painter.drawControl(QStyle::CE_PushButtonBevel, option);
            button_->Paint(painter);
        });
    }

  private:
    TBitBtn* button_;
};

}  // namespace

TBitBtnKind BitBtnKindFromText(std::string_view text) {
    if (text == "bkOK") return TBitBtnKind::bkOK;
    if (text == "bkCancel") return TBitBtnKind::bkCancel;
    if (text == "bkRetry") return TBitBtnKind::bkRetry;
    if (text == "bkClose") return TBitBtnKind::bkClose;
    if (text == "bkCustom") return TBitBtnKind::bkCustom;
    // An unknown word is an error, not silently a custom button, so a misspelt description shows
    // up on loading.
    throw EVclError("Unbekannte Schalterart " + std::string(text));
}

TBitBtn::TBitBtn(TComponent* AOwner) : TControl(AOwner) {
    auto* widget = new ButtonWidget(this);
    widget->setFocusPolicy(Qt::StrongFocus);
    // In a QDialog, a QPushButton is auto-default unless told otherwise and would take Enter by
    // itself, past the choice made in AnswersDialogKey.
    widget->setAutoDefault(false);
    QObject::connect(widget, &QPushButton::clicked, widget,
                     [this] { RunHandler([this] { Click(); }); });
    SetWidget(widget);
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    // Setting the same kind again changes nothing, so a caption or flag set since then survives.
    if (kind == kind_) return;
    kind_ = kind;
    // The kind overwrites both flags; a Default or Cancel that is to differ from it has to be set
    // afterwards.
    SetDefault(kind == TBitBtnKind::bkOK);
    SetCancel(kind == TBitBtnKind::bkCancel);
    // A caption of the button's own survives only while its form is being loaded.
    if (!(Loading() && ownCaption_)) SetCaption(StockCaption(kind));
    Changed(kContent);  // the stock glyph
}

void TBitBtn::SetDefault(bool value) {
    if (value == default_) return;
    default_ = value;
    Changed(kContent);
}

QChar TBitBtn::Accelerator() const {
    const QString text = QString::fromStdString(Caption());
    // Stops one short of the end, so a trailing "&" names no letter. "&&" is a literal ampersand
    // and is skipped as a pair: "A && B" gives no accelerator, "A&&&x" gives X.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        // Upper case is part of the contract: AnswersDialogKey compares the letter exactly, so its
        // caller must pass upper case too.
        return text[i + 1].toUpper();
    }
    return QChar();
}

void TBitBtn::Click() {
    if (Loading()) return;
    // A closing button closes its form and does not call OnClick. Only without a parent form does
    // it fall through to the handler.
    if (kind_ == TBitBtnKind::bkClose) {
        if (TForm* form = ParentForm()) {
            form->Close();
            return;
        }
    }
    if (OnClick) OnClick(this);
}

bool TBitBtn::AnswersDialogKey(TDialogKey key, QChar letter, bool focused) const {
    switch (key) {
        case TDialogKey::Enter:
            // Focus alone is enough for Enter, so a focused Cancel button takes it. Escape and the
            // accelerator are answered only by a button without focus.
            return focused || default_;
        case TDialogKey::Escape:
            return !focused && cancel_;
        case TDialogKey::Accelerator:
            return !focused && !letter.isNull() && Accelerator() == letter;
        case TDialogKey::StepUp:
        case TDialogKey::StepDown:
        case TDialogKey::NextPane:
        case TDialogKey::Help:
            return false;
    }
    return false;
}

void TBitBtn::PressDialogKey(TDialogKey) {
    RunHandler([this] { Click(); });
}

void TBitBtn::Apply(unsigned what) {
    // The base class applies the change first, so the form picks the Enter button only after this
    // control's own update.
    TControl::Apply(what);
    // Enabled, disabled, made the default or no longer: the button may take
    // Enter from another or give it back.
    if (what & (kState | kContent))
        if (const TForm* form = ParentForm()) form->UpdateEnterTarget();
}

void TBitBtn::ShowTakesEnter(bool takes) {
    // Repaints only on a real change; Paint reads the flag to draw the dark frame.
    if (takes == framed_) return;
    framed_ = takes;
    if (Widget()) Widget()->update();
}

void TBitBtn::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Kind") {
        SetKind(BitBtnKindFromText(value));
    } else if (name == "Caption") {
        // Remembered so that a Kind read after the Caption leaves it alone. In the other order the
        // caption simply replaces the stock text.
        ownCaption_ = true;
        TControl::SetProperty(name, value);
    } else if (name == "Default") {
        SetDefault(ParseBool(value));
    } else if (name == "Cancel") {
        SetCancel(ParseBool(value));
    } else {
        TControl::SetProperty(name, value);
    }
}

void TBitBtn::SetEvent(std::string_view name, const MethodRef& handler) {
    static constexpr EventField<TBitBtn> kEvents[] = {{"OnClick", &TBitBtn::OnClick}};
    // Names missing from the table go on to the base class.
    if (!SetEventFrom(kEvents, name, handler)) TControl::SetEvent(name, handler);
}

QRect TBitBtn::CaptionRect() const {
    const QRect rect = Widget()->rect();
    const int textWidth =
        QFontMetrics(Widget()->font()).horizontalAdvance(VisibleCaption(Caption()));
    const int glyph = StockGlyphOf(kind_).normal.isNull() ? 0 : kGlyphSize + kGlyphSpacing;
    // Glyph and text are centred as one block. With a width of 100, text of 40 and a glyph of 18 +
    // 4, left is (100 - 40 - 22) / 2 + 22 = 41: the glyph starts at 19 and the text ends at 81,
    // leaving 19 on each side. Text wider than the button makes left negative or cuts into the
    // glyph's room, and nothing shortens it here.
    const int left = (rect.width() - textWidth - glyph) / 2 + glyph;
    return QRect(left, 0, textWidth + 1, rect.height());
}

void TBitBtn::Paint(QPainter& painter) {
    const QRect rect = Widget()->rect();
    if (framed_) {
        painter.setPen(ToQColor(cl3DDkShadow));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws the right and bottom edges one pixel beyond the given size, hence
        // the -1 to keep them inside the widget.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter.setFont(Widget()->font());
    const StockGlyph& glyph = StockGlyphOf(kind_);
    const bool hasGlyph = !glyph.normal.isNull();
    const QRect caption = CaptionRect();
    const int x = caption.left() - (hasGlyph ? kGlyphSize + kGlyphSpacing : 0);
    // The cast holds because the constructor gives this control a ButtonWidget.
    const bool down = static_cast<QPushButton*>(Widget())->isDown();
    // While pressed, glyph and caption move together one pixel right and down.
    const int shift = down ? 1 : 0;
    if (hasGlyph) {
        // The image is drawn at its own size; kGlyphSize only places it. At a height of 26 it
        // starts at y = 4.
        painter.drawImage(x + shift, (rect.height() - kGlyphSize) / 2 + shift,
                          Enabled() ? glyph.normal : glyph.disabled);
    }
    const QRect textRect = caption.translated(shift, shift);
    const QPalette& palette = Widget()->palette();
    // A disabled caption is embossed like the greyed glyph beside it.
    if (!Enabled())
        DrawCaption(painter, textRect.translated(1, 1), Qt::AlignVCenter, Caption(),
                    palette.color(QPalette::Light));
    // Drawn after the light copy, which lies one pixel lower right, so that only the copy's edge
    // shows.
    DrawCaption(painter, textRect, Qt::AlignVCenter, Caption(),
                Enabled() ? ShownColors(clBtnFace, false).text
                          : palette.color(QPalette::Disabled, QPalette::ButtonText));
    if (Widget()->hasFocus()) DrawFocusFrame(painter, rect.adjusted(3, 3, -3, -3), palette, true);
}

namespace {

// The name a window description gives the class.
const RegisteredClass<TBitBtn> kTBitBtn{"TBitBtn"};

}  // namespace

}  // namespace vcl
