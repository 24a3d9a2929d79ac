#include "ui/Unit1.h"
#include "vcl/application.h"

int main() {
    vcl::Application->Initialize();
    vcl::Application->CreateForm(ui::Form1);
    return vcl::Application->Run();
}
