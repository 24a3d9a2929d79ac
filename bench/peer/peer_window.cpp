// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/peer/peer_window.h"

#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

#include "engine/sieve_step.h"

namespace peer {

namespace {

// Builds a window of plain Qt widgets around a sieve state of its own and shows that state in a
// grid of 400 cells, a list and a few labels. ShowState replaces the state and redraws everything;
// Tick advances it by one step, whose reports PeerReports turns into changes of single widgets.
// The view slider's value is the last number shown, and the grid's numbers and colours follow from
// it through FirstShown. The constructor must have built the grid, labels and status panels before
// any of these run.
const QColor kPrime(0, 255, 0);
const QColor kComposite(166, 202, 240);
const QColor kInSet(192, 192, 192);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kNavy(0, 0, 128);

// Sizes are in pixels, not points, so that the text keeps to the fixed pixel layout whatever the
// screen's resolution.
QFont Face(const char* family, int pixels, bool bold = false, bool italic = false) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont Mono(int pixels) {
    return Face("Liberation Mono", pixels, true);
}
QFont Serif(int pixels, bool italic = false) {
    return Face("Liberation Serif", pixels, true, italic);
}

QLabel* AddText(QWidget* parent, const char* text, int left, int top, const QFont* font = nullptr,
                const QColor* colour = nullptr) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    if (font) label->setFont(*font);
    if (colour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, *colour);
        label->setPalette(palette);
    }
    label->move(left, top);
    // Comes after the font is set, since the size is taken from the text in that font.
    label->adjustSize();
    return label;
}

QGroupBox* AddGroup(QWidget* parent, const char* title, QRect geometry) {
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    group->setGeometry(geometry);
    return group;
}

QScrollBar* AddSlider(QWidget* parent, int minimum, QRect geometry) {
    auto* slider = new QScrollBar(Qt::Horizontal, parent);
    slider->setRange(minimum, 32767);
    // A page is one full grid: from 400 to 800 the view goes from 1 ... 400 to 401 ... 800.
    slider->setPageStep(400);
    slider->setGeometry(geometry);
    return slider;
}

QPushButton* AddButton(QWidget* parent, const char* text, QStyle::StandardPixmap icon,
                       QRect geometry) {
    auto* button =
        new QPushButton(parent->style()->standardIcon(icon), QString::fromUtf8(text), parent);
    button->setGeometry(geometry);
    return button;
}

void AddLegend(QWidget* parent) {
    QGroupBox* legend = AddGroup(parent, "Legende", {784, 480, 401, 129});
    const QFont face = Serif(16, true);
    const struct {
        QColor colour;
        const char* meaning;
    } rows[] = {{kPrime, "... sicher erkannte Primzahl"},
                {kComposite, "... sicher erkannte Nicht-Primzahl"},
                {kInSet, "... Element der zu untersuchenden Menge"}};
    int top = 24;
    for (const auto& row : rows) {
        auto* swatch = new QFrame(legend);
        swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
        swatch->setAutoFillBackground(true);
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, row.colour);
        swatch->setPalette(palette);
        swatch->setGeometry(24, top, 25, 25);
        AddText(legend, row.meaning, 64, top + 8, &face);
        // The swatches lie at 24, 56 and 88, each 25 pixels high with a gap of 7.
        top += 32;
    }
}

}  // namespace

// Shows each report of a step as it comes.
class PeerReports final : public engine::SieveReports {
  public:
    explicit PeerReports(PeerWindow& window) : window_(window) {}
    // Reaches the grid only where n is in view; ShowNumberColour drops the others.
    void CompositeMarked(engine::Number n) override { window_.ShowNumberColour(n, kComposite); }
    void NumberExamined(engine::Number n) override {
        window_.examined_->setText(QString::number(n));
    }
    void PrimeRecorded(engine::Number q) override {
        window_.ShowNumberColour(q, kPrime);
        window_.statusPanels_[3]->setText(QString::number(q));
        // Replaces the whole text rather than appending, and takes it from the window's own state,
        // the one Tick hands to the step.
        window_.list_->setPlainText(QString::fromStdString(window_.state_.PrimeListText));
    }

