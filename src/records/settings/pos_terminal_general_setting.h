/*
 * Describes the general terminal settings as one record made of six smaller ones, which hold
 * names, menu display, order display, notifications, the page after an order, and logout. The
 * parts are values, so copying the outer record copies them all, and an edit goes from the inside
 * out: copyWith on the part, then copyWith on the whole. Default-built parts already carry usable
 * starting values through their initialisers.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// Store and terminal names, and the key of the map web services.
struct PosTerminalGeneralSettingGeneral {
  // Has no none state, unlike the terminal name and the key below.
  std::string branchName;
  std::optional<std::string> terminalName;
  std::optional<std::string> googleAPIKey;

  // One Change for each member above; a member without one could not be altered through copyWith.
  struct Changes {
    Change<std::string> branchName{};
    Change<std::optional<std::string>> terminalName{};
    Change<std::optional<std::string>> googleAPIKey{};
  };
  PosTerminalGeneralSettingGeneral copyWith(const Changes& changes) const;
  PosTerminalGeneralSettingGeneral copyWith() const { return *this; }

  // The marks differ by entry: branchName is kRequired and googleAPIKey is kSecret, while
  // terminalName has neither.
  KELTH_RECORD(PosTerminalGeneralSettingGeneral, KF("branchName", branchName, kRequired),
               KF("terminalName", terminalName), KF("googleAPIKey", googleAPIKey, kSecret))
};

// What the menu buttons show.
struct PosTerminalGeneralSettingMenu {
  // The three menu switches start on, so they must be turned off explicitly, in contrast to the
  // order switches below, which start off.
  bool showCategoryIcons = true;
  bool showItemImages = true;
  bool showItemPrices = true;

  // The changes are independent, so a caller can name one switch and leave the other two at their
  // empty defaults.
  struct Changes {
    Change<bool> showCategoryIcons{};
    Change<bool> showItemImages{};
    Change<bool> showItemPrices{};
  };
  PosTerminalGeneralSettingMenu copyWith(const Changes& changes) const;
  PosTerminalGeneralSettingMenu copyWith() const { return *this; }

  KELTH_RECORD(PosTerminalGeneralSettingMenu, KF("showCategoryIcons", showCategoryIcons),
               KF("showItemImages", showItemImages), KF("showItemPrices", showItemPrices))
};

// Display options for orders; both start off.
struct PosTerminalGeneralSettingOrder {
  bool showSendTime = false;
  bool showCombinedSplits = false;

  struct Changes {
    Change<bool> showSendTime{};
    Change<bool> showCombinedSplits{};
  };
  PosTerminalGeneralSettingOrder copyWith(const Changes& changes) const;
  PosTerminalGeneralSettingOrder copyWith() const { return *this; }

  KELTH_RECORD(PosTerminalGeneralSettingOrder, KF("showSendTime", showSendTime),
               KF("showCombinedSplits", showCombinedSplits))
};

// A default-built part has the sound on and a play count of 3.
struct PosTerminalGeneralSettingNotification {
  bool notificationSound = true;
  // A signed number with no range check here, so code that uses it must be ready for 0 or a
  // negative count.
  std::int64_t notificationPlayCount = 3;

  struct Changes {
    Change<bool> notificationSound{};
    Change<std::int64_t> notificationPlayCount{};
  };
  PosTerminalGeneralSettingNotification copyWith(const Changes& changes) const;
  PosTerminalGeneralSettingNotification copyWith() const { return *this; }

  KELTH_RECORD(PosTerminalGeneralSettingNotification, KF("notificationSound", notificationSound),
               KF("notificationPlayCount", notificationPlayCount))
};

// Holds the destination as text rather than an enum, so code that reads it must compare exact
// strings and handle one it does not know.
struct PosTerminalGeneralSettingOther {
  // "New Order", "Home" or "Previous Page"; any other text is kept as it is.
  std::string destinationAfterOrder = "New Order";

  struct Changes {
    Change<std::string> destinationAfterOrder{};
  };
  PosTerminalGeneralSettingOther copyWith(const Changes& changes) const;
  PosTerminalGeneralSettingOther copyWith() const { return *this; }

  KELTH_RECORD(PosTerminalGeneralSettingOther, KF("destinationAfterOrder", destinationAfterOrder))
};

// A part of its own for a single switch, which gives it a separate "home" key in the settings
// tree.
struct PosTerminalGeneralSettingHome {
  bool autoLogout = false;

  struct Changes {
    Change<bool> autoLogout{};
  };
  PosTerminalGeneralSettingHome copyWith(const Changes& changes) const;
  PosTerminalGeneralSettingHome copyWith() const { return *this; }

  KELTH_RECORD(PosTerminalGeneralSettingHome, KF("autoLogout", autoLogout))
};

// The general part of the terminal settings tree.
struct PosTerminalGeneralSetting {
  // The parts are held by value and are always present; there is no none state to test for.
  PosTerminalGeneralSettingGeneral general;
  PosTerminalGeneralSettingMenu menu;
  PosTerminalGeneralSettingOrder order;
  PosTerminalGeneralSettingNotification notification;
  PosTerminalGeneralSettingOther other;
  PosTerminalGeneralSettingHome home;

  // Each entry carries a complete part. Start from the current part when building it, as members
  // left at their defaults would replace the stored values.
  struct Changes {
    Change<PosTerminalGeneralSettingGeneral> general{};
    Change<PosTerminalGeneralSettingMenu> menu{};
    Change<PosTerminalGeneralSettingOrder> order{};
    Change<PosTerminalGeneralSettingNotification> notification{};
    Change<PosTerminalGeneralSettingOther> other{};
    Change<PosTerminalGeneralSettingHome> home{};
  };
  PosTerminalGeneralSetting copyWith(const Changes& changes) const;
  PosTerminalGeneralSetting copyWith() const { return *this; }

  // Only general is marked kRequired, and it is also the one part with a kRequired entry of its
  // own, branchName. The nested keys are short names such as "menu", not the type names.
  KELTH_RECORD(PosTerminalGeneralSetting, KF("general", general, kRequired), KF("menu", menu),
               KF("order", order), KF("notification", notification), KF("other", other),
               KF("home", home))
};

}  // namespace kelth
