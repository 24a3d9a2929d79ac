// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every text of the window can be read in the desktop's colour scheme: each
// text control's pixels measured against the pixels under them, in schemes
// of our own (dark, and high contrast light and dark) and in every scheme
// qt6ct ships, where it is installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QStyle>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "run_control_fixture.h"
#include "vcl/controls/edit.h"
#include "vcl/paint/colors.h"
#include "vcl/paint/legible_colors.h"

namespace {

using gui_testing::RunState;

// A colour scheme as qt6ct writes it: the 21 roles of each group in Qt's order.
std::optional<QPalette> ReadScheme(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    QPalette palette;
    const std::map<QString, QPalette::ColorGroup> groups{{"active_colors", QPalette::Active},
                                                         {"inactive_colors", QPalette::Inactive},
                                                         {"disabled_colors", QPalette::Disabled}};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const auto group = groups.find(line.left(equals));
        if (equals < 0 || group == groups.end()) continue;
        const QStringList colours = line.mid(equals + 1).split(QLatin1Char(','));
        for (int role = 0; role < colours.size() && role < QPalette::NColorRoles; ++role)
            palette.setColor(group->second, QPalette::ColorRole(role),
                             QColor(colours[role].trimmed()));
    }
    return palette;
}

struct Scheme {
    std::string name;
    QString path;  // empty: the default palette
};

// The same cases on every machine: qt6ct's schemes are named here, not found,
// and a case whose scheme is not installed is skipped.
std::vector<Scheme> Schemes() {
    std::vector<Scheme> schemes{{"default", {}}};
    for (const char* ours : {"dark", "high-contrast-dark", "high-contrast-light"})
        schemes.push_back({QString::fromLatin1(ours).replace('-', '_').toStdString(),
                           QStringLiteral(PRIMZAHLSUCHE_SCHEMES_DIR "/%1.conf").arg(ours)});
    for (const char* qt6ct : {"airy", "darker", "dusk", "ia_ora", "sand", "simple", "waves"})
        schemes.push_back({qt6ct, QStringLiteral("/usr/share/qt6ct/colors/%1.conf").arg(qt6ct)});
    return schemes;
}

// One text as the window shows it: where, on what, in which colour.
struct ShownText {
    std::string name;
    QRect rect;  // in the window, inside any bevel or frame
    vcl::TColor text, background;
    double required;
};

// How much contrast a text must have: what it needs, unless neither the
// default palette nor the scheme gave the pair that much.
double Expected(const ShownText& shown) {
    const QPalette reference = QApplication::style()->standardPalette();
    const double designed = vcl::ContrastRatio(vcl::ToQColor(shown.text, reference),
                                               vcl::ToQColor(shown.background, reference));
    const double now =
        vcl::ContrastRatio(vcl::ToQColor(shown.text), vcl::ToQColor(shown.background));
    const bool system =
        (shown.text & vcl::clSystemColor) && (shown.background & vcl::clSystemColor);
    return std::min(shown.required, system ? now : std::max(designed, now));
}

// The contrast of the text in `area`: its background is the middle of the
// area's luminances (a face may be a gradient), its ink the third pixel
// farthest from it, so that a stray pixel does not count and an edge of
// anti-aliased text, whose core is only a few pixels, does.
double MeasuredContrast(const QImage& window, const QRect& area) {
    std::vector<QColor> pixels;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            pixels.emplace_back(window.pixel(x, y));
    if (pixels.size() < 3) return 1;
    const auto byLuminance = [](const QColor& a, const QColor& b) {
        return vcl::ContrastRatio(a, Qt::black) < vcl::ContrastRatio(b, Qt::black);
    };
    std::nth_element(pixels.begin(), pixels.begin() + pixels.size() / 2, pixels.end(), byLuminance);
    const QColor background = pixels[pixels.size() / 2];
    std::vector<double> contrasts;
    contrasts.reserve(pixels.size());
    for (const QColor& pixel : pixels)
        contrasts.push_back(vcl::ContrastRatio(pixel, background));
    std::nth_element(contrasts.begin(), contrasts.begin() + 2, contrasts.end(), std::greater<>());
    return contrasts[2];
}

