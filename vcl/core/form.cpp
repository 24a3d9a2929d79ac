// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/core/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <optional>

#include "vcl/base/property_text.h"
#include "vcl/core/changes.h"
#include "vcl/core/dialog_key.h"
#include "vcl/core/guard.h"
#include "vcl/core/handler.h"
#include "vcl/paint/colors.h"
#include "vcl/paint/icon_file.h"
#include "vcl/platform/screen_fit.h"

namespace vcl {

// Puts a form on the screen: a window, in it a scroll area, and in that the client area that
// paints the controls without a widget. Window events reach the form through FormWindow, recorded
// changes through Apply. Place keeps the frame and rectangle it used in frame_ and placed_;
// FrameMayHaveChanged and ScreenChanged compare with them to tell a window still as the form
// placed it from one the user changed. Keys go from DialogKey through DialogKeyTarget to the
// control that answers them, and focusPlace_ remembers where in the tab order the focus was given
// up.
class FormWindow : public QWidget {
  public:
    explicit FormWindow(TForm* form) : form_(form) {}
    TForm* Form() const { return form_; }

  protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        // The close is accepted by now and the outcome here is not looked at, so the form hears of
        // the close but cannot refuse it.
        Guarded([this] { form_->WindowClosed(); });
    }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::PaletteChange)
            Guarded([this] { form_->SystemColorsChanged(); });
        // The desktop tells every widget of a new theme, one after the other;
        // once all have heard of it:
        if (event->type() == QEvent::ThemeChange)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    InheritDesktopPalette();
                    Guarded([this] { form_->SystemColorsChanged(); });
                },
                Qt::QueuedConnection);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        Guarded([this] {
            form_->UpdateScrollRange();
            form_->FrameMayHaveChanged();
        });
    }
    // The window manager moves the window into its frame once it framed it.
    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        Guarded([this] { form_->FrameMayHaveChanged(); });
    }
    bool focusNextPrevChild(bool next) override {
        bool moved = false;
        // When the window itself has the focus, a control gave it up, and Tab goes on from that
        // control's place. If there is no such place, or the step fails, `moved` stays false and
        // Qt's own order decides.
        if (focusWidget() == this) Guarded([&] { moved = form_->FocusOnFromPlace(next); });
        return moved || QWidget::focusNextPrevChild(next);
    }

  private:
    // A scheme chosen while the window is shown (qt6ct's) leaves the old
    // scheme's colours behind as palettes of widgets' own, where Qt's style
    // was made anew. Every widget takes the desktop's palette again, as when
    // the window opened; the controls then set their own colours anew.
    void InheritDesktopPalette() {
        // An empty palette sets no colour role, so the widget inherits them all again.
        // findChildren leaves out the window itself, whose palette Apply sets.
        for (QWidget* widget : findChildren<QWidget*>())
            if (widget->testAttribute(Qt::WA_SetPalette)) widget->setPalette(QPalette());
    }

    TForm* form_;
};

namespace {

// The form's client area, on which it paints the controls without a widget.
class ClientArea : public QWidget {
  public:
    // Qt no longer fills the background before a paint, so PaintHosted has to cover the whole
    // region; it gives the form's colour to what no control covers.
    explicit ClientArea(TForm* form) : form_(form) { setAttribute(Qt::WA_OpaquePaintEvent); }

  protected:
    void paintEvent(QPaintEvent* event) override {
        Guarded([&] {
            QPainter painter(this);
            form_->PaintHosted(painter, event->region(), ToQColor(form_->Color()));
        });
    }

  private:
    TForm* form_;
};

// The work area a window at `point` opens in; none on the offscreen
// platform, whose screen is a stand-in that holds anything.
QRect WorkAreaAt(const QPoint& point) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return {};
    const QScreen* screen = QGuiApplication::screenAt(point);
    // A point on no screen, such as one left of the leftmost monitor, gets the primary screen's
    // work area.
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Lists the tab stops below `parent`, a container before its children. A negative TabOrder leaves
// out the control and all below it; equal values keep their order of insertion. Children with 2,
// -1, 1 and 1 come as third, fourth, first. Enabled and Visible are not asked here, since they can
// change between uses; CanTakeFocus asks them.
void CollectTabOrder(const TWinControl& parent, std::vector<TControl*>& list) {
    std::vector<TControl*> children;
    for (TControl* control : parent.Controls()) {
        if (control->TabOrder() >= 0) children.push_back(control);
    }
    std::stable_sort(children.begin(), children.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TControl* control : children) {
        if (control->TabStop()) list.push_back(control);
        if (auto* container = dynamic_cast<TWinControl*>(control))
            CollectTabOrder(*container, list);
    }
}

bool CanTakeFocus(const TControl* control) {
    return control->TabStop() && control->Enabled() && control->Visible();
}

}  // namespace

