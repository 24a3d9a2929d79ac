// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QStringList>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "vcl/access/announcements.h"
#include "vcl/access/text_items.h"
#include "vcl/access/widget_node.h"
#include "vcl/controls/status_bar.h"

namespace vcl::access {

namespace {

// One field of a status bar.
class StatusPanelNode : public LeafNode, public LayerNode {
  public:
    StatusPanelNode(TStatusBar* bar, int index) : bar_(bar), index_(index) {}

    QAccessibleInterface* Interface() override { return this; }
    Snapshot Now() const override { return {text(QAccessible::Name), {}, {}, true}; }

    bool isValid() const override { return index_ < bar_->PanelCount(); }
    QWindow* window() const override { return bar_->Widget()->window()->windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(bar_->Widget());
    }
    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Name || !isValid()) return {};
        return FromStd(bar_->Panel(index_).Text());
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect place = bar_->PanelRect(index_);
        return QRect(bar_->Widget()->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return {}; }
    // A caption labels its figure: under the mouse the figure is heard with it.
    Relations relations(QAccessible::Relation match) const override;

  private:
    TStatusBar* bar_;
    int index_;
};

// A status bar's fields read as one line of text, the fields parted by
// spaces: a screen reader's review asks a dozen questions of each node it
// walks, and three more of each line of a text, and one text of one line
// answers for all nine fields. A character lies where its field does, so a
// review's words stand where they are shown; the mouse finds the field
// itself, through the bar's table.
class StatusTextNode : public LeafNode, public ReadOnlyTextInterface, public LayerNode {
  public:
    explicit StatusTextNode(TStatusBar* bar) : bar_(bar) {}

    QAccessibleInterface* Interface() override { return this; }
    Snapshot Now() const override { return {{}, {}, WholeText(), true}; }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }
    bool isValid() const override { return true; }
    QWindow* window() const override { return bar_->Widget()->window()->windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(bar_->Widget());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int panel = PanelAt(QPoint(x, y));
        return panel < 0 ? nullptr : PanelNode(panel);
    }
    // A text to read, with no name of its own.
    using ReadOnlyTextInterface::text;
    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override {
        QRect bounds;
        for (int i = 0; i < bar_->PanelCount(); ++i)
            bounds |= ScreenRectOf(i);
        return bounds;
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

    // QAccessibleTextInterface: a character lies where its field does.
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) return {};
        const std::vector<int> starts = Starts();
        return ScreenRectOf(
            int(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1);
    }
    int offsetAtPoint(const QPoint& point) const override {
        const int panel = PanelAt(point);
        return panel < 0 ? -1 : Starts()[std::size_t(panel)];
    }

    // A field's own node, read under the mouse; no child of the text.
    StatusPanelNode* PanelNode(int index) const {
        auto found = panels_.find(index);
        if (found != panels_.end())
            return static_cast<StatusPanelNode*>(QAccessible::accessibleInterface(found->second));
        auto* node = new StatusPanelNode(bar_, index);
        node->Remember();
        panels_[index] = QAccessible::registerAccessibleInterface(node);
        return node;
    }
    void DropPanels() {
        for (auto& [index, id] : panels_)
            QAccessible::deleteAccessibleInterface(id);
        panels_.clear();
    }

  protected:
    QString WholeText() const override {
        QStringList fields;
        for (int i = 0; i < bar_->PanelCount(); ++i)
            fields.append(FromStd(bar_->Panel(i).Text()));
        return fields.join(u' ');
    }
    // A field's change is a change of the text.
    void ValueChanged(const QString& before, const QString& now) override {
        QAccessibleTextUpdateEvent event(this, 0, before, now);
        QAccessible::updateAccessibility(&event);
    }

  private:
    // Where each field begins in the text.
    std::vector<int> Starts() const {
        std::vector<int> starts;
        int offset = 0;
        for (int i = 0; i < bar_->PanelCount(); ++i) {
            starts.push_back(offset);
            offset += int(FromStd(bar_->Panel(i).Text()).size()) + 1;
        }
        return starts;
    }
    QRect ScreenRectOf(int index) const {
        const QRect place = bar_->PanelRect(index);
        return QRect(bar_->Widget()->mapToGlobal(place.topLeft()), place.size());
    }
    int PanelAt(const QPoint& point) const {
        for (int i = 0; i < bar_->PanelCount(); ++i)
            if (ScreenRectOf(i).contains(point)) return i;
        return -1;
    }

    TStatusBar* bar_;
    mutable std::unordered_map<int, QAccessible::Id> panels_;
};

Relations StatusPanelNode::relations(QAccessible::Relation match) const {
    Relations relations;
    if (!isValid()) return relations;
    auto* text = static_cast<StatusTextNode*>(parent()->child(0));
    const int label = bar_->Panel(index_).LabelIndex();
    if ((match & QAccessible::Label) && label >= 0 && label < bar_->PanelCount())
        relations.append({text->PanelNode(label), QAccessible::Label});
    if (match & QAccessible::Labelled)
        for (int i = 0; i < bar_->PanelCount(); ++i)
            if (i != index_ && bar_->Panel(i).LabelIndex() == index_)
                relations.append({text->PanelNode(i), QAccessible::Labelled});
    return relations;
}

// A status bar: its fields as one text, and after it the program's
// announcements: a screen reader speaks a notification inside a status bar
// as just its text. Its fields are also a table of one row, as the grid's
// cells are: a reader looks for the node under the mouse through a table,
// but not through a text, and so finds the field there, read alone.
class StatusBarNode : public WidgetNode<TStatusBar>,
                      public AnnouncementHost,
                      public ReadOnlyTableInterface {
  public:
    StatusBarNode(QWidget* widget, TStatusBar* bar)
        : WidgetNode(widget, bar), text_(new StatusTextNode(bar)), announcements_(widget) {
        text_->Remember();
        textId_ = QAccessible::registerAccessibleInterface(text_);
    }
    ~StatusBarNode() override {
        text_->DropPanels();
        QAccessible::deleteAccessibleInterface(textId_);
    }

    int childCount() const override { return 1 + announcements_.Count(); }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return text_;
        return index > 0 ? announcements_.At(index - 1) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* node) const override {
        if (node && node == text_) return 0;
        const int announcement = announcements_.IndexOf(node);
        return announcement < 0 ? -1 : 1 + announcement;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return text_->rect().contains(x, y) ? text_ : nullptr;
    }
    std::vector<LayerNode*> Parts() override { return {text_}; }
    Announcements& Spoken() override { return announcements_; }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return WidgetNode::interface_cast(type);
    }

    // QAccessibleTableInterface: one row of fields.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row != 0 || column < 0 || column >= columnCount()) return nullptr;
        return text_->PanelNode(column);
    }
    int columnCount() const override { return control_->PanelCount(); }
    int rowCount() const override { return 1; }

  private:
    StatusTextNode* text_;
    QAccessible::Id textId_;
    Announcements announcements_;
};

const NodeKind<StatusBarNode, TStatusBar> kStatusBars;

}  // namespace

}  // namespace vcl::access