class Legibility : public gui_testing::RunControlTest,
                   public ::testing::WithParamInterface<Scheme> {
  protected:
    enum class SchemeChosen { BeforeTheWindowOpens, WhileItIsShown };
    explicit Legibility(SchemeChosen when = SchemeChosen::BeforeTheWindowOpens) : when_(when) {}

    void SetUp() override {
        SkipWithoutTheScheme();
        if (IsSkipped()) return;
        original_ = QApplication::palette();
        if (when_ == SchemeChosen::BeforeTheWindowOpens) UseScheme();
        RunControlTest::SetUp();
        if (when_ == SchemeChosen::WhileItIsShown) {
            UseScheme();
            gui_testing::Settle();
        }
    }
    void TearDown() override {
        if (IsSkipped()) return;
        RunControlTest::TearDown();
        QApplication::setPalette(original_);
    }
    void SkipWithoutTheScheme() {
        const QString& path = GetParam().path;
        if (!path.isEmpty() && !QFileInfo::exists(path))
            GTEST_SKIP() << "the scheme is not installed (qt6ct's are optional): "
                         << path.toStdString();
    }
    // The desktop's palette becomes the scheme's; the default stays as it is.
    void UseScheme() {
        if (GetParam().path.isEmpty()) return;
        const std::optional<QPalette> palette = ReadScheme(GetParam().path);
        if (!palette) FAIL() << "the scheme cannot be read: " << GetParam().path.toStdString();
        QApplication::setPalette(*palette);
    }

    // Every text of the window that is enabled and not empty, and the text of
    // a disabled edit (the interval in seconds is shown nowhere else), which
    // must be read as any text.
    std::vector<ShownText> Texts() const {
        std::vector<ShownText> texts;
        const auto add = [&](const vcl::TControl& control, QRect rect, vcl::TColor background,
                             const std::string& name) {
            const vcl::TFont& font = control.EffectiveFont();
            texts.push_back({name, rect.translated(gui_testing::InWindow(control)), font.Color,
                             background, vcl::RequiredContrast(font)});
        };
        for (vcl::TComponent* component : form->Components()) {
            auto* control = dynamic_cast<vcl::TControl*>(component);
            if (!control || !control->Visible()) continue;
            const QRect inside(2, 2, control->Width() - 4, control->Height() - 4);
            if (auto* edit = dynamic_cast<vcl::TEdit*>(control); edit && !edit->Enabled()) {
                add(*edit, inside.adjusted(2, 2, -2, -2), edit->Color(), edit->Name());
                texts.back().required = vcl::kReadableContrast;
            } else if (!control->Enabled()) {  // NOLINT(bugprone-branch-clone): as empty texts
                continue;
            } else if (auto* bar = dynamic_cast<vcl::TStatusBar*>(control)) {
                for (int i = 0; i < bar->PanelCount(); ++i)
                    add(*bar, bar->PanelRect(i).adjusted(2, 4, -4, -2), bar->Color(),
                        "StatusBar1 panel " + std::to_string(i));
            } else if (auto* memo = dynamic_cast<vcl::TMemo*>(control);
                       memo && !memo->Text().empty()) {
                const QWidget* viewport = static_cast<QPlainTextEdit*>(memo->Widget())->viewport();
                add(*memo, QRect(viewport->pos(), viewport->size()).adjusted(2, 2, -2, -2),
                    memo->Color(), "Memo1");
            } else if (auto* button = dynamic_cast<vcl::TBitBtn*>(control)) {
                add(*button, button->CaptionRect().adjusted(0, 4, 0, -4), vcl::clBtnFace,
                    button->Name());
            } else if (control->Caption().empty()) {
                continue;
            } else if (auto* box = dynamic_cast<vcl::TGroupBox*>(control)) {
                const QFontMetrics metrics(box->ShownFont());
                const int width = metrics.horizontalAdvance(QString::fromStdString(box->Caption()));
                add(*box, QRect(9, 0, width + 2, metrics.height()), box->Color(), box->Name());
            } else if (dynamic_cast<vcl::TPanel*>(control)) {
                add(*control, inside, control->Color(), control->Name());
            } else if (dynamic_cast<vcl::TStaticText*>(control)) {
                add(*control, QRect(0, 0, control->Width(), control->Height()), control->Color(),
                    control->Name());
            } else if (dynamic_cast<vcl::TLabel*>(control)) {
                add(*control, QRect(0, 0, control->Width(), control->Height()),
                    control->ColorBehind(), control->Name());
            }
        }
        return texts;
    }

    void ExpectEveryTextLegible() {
        const QImage window = form->Window()->grab().toImage();
        const std::vector<ShownText> texts = Texts();
        EXPECT_GT(texts.size(), 400u);
        for (const ShownText& shown : texts) {
            const double measured = MeasuredContrast(window, shown.rect);
            EXPECT_GE(measured, 0.97 * Expected(shown))
                << shown.name << " in " << GetParam().name << ": " << measured << " : 1 at "
                << shown.rect.x() << "," << shown.rect.y() << " " << shown.rect.width() << "x"
                << shown.rect.height();
            if (measured < 0.97 * Expected(shown))
                window.copy(shown.rect)
                    .save(QString::fromStdString("/tmp/leg-" + GetParam().name + "-" + shown.name +
                                                 ".png"));
        }
    }
    // Every state a cell can show: outside the set, not yet examined, a member,
    // a prime, a composite.
    void ShowEveryCellState() {
        RangeTo(250);
        Click(form->BitBtn1);
        for (int i = 0; i < 5; ++i)
            Tick();
        Click(form->BitBtn4);
        form->Memo1->Widget()->clearFocus();
        gui_testing::Settle();
    }

    QPalette original_;
    SchemeChosen when_;
};

