// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleInterface>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <unordered_map>
#include <vector>

#include "vcl/access/speech_pace.h"
#include "vcl/core/control.h"

// What the layer keeps of the screen readers' side, for one start of Qt:
// held by one object, made where accessibility is installed and gone with
// the application object. Only vcl/access/ includes it.
namespace vcl::access {

class LayerNode;
class TableNode;
class CellCursorNode;

// Where a control lies in a table of cells: the table (and its node), and
// its index there.
struct CellPlace {
    TableNode* table;
    QAccessibleInterface* tableNode;
    int index;
};

class State final : public QObject {
  public:
    // Makes the node of a control its host paints: as a cell where it is one.
    using PaintedNodeMaker = std::function<LayerNode*(TControl* control)>;
    explicit State(PaintedNodeMaker makePainted);
    ~State() override;

    // The layer's node of each control that has one.
    std::unordered_map<const TControl*, LayerNode*> nodes;
    // Every control read as a cell, and the tables they make.
    std::unordered_map<const TControl*, CellPlace> cellPlaces;
    std::vector<TableNode*> tables;
    // The nodes of the grids' keyboard cursors.
    std::vector<CellCursorNode*> cursors;
    // What is to be said, at the pace of speech, and where it is heard.
    SpeechPace pace;
    QPointer<QWidget> announcingHost;
    QTimer* announcing;

    const PaintedNodeMaker makePainted;
};

// The state of the Qt that runs; null before accessibility is installed and
// once the application object has gone.
State* TheState();

}  // namespace vcl::access
