// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A colour scheme chosen in qt6ct while the window is shown: the window then
// looks exactly as when it opens in that scheme, for every pair of schemes.
// qt6ct applies a change 3 s after its configuration changed, so the pairs
// come in segments of one walk through all of them, each segment a test that
// the test command runs in a qt6ct session of its own, all at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "main_window_fixture.h"
#include "wait.h"

namespace {

// The schemes qt6ct ships and ours; an empty path: qt6ct's default palette.
std::vector<QString> SchemePaths() {
    std::vector<QString> paths{QString()};
    for (const QString& directory :
         {QStringLiteral("/usr/share/qt6ct/colors"), QStringLiteral(PRIMZAHLSUCHE_SCHEMES_DIR)})
        for (const QFileInfo& file : QDir(directory).entryInfoList({"*.conf"}, QDir::Files))
            paths.push_back(file.absoluteFilePath());
    return paths;
}

// Every ordered pair of `count` schemes once, as one walk from scheme 0 back
// to it (an Euler circuit of the complete directed graph).
std::vector<int> WalkThroughAllPairs(int count) {
    std::vector<std::vector<int>> next(count);
    for (int from = 0; from < count; ++from)
        for (int to = count - 1; to >= 0; --to)
            if (to != from) next[from].push_back(to);
    std::vector<int> stack{0}, walk;
    while (!stack.empty()) {
        const int at = stack.back();
        if (next[at].empty()) {
            walk.push_back(at);
            stack.pop_back();
        } else {
            stack.push_back(next[at].back());
            next[at].pop_back();
        }
    }
    return {walk.rbegin(), walk.rend()};
}

constexpr int kSegments = 9;

std::string Name(const QString& path) {
    return path.isEmpty() ? "default" : QFileInfo(path).baseName().toStdString();
}

class LiveScheme : public gui_testing::MainWindowTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        if (qgetenv("QT_QPA_PLATFORMTHEME") != "qt6ct" ||
            qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
            GTEST_SKIP()
                << "qt6ct is not the platform theme (tests/scripts/qt6ct_session.sh runs this)";
        MainWindowTest::SetUp();
    }
    // Chooses the scheme at `path` in qt6ct, as its dialog does (qt6ct hears
    // of a file that replaces its configuration), and waits until the
    // application has it.
    static bool Choose(const QString& path) {
        const QString name = qEnvironmentVariable("XDG_CONFIG_HOME") + "/qt6ct/qt6ct.conf";
        const QByteArray wanted =
            QStringLiteral("[Appearance]\ncolor_scheme_path=%1\ncustom_palette=%2\nstyle=Fusion\n")
                .arg(path, path.isEmpty() ? "false" : "true")
                .toUtf8();
        QFile current(name);
        if (current.open(QIODevice::ReadOnly) && current.readAll() == wanted) return true;
        const QPalette before = QApplication::palette();
        QSaveFile config(name);
        if (!config.open(QIODevice::WriteOnly) || config.write(wanted) != wanted.size() ||
            !config.commit())
            return false;
        const bool changed =
            gui_testing::WaitUntil([&] { return QApplication::palette() != before; }, 10000);
        gui_testing::RunPending();
        return changed;
    }
    QImage Shown() {
        gui_testing::RunPending();
        return form->Window()->grab().toImage();
    }
    void OpenAnew() {
        MainWindowTest::TearDown();
        MainWindowTest::SetUp();
    }
};

TEST_P(LiveScheme, LooksAsWhenTheWindowOpensInIt) {
    const std::vector<QString> paths = SchemePaths();
    const std::vector<int> walk = WalkThroughAllPairs(int(paths.size()));
    const std::size_t pairs = walk.size() - 1;
    const std::size_t first = pairs * std::size_t(GetParam()) / kSegments;
    const std::size_t last = pairs * std::size_t(GetParam() + 1) / kSegments;

    ASSERT_TRUE(Choose(paths[std::size_t(walk[first])]));
    OpenAnew();
    for (std::size_t step = first; step < last; ++step) {
        const QString& from = paths[std::size_t(walk[step])];
        const QString& to = paths[std::size_t(walk[step + 1])];
        SCOPED_TRACE(Name(from) + " -> " + Name(to));
        ASSERT_TRUE(Choose(to));
        const QImage live = Shown();
        OpenAnew();
        const QImage fresh = Shown();
        ASSERT_EQ(live.size(), fresh.size());
        int differing = 0;
        QPoint firstDifference;
        for (int y = 0; y < live.height(); ++y)
            for (int x = 0; x < live.width(); ++x)
                if (live.pixel(x, y) != fresh.pixel(x, y) && differing++ == 0)
                    firstDifference = QPoint(x, y);
        if (differing == 0) continue;
        const QString stem = QDir::temp().filePath(
            QString::fromStdString("live-scheme-" + Name(from) + "-" + Name(to)));
        live.save(stem + "-live.png");
        fresh.save(stem + "-fresh.png");
        ADD_FAILURE() << differing << " pixels differ, the first at " << firstDifference.x() << ", "
                      << firstDifference.y() << ": " << stem.toStdString() << "-{live,fresh}.png";
    }
}

// Each segment by its place in the walk: its ninth of the pairs.
INSTANTIATE_TEST_SUITE_P(Segments, LiveScheme, ::testing::Range(0, kSegments),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "PairsOfTheWalksNinth" + std::to_string(info.param + 1);
                         });

}  // namespace