TEST_P(Legibility, AtStart) {
    ExpectEveryTextLegible();
}

TEST_P(Legibility, DuringARun) {
    ShowEveryCellState();
    ExpectEveryTextLegible();
}

INSTANTIATE_TEST_SUITE_P(Schemes, Legibility, ::testing::ValuesIn(Schemes()),
                         [](const auto& info) { return info.param.name; });

// A scheme chosen while the window is shown reads as well as one it started in.
class SchemeChangedWhileShown : public Legibility {
  protected:
    SchemeChangedWhileShown() : Legibility(SchemeChosen::WhileItIsShown) {}
};

TEST_P(SchemeChangedWhileShown, EveryTextStaysLegible) {
    ShowEveryCellState();
    ExpectEveryTextLegible();
}

INSTANTIATE_TEST_SUITE_P(Dark, SchemeChangedWhileShown,
                         ::testing::Values(Scheme{"dark", PRIMZAHLSUCHE_SCHEMES_DIR "/dark.conf"},
                                           Scheme{"high_contrast_dark", PRIMZAHLSUCHE_SCHEMES_DIR
                                                  "/high-contrast-dark.conf"}),
                         [](const auto& info) { return info.param.name; });

// The rule itself: what stays, what changes, and to what.
struct RuleCase {
    const char* name;
    QColor window;  // the scheme's button face
    vcl::TColor text;
    vcl::TColor background;
    double required;
    bool changes;
};

class LegibleColorsRule : public ::testing::TestWithParam<RuleCase> {
  protected:
    void SetUp() override {
        original_ = QApplication::palette();
        QPalette palette = QApplication::style()->standardPalette();
        palette.setColor(QPalette::Button, GetParam().window);
        QApplication::setPalette(palette);
    }
    void TearDown() override { QApplication::setPalette(original_); }

  private:
    QPalette original_;
};

TEST_P(LegibleColorsRule, ChangesOnlyWhatWouldBeHarderToRead) {
    const RuleCase& rule = GetParam();
    const vcl::TextColors shown = vcl::LegibleColors(rule.text, rule.background, rule.required);
    const QColor text = vcl::ToQColor(rule.text);
    const QColor background = vcl::ToQColor(rule.background);
    EXPECT_EQ(shown.background, background);
    if (!rule.changes) {
        EXPECT_EQ(shown.text, text);
        return;
    }
    EXPECT_NE(shown.text, text);
    // As painted: eight bits a channel.
    EXPECT_GE(vcl::ContrastRatio(QColor(shown.text.rgb()), background), rule.required);
    EXPECT_LT(vcl::ContrastRatio(shown.text, background),
              rule.required + 0.1);                           // no more than needed
    EXPECT_NEAR(shown.text.hslHueF(), text.hslHueF(), 0.01);  // the same hue
}