// A member of TControl, defined here rather than in control.cpp: only this
// file knows TForm whole, which the cast needs.
TForm* TControl::ParentForm() const {
    const TControl* control = this;
    while (control->parent_)
        control = control->parent_;
    return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

void TControl::GaveFocusToWindow() {
    if (TForm* form = ParentForm()) form->FocusLeftFrom(this);
}

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    window_ = new FormWindow(this);
    layout_ = new QVBoxLayout(window_);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    // The scroll area leaves the size of its content alone; UpdateScrollRange sets it.
    scroll_->setWidgetResizable(false);
    content_ = new ClientArea(this);
    // A screen reader walks from the scroll area straight to the controls:
    // its view and the client widget in it are no nodes of their own.
    scroll_->setProperty(detail::kHostProperty, QVariant::fromValue<TWinControl*>(this));
    scroll_->setWidget(content_);
    // The stretch of 1 gives the scroll area the height left over by the bottom-aligned controls,
    // which InsertControl adds below it without stretch.
    layout_->addWidget(scroll_, 1);
    SetWidget(window_);
    SetFont(TFont{});
    SetBounds(0, 0, 640, 480);
    // A screen that changes its size or its work area (a panel, a projector).
    const auto watchScreen = [this](QScreen* screen) {
        for (auto signal : {&QScreen::geometryChanged, &QScreen::availableGeometryChanged})
            QObject::connect(screen, signal, window_,
                             [this] { Guarded([this] { ScreenChanged(); }); });
    };
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, window_, watchScreen);
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        focusWatch_ = QObject::connect(
            application, &QApplication::focusChanged, window_,
            [this](QWidget* before, QWidget* now) {
                // Focus on a widget inside the window makes the remembered place out of date.
                // Focus on the window itself keeps it, as that is when it is needed, and so does a
                // change to another window.
                if (now && now != window_ && now->window() == window_) focusPlace_ = nullptr;
                if ((before && before->window() == window_) || (now && now->window() == window_))
                    Guarded([this] { UpdateEnterTarget(); });
            });
}

TForm::~TForm() {
    // Destroying the controls moves the focus; the form must not hear of it.
    QObject::disconnect(focusWatch_);
    // The controls go first, while the form they sit on is still whole.
    DestroyComponents();
}

QWidget* TForm::ClientWidget() const {
    return content_;
}

QWidget* TForm::NodeWidget() const {
    return scroll_;
}

void TForm::InsertControl(TControl* control) {
    TWinControl::InsertControl(control);
    // Alignment and widget are read once, here, so both must be set before the control gets its
    // parent. The layout makes the widget a child of the window, outside the scrolled content, so
    // it stays in view.
    if (control->Align() == TAlign::alBottom) layout_->addWidget(control->Widget());
}

void TForm::Apply(unsigned what) {
    if (what & kGeometry) Place();
    if (what & kContent) {
        window_->setWindowTitle(QString::fromStdString(Caption()));
        QPalette palette;  // the rest follows the desktop's scheme
        palette.setColor(QPalette::Window, ToQColor(Color()));
        content_->setPalette(palette);
        window_->setPalette(palette);
        content_->update();
    }
}

QMargins TForm::Frame() const {
    // Until the window manager framed the window, the described frame stands in.
    const QWindow* handle = window_->windowHandle();
    if (!handle || !window_->isVisible()) return kDescribedFrame;
    return handle->frameMargins();
}

void TForm::Place() {
    const QRect described(Left(), Top(), Width(), Height());
    // Stored before the window moves: move and resize bring events that call FrameMayHaveChanged,
    // which would otherwise find the old frame and ask for another placing.
    frame_ = Frame();
    const QSize describedFrame(kDescribedFrame.left() + kDescribedFrame.right(),
                               kDescribedFrame.top() + kDescribedFrame.bottom());
    const WindowPlace place =
        PlaceWindow(described, describedFrame, frame_, WorkAreaAt(described.topLeft()));
    // Qt's move counts the frame in and its resize leaves it out, hence one rectangle with the
    // frame and one size without.
    window_->move(place.frame.topLeft());
    window_->resize(place.client);
    placed_ = place.frame;
}

void TForm::FrameMayHaveChanged() {
    if (!window_->isVisible() || Frame() == frame_) return;
    // A window the user has resized meanwhile keeps its size.
    if (window_->size() == placed_.size().shrunkBy(frame_))
        Changed(kGeometry);
    else
        frame_ = Frame();
}

