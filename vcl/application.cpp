#include "vcl/application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if PRIMZAHLSUCHE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "vcl/accessible.h"
#include "vcl/changes.h"
#include "vcl/click_focus.h"
#include "vcl/font.h"
#include "vcl/form.h"
#include "vcl/german.h"
#include "vcl/guard.h"
#include "vcl/handler.h"

namespace vcl {

namespace {

TApplication theApplication;

// Enter, Esc and Alt with a letter go to the form's buttons before any control sees them.
class DialogKeyFilter : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* receiver = qobject_cast<QWidget*>(watched);
        if (!receiver) return false;
        bool handled = false;
        // A key whose handling failed is used up.
        if (!Guarded([&] {
                auto* form = dynamic_cast<TForm*>(FormOf(receiver->window()));
                handled = form && form->DialogKey(static_cast<QKeyEvent&>(*event), receiver);
            }))
            return true;
        return handled;
    }

  private:
    static TComponent* FormOf(const QWidget* window) {
        for (TComponent* component : Application->Components()) {
            auto* form = dynamic_cast<TForm*>(component);
            if (form && form->Window() == window) return form;
        }
        return nullptr;
    }
};

// Qt cannot carry an error through its event loop: whatever still escapes
// an event ends that event and is reported.
class GuardedApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        const ClickFocusBlock keepFocus(receiver, event);
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            ReportError(CaughtErrorText());
            return false;
        }
    }
};

// Whether there is a display to try: on the desktops of X11 and Wayland one
// is named in the environment; elsewhere there always is one.
bool HasDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
#else
    return true;
#endif
}

// The program file, as the user would type it from here.
std::string ProgramPath() {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "primzahlsuche";
    const std::filesystem::path near = std::filesystem::proximate(file, error);
    if (error || near.empty() || *near.begin() == "..") return file.string();
    return near.has_parent_path() ? near.string() : "./" + near.string();
}

// The one line a failure to open the window shows, and the end of the program.
[[noreturn]] void CannotOpenTheWindow() {
    const char* display = std::getenv("DISPLAY");
    const std::string which =
        display && *display ? std::string(" (DISPLAY=") + display + ")" : std::string();
    const std::string program = ProgramPath();
    std::fprintf(stderr,
                 "%s: kein Bildschirm erreichbar, auf dem sich das Fenster öffnen ließe%s; "
                 "starten Sie es auf einer Arbeitsfläche, ohne Bildschirm mit: xvfb-run %s\n",
                 std::filesystem::path(program).filename().string().c_str(), which.c_str(),
                 program.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// Qt's messages while it connects to the display are held back: should it
// fail, the user reads one line of ours instead of Qt's abort.
std::vector<QString> heldBack;
QtMessageHandler qtsOwnHandler = nullptr;

void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) CannotOpenTheWindow();
    heldBack.push_back(qFormatLogMessage(type, context, message));
}

}  // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() : TComponent(nullptr) {
    SetName("Application");
    SetErrorBox([this](const std::string& message) { ShowException(message); });
}

TApplication::~TApplication() {
    // Qt's own globals may be gone by now; a program that ran has shut down already.
    if (qt_) static_cast<void>(qt_.release());
}

void TApplication::Shutdown() {
    DestroyComponents();
    FlushChanges();
    keyFilter_.reset();
    ForgetMadeFonts();
    qt_.reset();
}

void TApplication::Initialize() {
    if (QCoreApplication::instance()) {
        if (!keyFilter_) {
            keyFilter_ = std::make_unique<DialogKeyFilter>();
            QCoreApplication::instance()->installEventFilter(keyFilter_.get());
        }
        return;
    }
    if (!HasDisplay()) CannotOpenTheWindow();
    static int argc = 1;
    static char name[] = "primzahlsuche";
    static char* argv[] = {name, nullptr};
#if PRIMZAHLSUCHE_HAVE_FONTCONFIG
    // Reading the desktop's font configuration takes milliseconds of its own;
    // it overlaps the connection to the display instead of following it.
    std::thread fontConfiguration([] { FcInit(); });
#endif
    // The desktop entry that launches the program and groups its windows.
    QGuiApplication::setDesktopFileName(QStringLiteral(PRIMZAHLSUCHE_APP_ID));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    qtsOwnHandler = qInstallMessageHandler(HoldBack);
    qt_ = std::make_unique<GuardedApplication>(argc, argv);
    qInstallMessageHandler(qtsOwnHandler);
    for (const QString& message : std::exchange(heldBack, {}))
        std::fprintf(stderr, "%s\n", qPrintable(message));
#if PRIMZAHLSUCHE_HAVE_FONTCONFIG
    fontConfiguration.join();
#endif
    InstallGermanTexts();
    InstallAccessibility();
    QApplication::setQuitOnLastWindowClosed(false);
    Initialize();
}

TForm* TApplication::MainForm() const {
    for (TComponent* component : Components()) {
        if (auto* form = dynamic_cast<TForm*>(component)) return form;
    }
    return nullptr;
}

bool TApplication::LoadAndCreate(TForm& form, const FormDescription& description,
                                 const FormBinding& binding) {
    // A new main form starts a new run of the program, which ends when it closes.
    if (&form == MainForm()) terminated_ = false;
    form.OnWindowClosed = [this, &form] {
        if (&form == MainForm()) Terminate();
    };
    try {
        LoadForm(form, description, binding);
        if (form.OnCreate) form.OnCreate(&form);
        FlushChanges();
        return true;
    } catch (const std::exception& error) {
        ShowException(error.what());
    }
    createFailed_ = true;
    delete &form;
    return false;
}

int TApplication::Run() {
    TForm* main = MainForm();
    if (createFailed_ || !main) return 1;
    terminated_ = false;
    main->Show();
    QApplication::exec();
    Shutdown();
    return 0;
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::quit();
}

void TApplication::HandleEvent(const std::function<void()>& handler) {
    RunHandler(handler);
}

void TApplication::ShowException(const std::string& message) {
    if (OnException) {
        OnException(message);
        return;
    }
    if (!QCoreApplication::instance()) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(),
                          QString::fromStdString(message));
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents();
    FlushChanges();
}

}  // namespace vcl
