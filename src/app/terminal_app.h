#pragma once

// Process entry: the main window without arguments, the customer-display
// window with [window id, JSON text], the presentation display walked through
// a file's steps with [--presentation-display, walk.json] (the demo's), and
// with [--set-access-code, gate] the setup step of that settings gate's
// access code (read from standard input).
//
// Environment:
//   KELTH_SETTINGS_FILE      the settings store file (default: per user)
//   KELTH_HANDHELD_TERMINAL  "1"/"0": stores the installation setting that
//                            makes a staff build run the handheld front end
//   KELTH_SUPPORT_PHONE      stores the installation's support telephone
//                            number (help page, display footers)
//   KELTH_HELP_CENTRE_URL, KELTH_BACKOFFICE_WEB_URL
//                            the help centre's and the web back office's site
//                            instead of the build's (https, or http to a
//                            loopback host)
//   KELTH_SELF_TEST          "1": print what was shown as one JSON line
//                            ("self-test: {...}") and quit with code 0

#include <QString>

namespace kelth {

class WebPageHost;

// `web`: the web view of the staff POS's web pages; none: they stay empty.
int runTerminal(int argc, char** argv, WebPageHost* web = nullptr);

// The application version, kept by the main window's start.
const QString& appVersion();

}  // namespace kelth
