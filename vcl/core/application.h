// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "vcl/core/component.h"
#include "vcl/core/form_loader.h"

class QApplication;
class QObject;

namespace vcl {

class TForm;

// What a part of the layer above the core does once Qt has started and
// before the first form: it says so in its own file with an object of this
// kind (the screen readers' side installs its factory so), and the layer
// links that file whole.
struct AtQtStart {
    explicit AtQtStart(void (*start)());
};

// The program's application object: it starts Qt, creates the forms, runs the
// message loop until the main form closes, and shows any error that escapes a
// handler in its error box while the program goes on.
class TApplication : public TComponent {
  public:
    TApplication();
    ~TApplication() override;

    // Starts Qt. Without a display it says so in one line and ends the program.
    void Initialize();

    // Creates a form of class T from its window description and runs its
    // OnCreate; `reference` is set before OnCreate runs. An error on the way is
    // reported, the form is dropped, and Run then ends the program at once.
    template <class T>
    void CreateForm(T*& reference) {
        const auto& formClass = T::Class();
        T* form = new T(this);
        reference = form;
        if (!LoadAndCreate(*form, formClass.Description, formClass.Bind(*form)))
            reference = nullptr;
    }

    // Shows the main form and processes messages until it closes; the exit status.
    int Run();
    void Terminate();
    // Destroys the forms with everything they own, then Qt itself.
    void Shutdown();
    bool Terminated() const { return terminated_; }
    // The first form created that still exists.
    TForm* MainForm() const;

    // Runs an event handler: an error it raises is shown and ends only the
    // handler; what the handler changed is shown once the outermost one returns.
    void HandleEvent(const std::function<void()>& handler);
    void ShowException(const std::string& message);
    // Replaces the default error box, for example in tests.
    std::function<void(const std::string& message)> OnException;

    // Handles the messages waiting now, then flushes the changes.
    void ProcessMessages();

  private:
    bool LoadAndCreate(TForm& form, const FormDescription& description, const FormBinding& binding);

    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<QObject> keyFilter_;
    bool createFailed_ = false;
    bool terminated_ = false;
};

extern TApplication* Application;

}  // namespace vcl