  private:
    // Not owned: the reports object lives only as long as one Tick of this window.
    PeerWindow& window_;
};

PeerWindow::PeerWindow(GridKind kind) {
    setWindowTitle(QStringLiteral("Primzahlsuche nach dem Sieb des Eratosthenes"));
    setFont(Face("Liberation Sans", 11));
    resize(1226, 898);
    // Must precede the ShowView at the end, which reads the flags to colour the cells.
    engine::ResetSieve(state_);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(0, 0, 1217, 873);

    QGroupBox* sieve = AddGroup(panel, "... das Sieb des Eratosthenes", {16, 8, 1193, 617});
    const QFont cellFace = Mono(11);
    // The group box owns the grid as its Qt parent. Through grid_ it could not be deleted, since
    // CellGrid's destructor is protected.
    if (kind == GridKind::Labels)
        grid_ = new LabelGrid(sieve, cellFace);
    else
        grid_ = new PaintedGrid(sieve, cellFace);
    const QFont listHeading = Serif(21, true);
    AddText(sieve, "... bisher erkannte Primzahlen:", 784, 8, &listHeading);
    list_ = new QPlainTextEdit(sieve);
    list_->setGeometry(784, 40, 401, 425);
    list_->setFont(Mono(19));
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette listColours = list_->palette();
    listColours.setColor(QPalette::Base, kNavy);
    listColours.setColor(QPalette::Text, Qt::white);
    list_->setPalette(listColours);
    AddLegend(sieve);

    QGroupBox* management = AddGroup(panel, "... das Management", {16, 632, 1193, 233});
    // The minimum of 400 keeps the first number shown at 1 or above, so that the flags are never
    // read below that index.
    viewSlider_ = AddSlider(management, 400, {16, 25, 1161, 15});
    const QFont viewFace = Mono(16);
    AddText(management, "400", 16, 48);
    AddText(management, "aktuelle Anzeige:", 48, 48);
    viewEnd_ = AddText(management, "400", 136, 48, &viewFace, &kGreen);
    // adjustSize fitted the label to three digits; the fixed width leaves room for values up to
    // 32767. The examined number below needs the same, as it starts with one digit.
    viewEnd_->setFixedWidth(60);
    AddText(management, "32.767", 1144, 48);

    QGroupBox* controls = AddGroup(management, "Steuer-Elemente", {8, 72, 1177, 153});
    AddButton(controls, "OK", QStyle::SP_DialogOkButton, {8, 24, 137, 25});
    AddButton(controls, "STOP", QStyle::SP_DialogCancelButton, {8, 56, 137, 25})->setEnabled(false);
    AddButton(controls, "&Wiederholen", QStyle::SP_BrowserReload, {8, 88, 137, 25});
    QPushButton* close =
        AddButton(controls, "S&chließen", QStyle::SP_DialogCloseButton, {8, 120, 139, 25});
    // Two controls are connected: this button and, at the end, the view slider.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Its value bounds nothing here: Tick steps with 32767 whatever it shows.
    AddSlider(controls, 10, {168, 16, 993, 17});
    const QFont numberFace = Mono(19);
    const QFont phrase = Serif(16);
    AddText(controls, "10", 168, 40);
    AddText(controls, "Untersuchungsbereich", 488, 40);
    AddText(controls, "10", 624, 40, &numberFace, &kGreen);
    AddText(controls, "32767", 1128, 40);
    AddText(controls, "... augenblicklich untersuchte Zahl", 160, 64, &phrase);
    examined_ = AddText(controls, "2", 400, 64, &numberFace, &kRed);
    examined_->setFixedWidth(80);
    AddText(controls, "... augenblicklich untersuchte Zahl", 720, 64, &phrase);
    AddText(controls, "3", 952, 64, &numberFace, &kRed);
    const QFont question = Serif(24);
    AddText(controls, "Analysezeit für eine weitere Primzahl in:", 168, 112, &question);
    auto* interval = new QLineEdit(QStringLiteral("0,1"), controls);
    interval->setFont(numberFace);
    interval->setEnabled(false);
    interval->setGeometry(592, 112, 89, 30);
    // The second arrow starts 16 pixels below the first and both are 17 high, so they overlap by
    // one row.
    for (const auto& [arrow, top] : {std::pair{Qt::UpArrow, 112}, std::pair{Qt::DownArrow, 128}}) {
        auto* step = new QToolButton(controls);
        step->setArrowType(arrow);
        step->setGeometry(680, top, 17, 17);
    }
    const QFont seconds = Serif(19);
    AddText(controls, "Sekunden", 704, 112, &seconds);
    AddText(controls, "Projektbeginn:", 816, 128);
    const QFont date = Serif(13, true);
    AddText(controls, "07.01.2017", 888, 128, &date, &kRed);
    AddText(panel, "Arbeitsstand:", 1040, 832);
    AddText(panel, "28.2.2021", 1112, 832, &date, &kRed);

    auto* status = new QStatusBar(this);
    // Placed by hand at the lower edge, as the window has no layout: 879 + 19 is the window's
    // height of 898.
    status->setGeometry(0, 879, 1226, 19);
    const struct {
        int width;
        const char* text;
    } panels[] = {{70, "Status:"},
                  {100, "Inaktiv"},
                  {150, "zuletzterkannte Primzahl:"},
                  {70, "2"},
                  {120, "Untersuchungstiefe:"},
                  {50, "10"},
                  {100, "Intervallzeit:"},
                  {50, "100"},
                  {50, "Millisekunden"}};
    for (const auto& [width, text] : panels) {
        auto* label = new QLabel(QString::fromUtf8(text));
        label->setFixedWidth(width);
        status->addWidget(label);
        // The order counts: index 3, the panel that starts as "2", is the one PrimeRecorded and
        // ShowState rewrite.
        statusPanels_.push_back(label);
    }

    // Connected only now, when everything ShowView touches exists. Setting the range had already
    // moved the slider to 400 without reaching this, hence the explicit call after it.
    connect(viewSlider_, &QScrollBar::valueChanged, this, [this] { ShowView(); });
    ShowView();
}

