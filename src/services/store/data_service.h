#pragma once

// Loads the store data from the local server, keeps it in the window's
// StoreData, re-stores the chosen branch from it and builds the menu tables.
// The reply is read and tabulated on a worker thread (a large store takes
// longer than a frame); the records it builds are handed over whole and
// published on the caller's thread, so of two overlapping loads the one
// started last wins.

#include <QCoroTask>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/http/http_environment.h"
#include "records/catalog/data.h"
#include "records/catalog/menu_tables.h"
#include "services/store/store_data.h"

namespace kelth {

// A store data set that breaks what the menu tables rely on.
class MenuDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataService {
 public:
  static constexpr const char* kLoadFailed = "Get Data From Pos Failed - branchId: ";

  struct Hooks {
    // The developer log; qInfo when not given.
    std::function<void(const std::string&)> developerLog;
    // Drops the logo the handheld receipt renderer keeps, so it loads again.
    std::function<void()> clearReceiptLogo;
  };

  DataService(HttpEnvironmentPtr env, std::shared_ptr<StoreData> store, Hooks hooks = {});

  // Fetches the stored branch's store data: replaces cachedData, stores the
  // branch of the stored branchId from it and publishes new menu tables. Any
  // failure answers false with the log line; what was done stays done. No
  // stored branch (or one without id): false, nothing sent.
  QCoro::Task<bool> getDataFromPos();

  // Links and sorts the records of `data` in place, builds every table and
  // publishes them together. Throws MenuDataError (tables unchanged) when the
  // data breaks what the tables rely on.
  bool saveMenu(const DataPtr& data);

  // The tables of `data`, nothing published; links and sorts in place.
  // Records the load leaves out (a special-request group or prefix without
  // its flag, a combo part leading back to its own item) add a line to
  // `notes` for the developer log. Touches nothing but `data`: safe on any
  // thread that owns it.
  static std::shared_ptr<MenuTables> buildMenuTables(const DataPtr& data, std::vector<std::string>* notes = nullptr);

  // Asks the server to rebuild its cached store data; true on status 200.
  QCoro::Task<bool> reloadData();
  // The same request; the status the server answered.
  QCoro::Task<int> reloadDataStatus();

 private:
  HttpEnvironmentPtr m_env;
  std::shared_ptr<StoreData> m_store;
  Hooks m_hooks;
};

}  // namespace kelth
