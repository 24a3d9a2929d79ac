// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <span>
#include <vector>

#include "vcl/core/control.h"

class QKeyEvent;
class QScrollArea;
class QVBoxLayout;

namespace vcl {

class FormWindow;

// A top-level window. Its place and size are those of the frame; the client
// area scrolls when it is smaller than the controls it holds, while a control
// docked at the bottom stays at the bottom edge.
class TForm : public TWinControl {
  public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    TNotifyEvent OnCreate;
    // Enter, Esc or F1 that no control takes (Enter with no default button
    // enabled, Esc with no cancel button): a user who cannot see that
    // nothing happened still gets an answer. Not for a key the focused
    // control keeps (Enter in a memo).
    std::function<void(TDialogKey Key)> OnKeyUnanswered;
    // A key with Ctrl, before the focused control sees it: true where the
    // handler took it (a shortcut of the whole window), else the control
    // gets it.
    std::function<bool(QKeyCombination Key)> OnShortCut;
    // For the application object: the user closed the window.
    std::function<void()> OnWindowClosed;

    void Show();
    void Close();
    bool Showing() const;
    int ClientWidth() const;
    int ClientHeight() const;
    // The window's icon, as the bytes of an icon file.
    void SetIconData(std::span<const unsigned char> data);
    // The top-level widget; Widget() is the same.
    QWidget* Window() const { return Widget(); }
    QWidget* ClientWidget() const override;
    // The scroll area round the client widget: its node holds the controls'.
    QWidget* NodeWidget() const override;

    // The control that holds the keyboard focus, or null.
    TControl* ActiveControl() const;
    // The control whose widget is `widget` or holds it.
    TControl* ControlOf(const QWidget* widget) const;
    // Every control that Tab may reach, in the order Tab visits them.
    std::vector<TControl*> TabOrderList() const;
    // Enter, Esc and Alt with an underlined letter; true when a control took the key.
    bool DialogKey(const QKeyEvent& event);
    // The control that the key would click now, or null.
    TControl* DialogKeyTarget(TDialogKey key, QChar letter = {}) const;
    // Tells every control whether Enter clicks it now: when the focus moved
    // or a button changed what it answers.
    void UpdateEnterTarget() const;
    // A control that had the focus and can no longer take it gave it to the
    // window: Tab and Shift+Tab go on from its place in the tab order. Once
    // the handler's changes are shown, the button that now leads on takes
    // the focus: the one Enter clicks, else the one Esc clicks (STOP, once
    // OK started a run), else the next control in the tab order. A screen
    // reader's user hears where they are, never the bare window.
    void FocusLeftFrom(TControl* control);
    // Shows the form and every control anew in the desktop's changed colours.
    void SystemColorsChanged();

    void SetProperty(std::string_view name, std::string_view value) override;
    void SetEvent(std::string_view name, const MethodRef& handler) override;
    void Loaded() override;

    // The frame that the described outer size includes around the client area
    // (16 x 38 in all), standing in for the window manager's until it framed
    // the window.
    static constexpr QMargins kDescribedFrame{8, 30, 8, 8};

  protected:
    void InsertControl(TControl* control) override;
    void Apply(unsigned what) override;

  private:
    friend class FormWindow;
    void WindowClosed();
    void UpdateScrollRange();
    // Tab or Shift+Tab while the window itself has the focus; whether it moved.
    bool FocusOnFromPlace(bool forward);
    // The window itself has the focus: the button that leads on takes it.
    void FocusOnWayOn();
    // The window's frame: the window manager's once it framed the window.
    QMargins Frame() const;
    // Puts the window where it is described, in the frame it has, as far as
    // the work area holds it.
    void Place();
    // Placed anew in its real frame once the window manager framed it.
    void FrameMayHaveChanged();
    // The screen's size or work area changed.
    void ScreenChanged();

    FormWindow* window_;
    QMetaObject::Connection focusWatch_;
    TControl* focusPlace_ = nullptr;
    QScrollArea* scroll_;
    QWidget* content_;
    QVBoxLayout* layout_;
    QMargins frame_ = kDescribedFrame;  // the frame the window was placed in
    QRect placed_;                      // where its frame was placed
};

}  // namespace vcl
