// SPDX-License-Identifier: GPL-3.0-or-later
// Hamlib's calls, each turned into an error text.
#include "radio/HamlibRig.h"

#include <hamlib/rig.h>

#include <cmath>
#include <utility>

namespace spotsieve {

namespace {

constexpr double kHzPerKhz = 1000.0;

// rigerror() adds Hamlib's last debug lines; the plain text is enough.
std::string hamlibError(int code) {
  // Trailing newlines and spaces are cut so that the text can sit inside a longer sentence.
  std::string text = rigerror2(code);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

bool setConf(RIG* rig, const char* name, const std::string& value) {
  // A model without a setting of that name gives RIG_CONF_END, which counts as a failure rather
  // than being passed on to rig_set_conf.
  const token_t token = rig_token_lookup(rig, name);
  return token != RIG_CONF_END && rig_set_conf(rig, token, value.c_str()) == RIG_OK;
}

}  // namespace

std::unique_ptr<Rig> makeHamlibRig(const RigAddress& address) {
  return std::make_unique<HamlibRig>(address);
}

void silenceHamlib() {
  rig_set_debug(RIG_DEBUG_NONE);
}

HamlibRig::HamlibRig(RigAddress address) : m_address(std::move(address)) {
  silenceHamlib();
}

HamlibRig::~HamlibRig() {
  close();
}

std::string HamlibRig::configure() {
  // Each open starts from a fresh rig_init. When it gives null, the close() in open() returns at
  // once.
  m_rig = rig_init(m_address.model);
  if (m_rig == nullptr) {
    return "Hamlib knows no rig model " + std::to_string(m_address.model);
  }
  // The first setting that fails stops the rest, and the message names the port whichever setting
  // it was.
  if (!setConf(m_rig, "rig_pathname", m_address.port) ||
      !setConf(m_rig, "timeout", std::to_string(kRigTimeoutMs)) ||
      !setConf(m_rig, "retry", std::to_string(kRigRetries))) {
    return "the radio's port " + m_address.port + " cannot be set";
  }
  return {};
}

std::string HamlibRig::open() {
  // A second open while the rig is open neither configures it again nor reopens it.
  if (m_open) {
    return {};
  }
  silenceHamlib();
  std::string error = configure();
  if (error.empty()) {
    const int code = rig_open(m_rig);
    if (code == RIG_OK) {
      m_open = true;
      return {};
    }
    error = "cannot open the radio at " + m_address.port + ": " + hamlibError(code);
  }
  // Any failure frees the configured rig, so the next open goes through rig_init again. m_open is
  // still false here, so only rig_cleanup runs.
  close();
  return error;
}

std::string HamlibRig::tune(const TuneRequest& request) {
  if (!m_open) {
    return "the radio is not open";
  }
  // llround rounds to the nearest hertz: 3573.0004 kHz gives 3573000 Hz.
  const auto hertz = static_cast<freq_t>(std::llround(request.frequencyKhz * kHzPerKhz));
  if (const int code = rig_set_freq(m_rig, RIG_VFO_CURR, hertz); code != RIG_OK) {
    return "the radio refused the frequency: " + hamlibError(code);
  }
  // The frequency is set before the mode, so a bad mode still leaves the radio on the new
  // frequency.
  if (request.mode.empty()) {
    return {};
  }
  const rmode_t mode = rig_parse_mode(request.mode.c_str());
  if (mode == RIG_MODE_NONE) {
    return "Hamlib knows no mode " + request.mode;
  }
  // RIG_PASSBAND_NORMAL leaves the width to the rig's normal passband for that mode.
  if (const int code = rig_set_mode(m_rig, RIG_VFO_CURR, mode, RIG_PASSBAND_NORMAL); code != RIG_OK) {
    return "the radio refused the mode " + request.mode + ": " + hamlibError(code);
  }
  return {};
}

void HamlibRig::close() {
  if (m_rig == nullptr) {
    return;
  }
  if (m_open) {
    rig_close(m_rig);
    m_open = false;
  }
  rig_cleanup(m_rig);
  // Clearing the pointer makes a later close, such as the destructor's after an explicit close, do
  // nothing.
  m_rig = nullptr;
}

}  // namespace spotsieve
