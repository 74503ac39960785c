// SPDX-License-Identifier: GPL-3.0-or-later
// The Sites dialog (File > Weby…): the three hosts of the settings file's
// [Sites], each with a Test that fetches its page now and says what came
// back. OK hands the hosts to the program, which applies and stores them.
#pragma once

#include <QDialog>
#include <array>

#include "sources/SiteHosts.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace spotsieve {

class Program;

class SitesDialog final : public QDialog {
  Q_OBJECT
 public:
  SitesDialog(Program& program, QWidget* parent);

  [[nodiscard]] QLineEdit* hostField(SiteRole role) const { return row(role).host; }
  [[nodiscard]] QPushButton* testButton(SiteRole role) const { return row(role).test; }
  [[nodiscard]] QLabel* resultLabel(SiteRole role) const { return row(role).result; }

  void accept() override;

 private:
  struct Row {
    QLineEdit* host = nullptr;
    QPushButton* test = nullptr;
    QLabel* result = nullptr;
  };
  [[nodiscard]] const Row& row(SiteRole role) const { return m_rows[static_cast<std::size_t>(role)]; }
  void test(SiteRole role);

  Program& m_program;
  std::array<Row, 3> m_rows;
};

}  // namespace spotsieve
