// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on the user's desktop: its colour scheme, its language and the
// icon that menus show for it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "gui_testing.h"
#include "main_window_fixture.h"
#include "ui/number_grid.h"
#include "vcl/paint/colors.h"
#include "wait.h"

namespace {

QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x20, 0x22, 0x24));
    dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    dark.setColor(QPalette::Base, QColor(0x10, 0x10, 0x12));
    dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Button, QColor(0x35, 0x38, 0x3C));
    dark.setColor(QPalette::ButtonText, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Light, QColor(0x60, 0x64, 0x68));
    dark.setColor(QPalette::Midlight, QColor(0x48, 0x4B, 0x50));
    dark.setColor(QPalette::Dark, QColor(0x18, 0x19, 0x1A));
    dark.setColor(QPalette::Mid, QColor(0x28, 0x2A, 0x2C));
    dark.setColor(QPalette::Shadow, QColor(0x00, 0x00, 0x00));
    return dark;
}

// The main window created under a palette of the test's.
class DesktopColours : public gui_testing::MainWindowTest {
  protected:
    void SetUp() override {
        original_ = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        QApplication::setPalette(original_);
    }
    // The colour the window shows at `offset` inside `control`.
    QRgb Shown(const vcl::TControl& control, QPoint offset) const {
        const QImage image = form->Window()->grab().toImage();
        return image.pixel(gui_testing::InWindow(control) + offset);
    }
    static QRgb Role(QPalette::ColorRole role) { return QApplication::palette().color(role).rgb(); }

  private:
    QPalette original_;
};

TEST_F(DesktopColours, SystemColoursComeFromThePaletteAndFixedOnesStay) {
    const QPoint inside(3, 3);  // within a cell's bevel, clear of its number
    EXPECT_EQ(Shown(*form->Panel1, QPoint(6, 4)), Role(QPalette::Button));
    EXPECT_EQ(Shown(*ui::NumberGrid[5], inside), Role(QPalette::Button));
    EXPECT_EQ(Shown(*ui::NumberGrid[2], inside), vcl::ToQColor(vcl::clLime).rgb());
    Click(form->BitBtn2);  // Wiederholen: the cells outside the set
    EXPECT_EQ(Shown(*ui::NumberGrid[5], inside), Role(QPalette::Window));
    EXPECT_EQ(Shown(*ui::NumberGrid[2], inside), vcl::ToQColor(vcl::clLime).rgb());

    // The desktop switches its scheme while the window is shown.
    QPalette other = DarkPalette();
    other.setColor(QPalette::Button, QColor(0x50, 0x30, 0x30));
    other.setColor(QPalette::Window, QColor(0x30, 0x50, 0x30));
    QApplication::setPalette(other);
    gui_testing::Settle();
    EXPECT_EQ(Shown(*form->Panel1, QPoint(6, 4)), QColor(0x50, 0x30, 0x30).rgb());
    EXPECT_EQ(Shown(*ui::NumberGrid[5], inside), QColor(0x30, 0x50, 0x30).rgb());
    EXPECT_EQ(Shown(*ui::NumberGrid[2], inside), vcl::ToQColor(vcl::clLime).rgb());
}

// A desktop that names a font for status bars has the status bar in it; one
// that does not has the classic default, as the window always had.
TEST(DesktopStatusBarFont, IsTheDesktopsWhereItNamesOne) {
    const QFont ordinary = QApplication::font("QStatusBar");
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named" : "not named");
        QFont desktop("Liberation Serif");
        desktop.setPixelSize(13);
        if (named) QApplication::setFont(desktop, "QStatusBar");
        vcl::Application->CreateForm(ui::Form1);
        ASSERT_NE(ui::Form1, nullptr);
        const QFont shown = ui::Form1->StatusBar1->Widget()->font();
        if (named) {
            EXPECT_EQ(shown.family(), desktop.family());
            EXPECT_EQ(shown.pixelSize(), 13);
        } else {
            EXPECT_EQ(shown, vcl::ToQFont(ui::Form1->StatusBar1->Font()));
        }
        delete ui::Form1;
        ui::Form1 = nullptr;
        QApplication::setFont(ordinary, "QStatusBar");
    }
}

