// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's drawing at the device pixel ratio the suite runs at
// (QT_SCALE_FACTOR 1, 1.5 and 2): bevels in their rectangle's last row and
// column, and every text's ink inside its control.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <string>

#include "main_window_fixture.h"
#include "ui/number_grid.h"
#include "vcl/controls/label.h"
#include "vcl/controls/painted_widget.h"
#include "vcl/controls/status_bar.h"
#include "vcl/paint/colors.h"

namespace {

// A logical rectangle as the device pixels Qt fills for it: each edge rounded
// to the nearest pixel boundary, halves up.
QRect DevicePixels(const QRect& logical, qreal ratio) {
    const auto edge = [ratio](int at) { return int(std::floor(at * ratio + 0.5)); };
    const int left = edge(logical.x()), top = edge(logical.y());
    return QRect(left, top, edge(logical.x() + logical.width()) - left,
                 edge(logical.y() + logical.height()) - top);
}

// The box of the pixels that differ from `ground`.
QRect Ink(const QImage& image, QRgb ground) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != ground) box |= QRect(x, y, 1, 1);
    return box;
}

class ScaledDrawing : public gui_testing::MainWindowTest {
  protected:
    qreal Ratio() const { return form->Window()->devicePixelRatioF(); }
    QImage Window() const { return form->Window()->grab().toImage(); }

    // The far edges of `rect` (logical, in the window) are the shadow, to the
    // last device pixel.
    void ExpectShadowInLastRowAndColumn(const QImage& window, const QRect& rect,
                                        const std::string& what) const {
        const QRect device = DevicePixels(rect, Ratio());
        const QRgb shadow = vcl::ToQColor(vcl::clBtnShadow).rgb();
        int wrong = 0;
        for (int x = device.left(); x <= device.right(); ++x)
            wrong += window.pixel(x, device.bottom()) != shadow;
        for (int y = device.top(); y <= device.bottom(); ++y)
            wrong += window.pixel(device.right(), y) != shadow;
        EXPECT_EQ(wrong, 0) << what << " at " << Ratio() << " x";
    }

    // The caption drawn without a clip where `control` draws it (`indent`
    // right of its left edge): its ink lies within `room` of the control's rectangle.
    void ExpectInkWithin(const vcl::TControl& control, int flags, int indent,
                         const QRect& room) const {
        constexpr int kMargin = 12;
        const qreal ratio = Ratio();
        QImage canvas(QSize(control.Width() + 2 * kMargin, control.Height() + 2 * kMargin) * ratio,
                      QImage::Format_RGB32);
        canvas.setDevicePixelRatio(ratio);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            painter.translate(kMargin, kMargin);
            painter.setFont(control.ShownFont());
            vcl::DrawCaption(painter, QRect(indent, 0, control.Width() - indent, control.Height()),
                             flags | Qt::TextDontClip, control.Caption(), Qt::black);
        }
        const QRect ink = Ink(canvas, QColor(Qt::white).rgb());
        const QRect allowed = DevicePixels(room.translated(kMargin, kMargin), ratio);
        EXPECT_TRUE(allowed.contains(ink))
            << control.Name() << " \"" << control.Caption() << "\" at " << ratio << " x: ink "
            << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " outside "
            << allowed.x() << "," << allowed.y() << " " << allowed.width() << "x"
            << allowed.height();
    }
};

TEST_F(ScaledDrawing, BevelsEndInTheLastRowAndColumn) {
    const QImage window = Window();
    for (int k : {1, 2, 20, 381, 400}) {
        const vcl::TPanel& cell = *ui::NumberGrid[k];
        ExpectShadowInLastRowAndColumn(
            window, QRect(gui_testing::InWindow(cell), QSize(cell.Width(), cell.Height())),
            "cell " + cell.Caption());
    }
    const vcl::TPanel& panel = *form->Panel1;
    ExpectShadowInLastRowAndColumn(
        window, QRect(gui_testing::InWindow(panel), QSize(panel.Width(), panel.Height())),
        "Panel1");
    const vcl::TStatusBar& bar = *form->StatusBar1;
    for (int i = 0; i < bar.PanelCount(); ++i) {
        // The field's bevel starts two pixels below the bar's top and ends two
        // before the next field.
        const QRect panelRect = bar.PanelRect(i)
                                    .adjusted(0, 2, -2, 0)
                                    .translated(bar.Widget()->mapTo(form->Window(), QPoint(0, 0)));
        // A status panel's lower and right edges are its light ones: they are
        // the last row and column above which the shadow must not stray.
        const QRect device = DevicePixels(panelRect, Ratio());
        const QRgb light = vcl::ToQColor(vcl::clBtnHighlight).rgb();
        if (i + 1 < bar.PanelCount()) {  // the last one's right end lies under the size grip
            EXPECT_EQ(window.pixel(device.right(), device.center().y()), light) << "panel " << i;
        }
        EXPECT_EQ(window.pixel(device.center().x(), device.bottom()), light) << "panel " << i;
    }
}

TEST_F(ScaledDrawing, EverySelfSizingTextHoldsItsInk) {
    for (vcl::TComponent* component : form->Components()) {
        auto* text = dynamic_cast<vcl::TLabel*>(component);
        if (!text || text->Caption().empty()) continue;
        ExpectInkWithin(*text, Qt::AlignLeft | Qt::AlignTop, text->CaptionIndent(),
                        QRect(0, 0, text->Width(), text->Height()));
    }
}

TEST_F(ScaledDrawing, FiveDigitNumbersStayInsideTheCellsBevel) {
    Key(form->ScrollBar1, Qt::Key_End);
    ASSERT_EQ(ui::NumberGrid[1]->Caption(), "32368");
    for (int k = 1; k <= 400; ++k) {
        const vcl::TPanel& cell = *ui::NumberGrid[k];
        ExpectInkWithin(cell, Qt::AlignCenter, 0, QRect(1, 1, cell.Width() - 2, cell.Height() - 2));
    }
}

}  // namespace
