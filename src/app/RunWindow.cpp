// SPDX-License-Identifier: GPL-3.0-or-later
// The program's window run: the application, the real services (libcurl,
// the sound output, the dialogs) and the message loop.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/DemoRun.h"
#include "app/RunConfig.h"
#include "app/RunWindow.h"
#include "app/window/DesktopNotifier.h"
#include "app/window/MessageBoxErrorDisplay.h"
#include "app/window/QtFileDialogs.h"
#include "app/window/Tspotsieve.h"
#include "base/Clock.h"
#include "polling/SdlSoundOutput.h"
#include "radio/HamlibRig.h"
#include "sources/CurlHttpClient.h"

namespace spotsieve {

namespace {

// The last line of defence: an error that escapes while Qt delivers an event
// (every handler of the window already catches its own) is shown in the
// error display, and the message loop goes on.
class Application final : public QApplication {
 public:
  Application(int& argc, char** argv, ErrorDisplay& errors) : QApplication(argc, argv), m_errors(errors) {}

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      m_errors.showError(error.what());
    } catch (...) {
      m_errors.showError(std::string());
    }
    return false;
  }

 private:
  ErrorDisplay& m_errors;
};

// Konec ends the process at once, wherever in a handler it is reached; every
// file the program writes is closed by then.
[[noreturn]] void endProcess(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace

int runWindow(int argc, char* argv[], const CommandLine& options) {
  // Without a display Qt would abort with a long message of its own.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    std::cerr << "spotsieve: no display to open the window on; try spotsieve --headless\n";
    return 2;
  }
  DemoRun demo;
  std::optional<RunConfig> config = makeRunConfig(options, demo, std::cerr);
  if (!config) {
    return 2;
  }

  MessageBoxErrorDisplay errors;
  Application app(argc, argv, errors);
  QApplication::setApplicationName(QStringLiteral("Spotsieve"));

  CurlHttpClient http;
  CurlHttpClient secondSiteHttp;
  QtFileDialogs dialogs;
  SystemClock clock;
  // The sound output reports a missing audio device to the diagnostic log,
  // which lives in the window built next. It plays on the alerts' worker,
  // so the line goes to the GUI thread first.
  Tspotsieve* shown = nullptr;
  SdlSoundOutput sound([&shown](const std::string& line) {
    if (shown != nullptr) {
      shown->events().post([&shown, line] {
        if (shown != nullptr) {
          shown->diagnosticLog().WriteDiagnosticLine(line);
        }
      });
    }
  });
  DesktopNotifier notifier;
  Tspotsieve window(WindowServices{.http = http,
                                   .secondSiteHttp = &secondSiteHttp,
                                   .fileDialogs = dialogs,
                                   .errorDisplay = errors,
                                   .clock = clock,
                                   .sound = sound,
                                   .endProgram = endProcess,
                                   .config = std::move(*config),
                                   .notifier = &notifier,
                                   // The Sites dialog's tests fetch beside the cycle,
                                   // with a client of their own.
                                   .newHttpClient = [] { return std::make_unique<CurlHttpClient>(); },
                                   .newRig = makeHamlibRig});
  notifier.onActivated = [&window] { window.showFromTray(); };
  shown = &window;
  dialogs.setParentWindow(&window);
  errors.setParentWindow(&window);
  window.show();
  if (options.demo) {
    // A demo shows itself working: polling starts as soon as the window is up.
    QTimer::singleShot(0, &window,
                       [&window] { window.program().handle(ControlEvent::startovacitlacitkoClick); });
  }
  return QApplication::exec();
}

}  // namespace spotsieve