// The slider holds the last number in view: 400 gives 1, and 32767 gives 32368.
engine::Number PeerWindow::FirstShown() const {
    return viewSlider_->value() - CellGrid::kCells + 1;
}

// Numbers out of view are ignored: with the slider at 400, n = 400 is cell 399, while n = 401
// would be cell 400 and is dropped.
void PeerWindow::ShowNumberColour(engine::Number n, const QColor& colour) {
    const int k = n - FirstShown();
    if (k >= 0 && k < CellGrid::kCells) grid_->SetColour(k, colour);
}

void PeerWindow::ShowView() {
    viewEnd_->setText(QString::number(viewSlider_->value()));
    const QColor outside = palette().color(QPalette::Window);
    for (int k = 0; k < CellGrid::kCells; ++k) {
        const engine::Number m = FirstShown() + k;
        grid_->SetNumber(k, m);
        // The prime flag wins over the outside flag, and a number with neither counts as in the
        // set. CompositeFlags has no part here; ShowState lays that colour on afterwards.
        grid_->SetColour(k, state_.PrimeFlags[m]        ? kPrime
                            : state_.OutsideSetFlags[m] ? outside
                                                        : kInSet);
    }
}

void PeerWindow::ShowState(const engine::SieveState& state) {
    // A full copy, so that Tick advances this window's state and the caller can show the same one
    // again in the next round.
    state_ = state;
    list_->setPlainText(QString::fromStdString(state_.PrimeListText));
    examined_->setText(QString::number(state_.CurrentPrime));
    statusPanels_[3]->setText(QString::number(state_.CurrentPrime));
    ShowView();
    // After ShowView, which gives every cell a new colour and would cover these.
    for (int k = 0; k < CellGrid::kCells; ++k)
        if (state_.CompositeFlags[FirstShown() + k]) grid_->SetColour(k, kComposite);
}

// Works on state_ alone, so the step continues from the last ShowState or Tick. The widgets change
// through the reports while the step runs; Qt paints them once control is back in the event loop.
void PeerWindow::Tick() {
    PeerReports reports(*this);
    engine::SieveStep(state_, 32767, reports);
}

}  // namespace peer
