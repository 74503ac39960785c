// SPDX-License-Identifier: GPL-3.0-or-later
// File dialogs that answer from a script: each call takes the next answer
// (a chosen path, a cancel, or an error thrown) and is recorded.
#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/FileDialogs.h"

namespace spotsieve::test {

class ScriptedFileDialogs : public FileDialogs {
 public:
  struct Call {
    std::string kind;  // "open" or "save"
    std::string fileName;
    std::string filter;
    std::string title;
  };

  void choose(std::string path) { m_answers.push_back({Answer::Choose, std::move(path)}); }
  void cancel() { m_answers.push_back({Answer::Cancel, {}}); }
  void fail(std::string message) { m_answers.push_back({Answer::Throw, std::move(message)}); }

  std::optional<std::string> openFile(const std::string& fileName, const std::string& filter,
                                      const std::string& title) override {
    return answer("open", fileName, filter, title);
  }
  std::optional<std::string> saveFile(const std::string& fileName, const std::string& filter,
                                      const std::string& title) override {
    return answer("save", fileName, filter, title);
  }

  std::vector<Call> calls;
  // Calls made when no answer was left (each then cancels).
  int unscripted = 0;

 private:
  struct Answer {
    enum Kind { Choose, Cancel, Throw } kind;
    std::string text;
  };

  std::optional<std::string> answer(const char* kind, const std::string& fileName, const std::string& filter,
                                    const std::string& title) {
    calls.push_back({kind, fileName, filter, title});
    if (m_answers.empty()) {
      ++unscripted;
      return std::nullopt;
    }
    const Answer next = m_answers.front();
    m_answers.pop_front();
    switch (next.kind) {
      case Answer::Choose:
        return next.text;
      case Answer::Throw:
        throw std::runtime_error(next.text);
      case Answer::Cancel:
        break;
    }
    return std::nullopt;
  }

  std::deque<Answer> m_answers;
};

}  // namespace spotsieve::test
