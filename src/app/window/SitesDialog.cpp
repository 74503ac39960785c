// SPDX-License-Identifier: GPL-3.0-or-later
// The Sites dialog: laid out here, its logic in the program core.
#include "app/window/SitesDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Program.h"
#include "app/window/WindowText.h"

namespace spotsieve {

namespace {

constexpr std::array<SiteRole, 3> kRoles = {SiteRole::kFirst, SiteRole::kSecond, SiteRole::kSecondStart};
constexpr std::array<MessageRow, 3> kLabelRows = {MessageRow::kFirstSiteLabel, MessageRow::kSecondSiteLabel,
                                                  MessageRow::kSecondStartLabel};
// The settings file's keys, so that the user finds them again there.
constexpr std::array<const char*, 3> kKeys = {"first", "second", "second_start"};
constexpr int kHostFieldWidth = 260;
constexpr int kResultWidth = 300;

}  // namespace

SitesDialog::SitesDialog(Program& program, QWidget* parent) : QDialog(parent), m_program(program) {
  setObjectName(QStringLiteral("SitesDialog"));
  const MessageTable& messages = program.messages();
  setWindowTitle(fromCp1250(messages.text(MessageRow::kSitesTitle)));
  auto* grid = new QGridLayout;
  const SiteHosts& hosts = program.hosts();
  for (std::size_t i = 0; i < kRoles.size(); ++i) {
    const SiteRole role = kRoles[i];
    Row& row = m_rows[i];
    auto* label = new QLabel(fromCp1250(messages.text(kLabelRows[i])) + QStringLiteral(" [") +
                             QString::fromLatin1(kKeys[i]) + QStringLiteral("]"));
    row.host = new QLineEdit;
    row.host->setObjectName(QStringLiteral("host_") + QString::fromLatin1(kKeys[i]));
    row.host->setMinimumWidth(kHostFieldWidth);
    // The built-in host shows as the field's hint: an empty field stands for it.
    row.host->setPlaceholderText(QString::fromStdString(std::string(builtInHost(role))));
    const std::string& host = hostOf(hosts, role);
    if (!isPlaceholderHost(host)) {
      row.host->setText(QString::fromStdString(host));
    }
    row.test = new QPushButton(fromCp1250(messages.text(MessageRow::kTestButton)));
    row.test->setObjectName(QStringLiteral("test_") + QString::fromLatin1(kKeys[i]));
    row.result = new QLabel;
    row.result->setObjectName(QStringLiteral("result_") + QString::fromLatin1(kKeys[i]));
    row.result->setTextFormat(Qt::PlainText);
    row.result->setMinimumWidth(kResultWidth);
    const int line = static_cast<int>(i);
    grid->addWidget(label, line, 0);
    grid->addWidget(row.host, line, 1);
    grid->addWidget(row.test, line, 2);
    grid->addWidget(row.result, line, 3);
    connect(row.test, &QPushButton::clicked, this, [this, role] { test(role); });
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &SitesDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &SitesDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
}

void SitesDialog::test(SiteRole role) {
  const Row& r = row(role);
  r.result->setText(fromCp1250(m_program.messages().text(MessageRow::kTesting)));
  // The answer comes later, from the tests' worker; the dialog may be gone.
  QPointer<QLabel> result = r.result;
  m_program.handle(SiteTestAsked{
      .role = role, .typed = r.host->text().toStdString(), .done = [result](const std::string& text) {
        if (result) {
          result->setText(fromCp1250(text));
        }
      }});
}

void SitesDialog::accept() {
  SiteHosts hosts;
  bool valid = true;
  for (const SiteRole role : kRoles) {
    const Row& r = row(role);
    const std::optional<std::string> host = Program::typedHost(role, r.host->text().toStdString());
    if (!host) {
      r.result->setText(fromCp1250(m_program.messages().text(MessageRow::kNotAHost)));
      valid = false;
      continue;
    }
    hostOf(hosts, role) = *host;
  }
  if (!valid) {
    return;  // the dialog stays open with the field to mend
  }
  // Closed first: a failed write is shown by the error display, and the
  // hosts are in force either way.
  QDialog::accept();
  m_program.handle(SitesApplied{hosts});
}

}  // namespace spotsieve
