// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace vcl {

// A one-line text field whose pastes and drops insert only what is a text:
// every way in (Ctrl+V, Shift+Insert, the middle button, the context menu,
// a drop) asks InsertableText first, as the memo does.
class LineEditWidget : public QLineEdit {
  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    bool CanPaste(QClipboard::Mode mode) const;
    void Paste(QClipboard::Mode mode);
};

}  // namespace vcl
