// SPDX-License-Identifier: GPL-3.0-or-later
// The program core as a window-less front end runs it, on real parts: the
// libcurl client against a local server that plays both sites, the club's
// member file in a fresh folder, control values without a window and a view
// that only keeps the lists. The services that would sound, show dialogs or
// tick are quiet ones that keep nothing, so that whatever the process holds
// after many cycles is the program's.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SpotStream.h"
#include "app/ControlModel.h"
#include "app/ListKeepingView.h"
#include "app/Program.h"
#include "base/Clock.h"
#include "base/ErrorDisplay.h"
#include "base/EventLoop.h"
#include "base/FileDialogs.h"
#include "base/SoundOutput.h"
#include "base/Timer.h"
#include "fakes/ProgramProbe.h"
#include "fakes/SpotSite.h"
#include "fakes/TempDir.h"
#include "sources/CurlHttpClient.h"

namespace spotsieve::bench {

// Sound that returns at once, as if every tone and image had no length.
class QuietSound final : public SoundOutput {
 public:
  void beep(int, int) override {}
  void play(std::span<const std::uint8_t>) override {}
};

// A timer that only holds its interval: the rig fires the cycle itself.
class HeldTimer final : public Timer {
 public:
  void setInterval(int milliseconds) override { m_interval = milliseconds; }
  [[nodiscard]] int interval() const override { return m_interval; }

 private:
  int m_interval = 0;
};

// The libcurl client with the wall time spent inside it summed, so that a
// cycle's time can be split into the transfers and the program's own work.
class TimedHttpClient final : public HttpClient {
 public:
  explicit TimedHttpClient(HttpClient& client) : m_client(client) {}

  // Runs a call of the client, adding its wall time to seconds.
  template <class Call>
  auto timed(Call&& call) {
    const auto start = std::chrono::steady_clock::now();
    struct Add {
      double& total;
      std::chrono::steady_clock::time_point start;
      ~Add() { total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    } add{seconds, start};
    return call();
  }

  [[nodiscard]] bool attemptConnect() override {
    return timed([&] { return m_client.attemptConnect(); });
  }
  [[nodiscard]] bool open(std::string_view userAgent) override {
    return timed([&] { return m_client.open(userAgent); });
  }
  void setRequestHeaders(std::vector<std::string> lines) override {
    timed([&] { m_client.setRequestHeaders(std::move(lines)); });
  }
  [[nodiscard]] bool openUrl(const std::string& url) override {
    return timed([&] { return m_client.openUrl(url); });
  }
  [[nodiscard]] std::string responseHeader(std::string_view name) const override {
    return m_client.responseHeader(name);
  }
  [[nodiscard]] std::size_t bytesReceived() const override { return m_client.bytesReceived(); }
  [[nodiscard]] bool connectionReused() const override { return m_client.connectionReused(); }
  [[nodiscard]] bool queryStatusCode(long& status) override {
    return timed([&] { return m_client.queryStatusCode(status); });
  }
  [[nodiscard]] bool queryContentLength(long& length) override {
    return timed([&] { return m_client.queryContentLength(length); });
  }
  [[nodiscard]] bool read(char* buffer, std::size_t capacity, std::size_t& received) override {
    return timed([&] { return m_client.read(buffer, capacity, received); });
  }
  [[nodiscard]] unsigned long lastError() const override { return m_client.lastError(); }
  [[nodiscard]] bool lastResponseInfo(std::string& text) override {
    return timed([&] { return m_client.lastResponseInfo(text); });
  }
  void closeRequest() override {
    timed([&] { m_client.closeRequest(); });
  }
  void closeRoot() override {
    timed([&] { m_client.closeRoot(); });
  }

  double seconds = 0;  // wall time inside the client so far

 private:
  HttpClient& m_client;
};

// Every dialog is cancelled.
class CancelledDialogs final : public FileDialogs {
 public:
  std::optional<std::string> openFile(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> saveFile(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
};

// Counts the errors that escaped a handler (there should be none).
class CountedErrors final : public ErrorDisplay {
 public:
  void showError(const std::string&) override { ++count; }
  int count = 0;
};

class CoreRig {
 public:
  // relaySettings: a settings file whose [Relay] alone the program reads
  // (as a demo run does); empty: none, the relay stays off.
  explicit CoreRig(std::string relaySettings = {}) : relaySettingsPath(std::move(relaySettings)) {
    controls.onEvent = [this](ControlEvent event) { program.handle(event); };
    program.addCycleListener([this](const CycleReport& report) {
      ++cycles;
      wholeCycles +=
          report.first.fetched && report.second.fetched && report.first.scanned && report.second.scanned ? 1
                                                                                                         : 0;
      newHits += report.first.newCount + report.second.newCount;
    });
  }

  // Serves both sites' pages as they stand at a cycle of the stream.
  void serveCycle(int cycle) {
    site.serve(kFirstSitePath, firstSitePageAt(cycle));
    site.serve(kSecondSitePath, secondSitePageAt(cycle));
  }
  // Start-up and the Start button, which runs the first cycle on the pages
  // of cycle 0.
  void start() {
    serveCycle(0);
    program.handle(ControlEvent::FormCreate);
    program.handle(ControlEvent::startovacitlacitkoClick);
    finishCycle();
  }
  void cycle() {
    program.handle(ControlEvent::kuk);
    finishCycle();
  }
  // The loop runs until the cycle's downloads (on their worker, as in the
  // program) have come back and its tail has run.
  void finishCycle() {
    while (program.cycle().running()) {
      loop.runOnce(std::chrono::seconds(1));
    }
  }

  test::TempDir dir;
  EventLoop loop;
  test::SpotSite site;
  CurlGlobal curl;
  CurlHttpClient curlHttp;
  TimedHttpClient http{curlHttp};
  // The second site's own client, as the program has.
  CurlHttpClient secondCurlHttp;
  TimedHttpClient secondHttp{secondCurlHttp};
  CancelledDialogs dialogs;
  CountedErrors errors;
  SystemClock clock;
  QuietSound sound;
  HeldTimer timer1;
  HeldTimer timer2;
  ListKeepingView view;
  // The layout's start values (beep and WAV off, both sites, alerts for new
  // spots only) with the club's member file.
  ControlModel controls{FormValues{.eddig = dir.write("dig.dip", memberFileText())}};
  std::string relaySettingsPath;
  Program program{programServices(RunConfig{.hosts = {site.host(), site.host(), site.host()},
                                            .relaySettingsPath = relaySettingsPath,
                                            .diagnosticLogPath = dir.file("diagnostika.txt")},
                                  ProgramParts{.http = http,
                                               .secondSiteHttp = &secondHttp,
                                               .fileDialogs = dialogs,
                                               .errorDisplay = errors,
                                               .clock = clock,
                                               .sound = sound,
                                               .events = loop,
                                               .timer1 = timer1,
                                               .timer2 = timer2,
                                               .view = view,
                                               .controls = controls})};

  // What the cycles came to: how many ran, how many fetched and scanned both
  // pages whole, and the new hits of both sites.
  int cycles = 0;
  int wholeCycles = 0;
  long newHits = 0;
};

}  // namespace spotsieve::bench
