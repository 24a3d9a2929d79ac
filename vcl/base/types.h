// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace vcl {

class TObject;

// 0x00BBGGRR, or with the top bit set the index of a system colour.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x00000000;
constexpr TColor clGreen = 0x00008000;
constexpr TColor clNavy = 0x00800000;
constexpr TColor clGray = 0x00808080;
constexpr TColor clSilver = 0x00C0C0C0;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clLime = 0x0000FF00;
constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clSkyBlue = 0x00F0CAA6;

constexpr TColor clSystemColor = 0x80000000;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum class TUDBtnType { btNext, btPrev };
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;

// What the layer raises: a description it cannot load, a value it cannot take.
// Its messages are German, as the program's texts are.
class EVclError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An index outside a list of the layer's.
class EListError : public EVclError {
  public:
    using EVclError::EVclError;
};

}  // namespace vcl
