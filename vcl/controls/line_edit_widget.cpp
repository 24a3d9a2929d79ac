// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls/line_edit_widget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <memory>

#include "vcl/controls/insertable_text.h"

namespace vcl {

namespace {
// The standard menu's paste, known by the shortcut its text shows (Qt gives
// the actions of this menu no names).
QAction* PasteActionOf(const QMenu& menu) {
    // The menu text ends in a tab and the shortcut, as in "Paste\tCtrl+V". With the tab included,
    // a longer shortcut that merely ends the same way does not match.
    const QString shortcut =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu.actions())
        if (action->text().endsWith(shortcut)) return action;
    // The caller then shows the menu unchanged.
    return nullptr;
}

}  // namespace

bool LineEditWidget::CanPaste(QClipboard::Mode mode) const {
    return !isReadOnly() && InsertableText(QGuiApplication::clipboard()->mimeData(mode));
}

// The clipboard is read again here, since it may have changed after CanPaste enabled the menu
// entry. The text inserted replaces a selection; without a usable text the selection stays.
void LineEditWidget::Paste(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    if (const auto text = InsertableText(QGuiApplication::clipboard()->mimeData(mode)))
        insert(*text);
}

void LineEditWidget::keyPressEvent(QKeyEvent* event) {
    // On X11 the paste keys are Ctrl+V, Shift+Insert and F18.
    if (event->matches(QKeySequence::Paste)) {
        Paste(QClipboard::Clipboard);
        // The key counts as handled even when nothing was inserted: passed on, it would reach Qt's
        // own paste, which does not ask InsertableText.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void LineEditWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Where the platform has no mouse selection, the middle button goes to QLineEdit like the
    // others.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        Paste(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void LineEditWidget::contextMenuEvent(QContextMenuEvent* event) {
    // The caller owns the menu Qt creates; exec returns only once it is closed, so it can be freed
    // at the end of this method.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (QAction* paste = PasteActionOf(*menu)) {
        // Without this, Qt's own paste would run beside the one connected next.
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
        paste->setEnabled(CanPaste(QClipboard::Clipboard));
    }
    menu->exec(event->globalPos());
}

void LineEditWidget::dragEnterEvent(QDragEnterEvent* event) {
    // An ignored event tells the drag's source that the field does not take it.
    if (isReadOnly() || !InsertableText(event->mimeData())) return event->ignore();
    QLineEdit::dragEnterEvent(event);
}

void LineEditWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (isReadOnly() || !InsertableText(event->mimeData())) return event->ignore();
    QLineEdit::dragMoveEvent(event);
}

void LineEditWidget::dropEvent(QDropEvent* event) {
    // Asked once more before QLineEdit inserts the data by its own means.
    if (isReadOnly() || !InsertableText(event->mimeData())) return event->ignore();
    QLineEdit::dropEvent(event);
}

}  // namespace vcl