// The texts of the context menu a widget opens at `where`. Some widgets show
// it and return, others wait in the menu until it closes: a timer reads it.
std::vector<std::string> ContextMenuTexts(QWidget* widget, QPoint where) {
    auto texts = std::make_shared<std::vector<std::string>>();
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [texts] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* menu = qobject_cast<QMenu*>(top);
            if (!menu || !menu->isVisible() || !texts->empty()) continue;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator()) continue;
                QString text = action->text();
                text = text.left(text.indexOf(QLatin1Char('\t'))).remove(QLatin1Char('&'));
                texts->push_back(text.toStdString());
            }
            menu->close();
        }
    });
    reader.start(10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, where, widget->mapToGlobal(where));
    QApplication::sendEvent(widget, &event);
    gui_testing::WaitUntil([&] { return !texts->empty(); });
    return *texts;
}

class GermanTexts : public gui_testing::MainWindowTest {};

// The suite runs with the desktop's language set to English.
TEST_F(GermanTexts, QtsMenusSpeakGerman) {
    auto* memo = static_cast<QPlainTextEdit*>(form->Memo1->Widget());
    const std::vector<std::string> memoMenu = ContextMenuTexts(memo->viewport(), QPoint(20, 20));
    EXPECT_EQ(memoMenu,
              (std::vector<std::string>{"Rückgängig", "Wiederherstellen", "Ausschneiden",
                                        "Kopieren", "Einfügen", "Löschen", "Alles auswählen"}));
    auto* bar = static_cast<QScrollBar*>(form->ScrollBar1->Widget());
    const std::vector<std::string> barMenu = ContextMenuTexts(bar, QPoint(50, 5));
    ASSERT_FALSE(barMenu.empty());
    EXPECT_EQ(barMenu.front(), "Hierher scrollen");
    for (const std::string& text : barMenu)
        for (const char* english : {"Scroll", "Left", "Right", "Page", "Top", "Bottom"})
            EXPECT_EQ(text.find(english), std::string::npos) << text;
}

// Menus, docks and software centres show the application's icon: the picture
// in the window's title bar, at every size the icon theme asks for.
using ApplicationIcon = gui_testing::MainWindowTest;

TEST_F(ApplicationIcon, IsTheWindowsPictureAtEverySize) {
    const QDir icons(QStringLiteral(PRIMZAHLSUCHE_ICON_DIR));
    const QString name = QStringLiteral(PRIMZAHLSUCHE_APP_ID ".png");
    const QImage window = form->Window()->windowIcon().pixmap(32, 32).toImage().convertToFormat(
        QImage::Format_ARGB32);
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(QImage(icons.filePath("32x32/apps/" + name)).convertToFormat(QImage::Format_ARGB32),
              window);
    EXPECT_TRUE(QFileInfo::exists(icons.filePath("scalable/apps/" PRIMZAHLSUCHE_APP_ID ".svg")));
    for (const int size : {16, 22, 24, 48, 64, 128, 256}) {
        const QString path = icons.filePath(QStringLiteral("%1x%1/apps/").arg(size) + name);
        const QImage image(path);
        EXPECT_EQ(image.size(), QSize(size, size)) << path.toStdString();
        // Where the window's picture has a digit, the icon has its colour.
        const QPoint red(15, 7);  // the top stroke of the 3, which nothing covers
        const QColor shown = image.pixelColor(red * size / 32 + QPoint(size / 64, size / 64));
        EXPECT_EQ(shown.rgb(), window.pixelColor(red).rgb()) << path.toStdString();
    }
}

}  // namespace