// Every face a scheme may give, light to dark: a fixed colour made legible
// on it reaches the contrast it needs as it is painted, rounded to eight bits
// a channel, not just before.
TEST(LegibleColorsAsPainted, ReachTheirContrastOnEveryFace) {
    const QPalette original = QApplication::palette();
    int changed = 0;
    for (int grey = 0; grey < 256; grey += 3) {
        QPalette palette = QApplication::style()->standardPalette();
        palette.setColor(QPalette::Button, QColor(grey, grey, grey + (grey < 250 ? 3 : 0)));
        QApplication::setPalette(palette);
        for (const vcl::TColor text : {vcl::clNavy, vcl::clGreen, vcl::clRed})
            for (const double required : {3.0, 4.5}) {
                const vcl::TextColors shown = vcl::LegibleColors(text, vcl::clBtnFace, required);
                if (shown.text == vcl::ToQColor(text)) continue;
                ++changed;
                const double painted =
                    vcl::ContrastRatio(QColor(shown.text.rgb()), QColor(shown.background.rgb()));
                EXPECT_GE(painted, required) << "on grey " << grey << ", colour " << text;
            }
    }
    QApplication::setPalette(original);
    EXPECT_GT(changed, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LegibleColorsRule,
    ::testing::Values(RuleCase{"NavyOnTheDefaultFace", QColor(0xEF, 0xEF, 0xEF), vcl::clNavy,
                               vcl::clBtnFace, 4.5, false},
                      RuleCase{"NavyOnADarkFace", QColor(0x42, 0x42, 0x45), vcl::clNavy,
                               vcl::clBtnFace, 4.5, true},
                      RuleCase{"LargeNavyOnADarkFaceNeedsLess", QColor(0x42, 0x42, 0x45),
                               vcl::clNavy, vcl::clBtnFace, 3.0, true},
                      RuleCase{"GreenOnALightFaceLikeTheDefault", QColor(0xFF, 0xFF, 0xFF),
                               vcl::clGreen, vcl::clBtnFace, 4.5, false},
                      RuleCase{"RedOnAMidGreyFace", QColor(0x5A, 0x5A, 0x5A), vcl::clRed,
                               vcl::clBtnFace, 4.5, true},
                      // 4 : 1 is short of 4.5, but more than the default palette's 3.5 : 1.
                      RuleCase{"RedOnANearBlackFaceReadsBetterThanInTheDefault",
                               QColor(0x22, 0x20, 0x20), vcl::clRed, vcl::clBtnFace, 4.5, false},
                      RuleCase{"TwoFixedColoursStay", QColor(0x22, 0x20, 0x20), vcl::clNavy,
                               vcl::clLime, 4.5, false},
                      RuleCase{"TwoSystemColoursStay", QColor(0x22, 0x20, 0x20), vcl::clWindowText,
                               vcl::clBtnFace, 4.5, false}),
    [](const auto& info) { return std::string(info.param.name); });

// How much contrast a text needs, from the guideline, not from the rule's
// code: 3 : 1 for large text (18 pt, or 14 pt bold), 4.5 : 1 for the rest.
// A height is in pixels at 96 dpi, so 24 pixels are 18 pt and 19 are 14.25.
struct Threshold {
    const char* name;
    int height;
    bool bold;
    double required;
};

class ContrastThreshold : public ::testing::TestWithParam<Threshold> {};

TEST_P(ContrastThreshold, IsTheGuidelines) {
    vcl::TFont font;
    font.Height = -GetParam().height;
    font.Bold = GetParam().bold;
    EXPECT_DOUBLE_EQ(vcl::RequiredContrast(font), GetParam().required);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ContrastThreshold,
                         ::testing::Values(Threshold{"TheWindowFont", 11, false, 4.5},
                                           Threshold{"TheWindowFontBold", 11, true, 4.5},
                                           Threshold{"Under14PointBold", 18, true, 4.5},
                                           Threshold{"From14PointBold", 19, true, 3.0},
                                           Threshold{"From14PointNotBold", 19, false, 4.5},
                                           Threshold{"Under18Point", 23, false, 4.5},
                                           Threshold{"From18Point", 24, false, 3.0},
                                           Threshold{"TheHeadingFont", 21, true, 3.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