void TForm::ScreenChanged() {
    if (!window_->isVisible()) return;
    const QRect now = window_->frameGeometry();
    // Where it still lies as the form placed it, it is placed as at opening;
    // where the user moved it, it is only brought back into the work area.
    if (now == placed_) {
        Changed(kGeometry);
        return;
    }
    const QRect available = WorkAreaAt(now.center());
    const QRect fitted = FitIntoWorkArea(now, available);
    if (fitted == now) return;
    // placed_ stays as it was, so the window goes on counting as moved by the user.
    window_->move(fitted.topLeft());
    // `fitted` includes the frame, which is taken off for resize; a frame larger than the work
    // area would leave a negative size, so at least 1 by 1 remains.
    window_->resize(fitted.size().shrunkBy(frame_).expandedTo(QSize(1, 1)));
}

void TForm::SetIconData(std::span<const unsigned char> data) {
    const QImage image = DecodeIconFile(data);
    if (image.isNull()) throw EVclError("Das Symbol ist keine Symboldatei");
    window_->setWindowIcon(QIcon(QPixmap::fromImage(image)));
}

void TForm::SetProperty(std::string_view name, std::string_view value) {
    // BorderStyle and Position have one accepted value each, the way the form behaves anyway, so
    // nothing is stored; another value throws instead of being passed over.
    if (name == "BorderStyle") {
        if (value != "bsSizeable")
            throw EVclError("Nur ein Rahmen mit veränderbarer Größe wird unterstützt");
    } else if (name == "AutoScroll") {
        const auto policy = ParseBool(value) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        scroll_->setHorizontalScrollBarPolicy(policy);
        scroll_->setVerticalScrollBarPolicy(policy);
    } else if (name == "Position") {
        if (value != "poDesigned") throw EVclError("Nur die entworfene Position wird unterstützt");
    } else {
        TWinControl::SetProperty(name, value);
    }
}

void TForm::SetEvent(std::string_view name, const MethodRef& handler) {
    static constexpr EventField<TForm> kEvents[] = {{"OnCreate", &TForm::OnCreate}};
    if (!SetEventFrom(kEvents, name, handler)) TWinControl::SetEvent(name, handler);
}

void TForm::Loaded() {
    TWinControl::Loaded();
    const std::vector<TControl*> order = TabOrderList();
    // Chains neighbours in pairs: A, B, C give (A, B) and (B, C). A control that is a tab stop
    // must have a widget of its own, since it is used here unchecked.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->Widget(), order[i]->Widget());
    UpdateEnterTarget();
}

void TForm::UpdateScrollRange() {
    int right = 0, bottom = 0;
    for (TControl* control : Controls()) {
        // Bottom-aligned controls sit in the window's layout, outside the content, and do not
        // widen it.
        if (control->Align() != TAlign::alNone) continue;
        right = std::max(right, control->Left() + control->Width());
        bottom = std::max(bottom, control->Top() + control->Height());
    }
    // The size without scroll bars, so that the result does not depend on which bars happen to be
    // shown.
    const QSize viewport = scroll_->maximumViewportSize();
    const bool scrollsAcross = right > viewport.width();
    const bool scrollsDown = bottom > viewport.height();
    // A scroll bar that appears takes room from the other direction.
    const int barExtent = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int width = viewport.width() - (scrollsDown ? barExtent : 0);
    const int height = viewport.height() - (scrollsAcross ? barExtent : 0);
    // With a viewport of 600 by 400, a bar of 16 and controls reaching to 500 and 450, only the
    // height overflows: the width left is 584 and the content becomes 584 by 450, filling the
    // viewport across and scrolling down.
    content_->resize(std::max(right, width), std::max(bottom, height));
}

