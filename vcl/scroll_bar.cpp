/*
 * Presents a horizontal or vertical QScrollBar as a control. Range, position and steps are kept in
 * the Qt widget alone, and the getters and setters pass straight through to it. Properties given
 * by name are parsed and end in the same setters, while names not known here go on to TControl.
 * Changes of the value come back through Qt's signal and reach OnChange by way of the
 * application's HandleEvent.
 */
#include "vcl/scroll_bar.h"

#include <QScrollBar>

#include "vcl/application.h"

namespace vcl {

TScrollBar::TScrollBar(TComponent* AOwner) : TControl(AOwner) {
    auto* bar = new QScrollBar(Qt::Horizontal);
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setTracking(true);
    // The bar is also the context object, so the connection ends with it. The signal comes for
    // values set by code as well as by the user, hence the check that keeps OnChange quiet during
    // loading.
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [this] {
        if (OnChange && !Loading()) Application->HandleEvent([this] { OnChange(this); });
    });
    SetWidget(bar);
}

QScrollBar* TScrollBar::Bar() const {
    // The cast holds because the constructor sets a QScrollBar as the widget.
    return static_cast<QScrollBar*>(Widget());
}

int TScrollBar::Min() const {
    return Bar()->minimum();
}
int TScrollBar::Max() const {
    return Bar()->maximum();
}
int TScrollBar::Position() const {
    return Bar()->value();
}
int TScrollBar::SmallChange() const {
    return Bar()->singleStep();
}
int TScrollBar::LargeChange() const {
    return Bar()->pageStep();
}
void TScrollBar::SetMin(int value) {
    Bar()->setMinimum(value);
}
void TScrollBar::SetMax(int value) {
    Bar()->setMaximum(value);
}
// Qt forces the value into the current range, so the range has to be set first: with Qt's default
// maximum of 99, a position of 500 becomes 99 and stays there when the maximum is raised later.
void TScrollBar::SetPosition(int value) {
    Bar()->setValue(value);
}
void TScrollBar::SetSmallChange(int value) {
    Bar()->setSingleStep(value);
}
void TScrollBar::SetLargeChange(int value) {
    Bar()->setPageStep(value);
}

void TScrollBar::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Min")
        SetMin(ParseInt(value));
    else if (name == "Max")
        SetMax(ParseInt(value));
    else if (name == "Position")
        SetPosition(ParseInt(value));
    else if (name == "SmallChange")
        SetSmallChange(ParseInt(value));
    else if (name == "LargeChange")
        SetLargeChange(ParseInt(value));
    else if (name == "PageSize") {
        // The thumb keeps the style's own length; a page step is LargeChange.
        if (ParseInt(value) != 0) throw EVclError("only PageSize 0 is supported");
    } else if (name == "Kind") {
        // Any value other than "sbVertical" gives a horizontal bar, without an error.
        Bar()->setOrientation(value == "sbVertical" ? Qt::Vertical : Qt::Horizontal);
    } else {
        TControl::SetProperty(name, value);
    }
}

void TScrollBar::SetEvent(std::string_view name, const MethodRef& handler) {
    if (name == "OnChange")
        OnChange = std::get<TNotifyEvent>(handler);
    else
        TControl::SetEvent(name, handler);
}

}  // namespace vcl
