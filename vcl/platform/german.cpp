// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/platform/german.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <array>
#include <string_view>

namespace vcl {

namespace {

// One entry of the table below; context and English text together are the key, as the same English
// text stands under several widget classes.
struct Text {
    std::string_view context, english, german;
};

// What the window can show of Qt's, should Qt's own German file be missing.
constexpr std::array kTexts{
    Text{"QWidgetTextControl", "&Undo", "&Rückgängig"},
    Text{"QWidgetTextControl", "&Redo", "Wieder&herstellen"},
    Text{"QWidgetTextControl", "Cu&t", "&Ausschneiden"},
    Text{"QWidgetTextControl", "&Copy", "&Kopieren"},
    Text{"QWidgetTextControl", "Copy &Link Location", "&Link-Adresse kopieren"},
    Text{"QWidgetTextControl", "&Paste", "Einf&ügen"},
    Text{"QWidgetTextControl", "Delete", "Löschen"},
    Text{"QWidgetTextControl", "Select All", "Alles auswählen"},
    Text{"QLineEdit", "&Undo", "&Rückgängig"},
    Text{"QLineEdit", "&Redo", "Wieder&herstellen"},
    Text{"QLineEdit", "Cu&t", "&Ausschneiden"},
    Text{"QLineEdit", "&Copy", "&Kopieren"},
    Text{"QLineEdit", "&Paste", "Einf&ügen"},
    Text{"QLineEdit", "Delete", "Löschen"},
    Text{"QLineEdit", "Select All", "Alles auswählen"},
    Text{"QScrollBar", "Scroll here", "Hierher scrollen"},
    Text{"QScrollBar", "Left edge", "Linker Rand"},
    Text{"QScrollBar", "Top", "Anfang"},
    Text{"QScrollBar", "Right edge", "Rechter Rand"},
    Text{"QScrollBar", "Bottom", "Ende"},
    Text{"QScrollBar", "Page left", "Eine Seite nach links"},
    Text{"QScrollBar", "Page up", "Eine Seite nach oben"},
    Text{"QScrollBar", "Page right", "Eine Seite nach rechts"},
    Text{"QScrollBar", "Page down", "Eine Seite nach unten"},
    Text{"QScrollBar", "Scroll left", "Nach links scrollen"},
    Text{"QScrollBar", "Scroll up", "Nach oben scrollen"},
    Text{"QScrollBar", "Scroll right", "Nach rechts scrollen"},
    Text{"QScrollBar", "Scroll down", "Nach unten scrollen"},
};

// Answers from kTexts instead of a loaded file, so it works with nothing installed beside the
// program.
class OwnGermanTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;
    // A QTranslator that has loaded no file calls itself empty, and installTranslator then does
    // not announce a language change; the texts here are built in.
    bool isEmpty() const override { return false; }
    // The disambiguation and the plural number are ignored, as no entry depends on them.
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (!context || !source) return {};
        // Both parts must match exactly, mnemonic marks included: "Cu&t" under QLineEdit gives
        // "&Ausschneiden", while "Cut" finds nothing.
        for (const Text& text : kTexts)
            if (text.context == context && text.english == source)
                return QString::fromUtf8(text.german.data(), qsizetype(text.german.size()));
        // A null string means "not known here": Qt then asks the next translator and at last shows
        // the source text.
        return {};
    }
};

}  // namespace

// Needs the application object to exist already, as it becomes the parent of the translators and
// deletes them with itself; installTranslator takes no ownership.
void InstallGermanTexts() {
    auto* application = QCoreApplication::instance();
    // Installed later, Qt's own translations are asked first.
    QCoreApplication::installTranslator(new OwnGermanTexts(application));
    auto* qt = new QTranslator(application);
    // The file is asked for by its German name, not by the system's locale. If it cannot be
    // loaded, the table above answers alone.
    if (qt->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

}  // namespace vcl
