// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "test_form.h"

namespace gui_testing {

namespace {

// clang-format off
const vcl::FormDescription TestFormDescription{
    .Class = "TTestForm",
    .Name = "TestForm",
    .Props = {{"Caption", "Prüfung"}, {"Left", "10"}, {"Top", "10"},
              {"Width", "616"}, {"Height", "438"}},
    .Events = {{"OnCreate", "FormCreate"}},
    .Controls = {
        {.Class = "TPanel", .Name = "Panel1", .Parent = "TestForm",
         .Left = 0, .Top = 0, .Width = 600, .Height = 400, .TabOrder = 1},
        {.Class = "TLabel", .Name = "Label1", .Parent = "Panel1",
         .Left = 10, .Top = 10, .Width = 20, .Height = 13, .Props = {{"Caption", "1"}}},
        {.Class = "TEdit", .Name = "Edit1", .Parent = "Panel1",
         .Left = 10, .Top = 30, .Width = 80, .Height = 24, .TabOrder = 3,
         .Props = {{"Text", "alt"}}},
        {.Class = "TMemo", .Name = "Memo1", .Parent = "Panel1",
         .Left = 300, .Top = 10, .Width = 200, .Height = 100, .TabOrder = 2},
        {.Class = "TScrollBar", .Name = "ScrollBar1", .Parent = "Panel1",
         .Left = 10, .Top = 130, .Width = 400, .Height = 17, .TabOrder = 0,
         .Props = {{"Min", "10"}, {"Max", "1000"}, {"Position", "20"}, {"SmallChange", "1"},
                   {"LargeChange", "100"}, {"PageSize", "0"}},
         .Events = {{"OnChange", "ScrollBar1Change"}}},
        {.Class = "TUpDown", .Name = "UpDown1", .Parent = "Panel1",
         .Left = 100, .Top = 30, .Width = 17, .Height = 33, .TabOrder = 4,
         .Props = {{"Min", "100"}, {"Max", "500"}, {"Increment", "100"}, {"Position", "200"}},
         .Events = {{"OnClick", "UpDown1Click"}}},
        {.Class = "TBitBtn", .Name = "BitBtn1", .Parent = "Panel1",
         .Left = 10, .Top = 200, .Width = 137, .Height = 25, .TabOrder = 5,
         .Props = {{"Kind", "bkOK"}}, .Events = {{"OnClick", "BitBtn1Click"}}},
        {.Class = "TBitBtn", .Name = "BitBtn2", .Parent = "Panel1",
         .Left = 10, .Top = 230, .Width = 137, .Height = 25, .TabOrder = 6,
         .Props = {{"Caption", "STOP"}, {"Kind", "bkCancel"}},
         .Events = {{"OnClick", "BitBtn2Click"}}},
        {.Class = "TBitBtn", .Name = "BitBtn3", .Parent = "Panel1",
         .Left = 10, .Top = 260, .Width = 137, .Height = 25, .TabOrder = 7,
         .Props = {{"Kind", "bkRetry"}}, .Events = {{"OnClick", "BitBtn3Click"}}},
        {.Class = "TBitBtn", .Name = "BitBtn4", .Parent = "Panel1",
         .Left = 10, .Top = 290, .Width = 137, .Height = 25, .TabOrder = 8,
         .Props = {{"Kind", "bkClose"}}},
        {.Class = "TTimer", .Name = "Timer1", .Parent = "",
         .Props = {{"Interval", "1"}, {"Enabled", "true"}, {"Enabled", "false"}},
         .Events = {{"OnTimer", "Timer1Timer"}}},
    }};
// clang-format on

}  // namespace

// Ties the window's description to the C++ class by name. Each handler named under .Events in
// TestFormDescription, such as "ScrollBar1Change", has an entry of the same spelling in .Methods,
// so renaming a handler means changing the string in both places as well as the member function.
// The fields come from TTESTFORM_COMPONENTS, the list that also declares them in the header, so a
// new component needs a line there and an entry in the description. BitBtn4 names no event and
// therefore has no method here.
const vcl::FormClass<TTestForm>& TTestForm::Class() {
    using vcl::Method;
    using BoundForm = TTestForm;
    // Built at the first call and kept until the program ends. Being local, it is set up after
    // TestFormDescription, provided that no static initializer of another source file calls
    // Class() earlier. The handlers do not all share one signature: UpDown1Click also takes the
    // button that was pressed, while the others take only the sender.
    static const vcl::FormClass<TTestForm> formClass{
        .Description = TestFormDescription,
        .Fields = {TTESTFORM_COMPONENTS(VCL_BINDING)},
        .Methods = {Method("FormCreate", &TTestForm::FormCreate),
                    Method("ScrollBar1Change", &TTestForm::ScrollBar1Change),
                    Method("UpDown1Click", &TTestForm::UpDown1Click),
                    Method("BitBtn1Click", &TTestForm::BitBtn1Click),
                    Method("BitBtn2Click", &TTestForm::BitBtn2Click),
                    Method("BitBtn3Click", &TTestForm::BitBtn3Click),
                    Method("Timer1Timer", &TTestForm::Timer1Timer)}};
    // The reference stays valid for the rest of the program, and later calls return the same
    // object.
    return formClass;
}

}  // namespace gui_testing
