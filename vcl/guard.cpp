#include "vcl/guard.h"

#include <QCoreApplication>
#include <algorithm>
#include <exception>
#include <vector>

#include "vcl/application.h"

namespace vcl {

namespace {

// Reported and not yet done with: the first is being shown or about to be.
std::vector<std::string>& Waiting() {
    static std::vector<std::string> waiting;
    return waiting;
}

void ShowWaiting() {
    while (!Waiting().empty()) {
        Application->ShowException(Waiting().front());
        Waiting().erase(Waiting().begin());
    }
}

}  // namespace

void ReportError(const std::string& message) {
    std::vector<std::string>& waiting = Waiting();
    if (std::find(waiting.begin(), waiting.end(), message) != waiting.end()) return;
    waiting.push_back(message);
    if (waiting.size() > 1) return;  // the call already posted shows this one too
    if (!QCoreApplication::instance()) {
        ShowWaiting();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), ShowWaiting, Qt::QueuedConnection);
}

std::string CaughtErrorText() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unbekannter Fehler";
    }
}

}  // namespace vcl
