// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/state.h"

#include <QCoreApplication>
#include <utility>

namespace vcl::access {

namespace {

// The one state there is while Qt runs.
QPointer<State> current;

}  // namespace

State::State(PaintedNodeMaker makePainted)
    : QObject(QCoreApplication::instance()),
      announcing(new QTimer(this)),
      makePainted(std::move(makePainted)) {
    announcing->setSingleShot(true);
    current = this;
}

State::~State() = default;

State* TheState() {
    return current;
}

}  // namespace vcl::access
