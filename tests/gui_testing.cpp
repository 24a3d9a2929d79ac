#include "gui_testing.h"

#include <QApplication>

#include "vcl/application.h"
#include "vcl/form.h"

namespace gui_testing {

std::vector<std::string>& ErrorBoxMessages() {
    static std::vector<std::string> messages;
    return messages;
}

void Settle() {
    vcl::Application->ProcessMessages();
}

QPoint InWindow(const vcl::TControl& control) {
    return control.Widget()->mapTo(control.Widget()->window(), QPoint(0, 0));
}

std::string FocusedName(const vcl::TForm& form) {
    const vcl::TControl* focused = form.ActiveControl();
    return focused ? focused->Name() : "";
}

}  // namespace gui_testing
