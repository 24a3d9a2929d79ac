// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusMessage>
#include <optional>

// Requests Qt's side of the accessibility bus answers badly: it leaves a
// client waiting for ever, or answers and writes a warning to stderr for
// every such request. The guard answers these itself, on every Qt version
// the same way (measured on Qt 6.4.2 and 6.8.2; tests/bus_client_test.cpp
// sends every method to every kind of node and holds each answer):
//   - Text.GetBoundedRanges: Qt 6.4 marshals a type it never registered
//     ("QDBusMarshaller: type QList<QSpiTextRange> ... not registered") and
//     sends no reply; the caller waits its whole timeout.
//   - Component.ScrollTo and ScrollToPoint, Text.ScrollSubstringTo and
//     ScrollSubstringToPoint, Action.GetLocalizedName: Qt 6.8 warns that it
//     does not implement them (or the scroll type); the last is answered
//     with the action's localized name.
//   - The Application or TableCell interface asked of a node that is none,
//     a table's row or column of a child that is no cell: Qt 6.8 warns that
//     it "could not find" the interface.
//   - Properties.Get of Value.Text (at-spi 2.56, which Orca 48 asks for every
//     value it presents) and of Accessible.Locale: Qt 6.8 warns that it
//     "does not implement" them. The guard answers the value's text and the
//     German of every node.
//   - Properties.Get of the application's Accessible.Parent: Qt's side
//     names the program itself, a loop for a client that walks up; the
//     guard names the desktop by the registry's own name, which stays right
//     when the registry starts anew.
//   - A node that is gone (a cell or an announcement renewed, asked for by a
//     reader that kept its path): Qt 6.8 warns "Could not find accessible on
//     path".
//   - A coordinate type outside screen, window and parent: Qt 6.8 warns
//     "Unknown value ... for AT-SPI coord type".
//   - A table's cell outside the table by row and column: Qt 6.8 warns
//     "GetIndexAt( -1 , -1 ) did not find a cell".
namespace vcl::bus {

// The guard's own answer to `request`, or none where Qt's side may answer.
std::optional<QDBusMessage> OwnAnswer(const QDBusMessage& request);

// The answer to send once Qt's side has acted on `request`, where it acts
// and never answers: Properties.Set of Application.Id, which Qt's side
// (6.4.2 and 6.8.2) keeps without a reply, so that the caller waits its whole
// timeout.
std::optional<QDBusMessage> AnswerAfterQt(const QDBusMessage& request);

}  // namespace vcl::bus