void TForm::Show() {
    FlushChanges();
    UpdateScrollRange();
    window_->show();
    const std::vector<TControl*> order = TabOrderList();
    auto first = std::find_if(order.begin(), order.end(), CanTakeFocus);
    if (first != order.end()) (*first)->Widget()->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm::FocusLeftFrom(TControl* control) {
    // The pointer is compared with the tab order but not followed, so it may outlast its control.
    focusPlace_ = control;
    // Queued, so that the code that took the focus away returns first and FocusOnWayOn sees the
    // controls in the state they have by then.
    QMetaObject::invokeMethod(
        window_, [this] { Guarded([this] { FocusOnWayOn(); }); }, Qt::QueuedConnection);
}

void TForm::FocusOnWayOn() {
    // Something else in the window has taken the focus meanwhile and keeps it.
    if (window_->focusWidget() != window_) return;
    // The default control is preferred, then the cancel control; a target that cannot take the
    // focus is passed over, and last comes the next place in the tab order.
    for (TDialogKey key : {TDialogKey::Enter, TDialogKey::Escape}) {
        TControl* target = DialogKeyTarget(key);
        if (target && target->Widget() && CanTakeFocus(target)) {
            target->Widget()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    FocusOnFromPlace(true);
}

bool TForm::FocusOnFromPlace(bool forward) {
    const std::vector<TControl*> order = TabOrderList();
    const auto place = std::find(order.begin(), order.end(), focusPlace_);
    if (place == order.end()) return false;
    const auto count = std::ptrdiff_t(order.size());
    const std::ptrdiff_t from = place - order.begin();
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        // Adding `count` keeps the dividend from going negative: of four controls, one step back
        // from 0 gives (0 - 1 + 4) % 4 = 3, one step on from 3 gives 0. The last step returns to
        // the starting place, so that control is tried after all the others.
        TControl* control = order[std::size_t((from + (forward ? step : -step) + count) % count)];
        if (!CanTakeFocus(control)) continue;
        control->Widget()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

void TForm::Close() {
    window_->close();
}

bool TForm::Showing() const {
    return window_->isVisible();
}

void TForm::WindowClosed() {
    if (OnWindowClosed) OnWindowClosed();
}

// The window without its frame, but with the room that scroll bars and bottom-aligned controls
// take.
int TForm::ClientWidth() const {
    return window_->width();
}
int TForm::ClientHeight() const {
    return window_->height();
}

// Climbs from an inner widget, such as a part of a composite control, to the nearest control of
// this form. The form itself does not count, so focus on the bare window gives null.
TControl* TForm::ControlOf(const QWidget* widget) const {
    for (; widget; widget = widget->parentWidget()) {
        TControl* control = ControlOfWidget(widget);
        if (control && control != this && control->ParentForm() == this) return control;
    }
    return nullptr;
}

TControl* TForm::ActiveControl() const {
    // The application's focus, so null while another application is active; DialogKeyTarget asks
    // the window instead, which remembers its focus widget.
    return ControlOf(QApplication::focusWidget());
}

std::vector<TControl*> TForm::TabOrderList() const {
    std::vector<TControl*> list;
    CollectTabOrder(*this, list);
    return list;
}

TControl* TForm::DialogKeyTarget(TDialogKey key, QChar letter) const {
    TControl* focused = ControlOf(window_->focusWidget());
    // A key the focused control keeps has no target at all, not even the default control.
    // Otherwise the focused control comes first, then the others.
    if (focused && focused->KeepsDialogKey(key)) return nullptr;
    if (focused && focused->Enabled() && focused->AnswersDialogKey(key, letter, true))
        return focused;
    TControl* found = nullptr;
    ForEachControl(*this, [&](TControl& control) {
        if (control.Enabled() && control.Visible() && control.AnswersDialogKey(key, letter, false))
            found = &control;
        // Stops at the first match, so of two captions that underline the same letter the one
        // inserted first wins.
        return !found;
    });
    return found;
}

void TForm::SystemColorsChanged() {
    TControl::SystemColorsChanged();
    ForEachControl(*this, [](TControl& control) {
        control.SystemColorsChanged();
        return true;
    });
    content_->update();
}

void TForm::UpdateEnterTarget() const {
    const TControl* target = DialogKeyTarget(TDialogKey::Enter);
    ForEachControl(*this, [target](TControl& control) {
        // Each control is told, so the one that answered Enter before learns that it no longer
        // does; without a target all hear false.
        control.ShowTakesEnter(&control == target);
        return true;
    });
}

bool TForm::DialogKey(const QKeyEvent& event) {
    const std::optional<TDialogKey> key = DialogKeyOf(event);
    if (!key) {
        // No dialog key: with Ctrl held it is offered to OnShortCut, and false lets it go on to
        // the control.
        if (!OnShortCut || !(event.modifiers() & Qt::ControlModifier)) return false;
        bool taken = false;
        RunHandler([&] { taken = OnShortCut(event.keyCombination()); });
        return taken;
    }
    const QChar letter = *key == TDialogKey::Accelerator ? QChar(event.key()).toUpper() : QChar();
    TControl* target = DialogKeyTarget(*key, letter);
    if (target) {
        target->PressDialogKey(*key);
        return true;
    }
    const bool answerable =
        *key == TDialogKey::Enter || *key == TDialogKey::Escape || *key == TDialogKey::Help;
    // DialogKeyTarget gives null both when nobody answers and when the focused control keeps the
    // key. Asked again here to tell them apart: a kept key, such as Enter in a memo, must go on to
    // the control and not to OnKeyUnanswered.
    const TControl* focused = ControlOf(window_->focusWidget());
    if (!answerable || !OnKeyUnanswered || (focused && focused->KeepsDialogKey(*key))) return false;
    RunHandler([this, key = *key] { OnKeyUnanswered(key); });
    return true;
}

}  // namespace vcl
