// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/core/control.h"
#include "vcl/paint/glyphs.h"

namespace vcl {

// A push button with a glyph left of its caption. Its kind brings the default
// and cancel roles, a stock caption and a stock glyph; bkClose closes the form.
class TBitBtn : public TControl {
  public:
    explicit TBitBtn(TComponent* AOwner);

    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);
    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }
    // The letter after the ampersand in the caption, upper case; 0 when there is none.
    QChar Accelerator() const;

    // What a mouse click, Enter, Esc or Alt with the underlined letter do.
    void Click();
    TNotifyEvent OnClick;

    bool TabStop() const override { return true; }
    QAccessible::Role AccessibleRole() const override { return QAccessible::Button; }
    bool AnswersDialogKey(TDialogKey key, QChar letter, bool focused) const override;
    void PressDialogKey(TDialogKey key) override;
    void ShowTakesEnter(bool takes) override;
    // The default, while it can be clicked: a screen reader asks for it.
    bool EnabledDefault() const { return default_ && Enabled(); }
    void SetProperty(std::string_view name, std::string_view value) override;
    void SetEvent(std::string_view name, const MethodRef& handler) override;
    void Paint(QPainter& painter) override;
    // Where the caption stands, right of the glyph, when the button is up.
    QRect CaptionRect() const;

  protected:
    void Apply(unsigned what) override;

  private:
    TBitBtnKind kind_ = TBitBtnKind::bkCustom;
    bool default_ = false;
    bool cancel_ = false;
    bool ownCaption_ = false;
    bool framed_ = false;  // drawn as the button Enter clicks
};

TBitBtnKind BitBtnKindFromText(std::string_view text);

}  // namespace vcl
