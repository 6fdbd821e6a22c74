#pragma once

// A floor plan view against the stand-ins: the local server with the sample
// store, the event channel attached to it, and the cloud on 127.0.0.1. The
// gate, the busy overlay and the body dialogs are scripted.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/event/udp_event_manager.h"
#include "core/translations.h"
#include "core/http_test_support.h"
#include "records/catalog/data.h"
#include "services/holders/holders.h"
#include "services/store/store_data.h"
#include "standin/cloud_standin.h"
#include "standin/event_packing.h"
#include "standin/event_standin.h"
#include "standin/sample_store_data.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_rights_gate.h"
#include "tests/core/event/event_test_support.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/floor_plan/floor_plan_controller.h"
#include "ui/pos/taking_order/taking_order_params.h"

namespace kelth::testing {

// Returns the key and drops the arguments, so tests compare keys such as "editFloor.duplicateName"
// and don't depend on any wording.
class EchoTranslator : public Translator {
 public:
  std::string tr(const std::string& key, const std::map<std::string, std::string>&) const override { return key; }
};

inline std::shared_ptr<const Data> sampleData() {
  return std::make_shared<const Data>(fromJson<Data>(standin::sampleStoreData()));
}

class FloorBed {
 public:
  FloorBed() : events(standin::randomEventKey()) {
    store->setCachedData(sampleData());
    events.attachTo(http.server);
    // Kept as a flag because a constructor can't use ASSERT; a test that relies on the cloud can
    // check it first.
    cloudListening = cloud.listen() != 0;
    inputs = {QStringLiteral("127.0.0.1"), http.server.port(), QStringLiteral("till-7"), QStringLiteral("c-1001"),
              QStringLiteral("b-2001")};
    manager = std::make_unique<UdpEventManager>([this] { return inputs; }, events.key(), timers);
  }

  // The channel open, so pushed events reach the handlers.
  void connectEvents() {
    ::kelth::testing::waitFor(manager->startWebSocket());
    ASSERT_TRUE(manager->isOpen());
    // The client's side can be open before the server has counted it, and an event pushed in
    // between could reach nobody.
    ASSERT_TRUE(waitUntil([&] { return events.clientCount() == 1; }));
  }
  void push(const char* kind) { events.pushEvent(kind, "c-1001", {}, ""); }

  FloorPlanDeps deps(const std::string& area = "dinein") {
    FloorPlanDeps d;
    d.areaType = area;
    d.env = http.env();
    d.store = store;
    d.storage = http.storage;
    d.holders = holders.get();
    d.events = manager.get();
    d.dialogs = dialogs;
    d.gate = &gate;
    d.translator = std::make_shared<EchoTranslator>();
    d.cloudHost = cloud.baseUrl().toStdString();
    // Records the parameters instead of opening a page.
    d.openOrder = [this](const TakingOrderParams& p) { opened.push_back(p); };
    return d;
  }
  // A view opened on the area, its first load answered.
  std::unique_ptr<FloorPlanController> open(const std::string& area = "dinein") {
    auto c = std::make_unique<FloorPlanController>(deps(area));
    c->setDialogHost(&bodies);
    c->open();
    EXPECT_TRUE(waitUntil([&] { return c->loadedSection() != nullptr; }));
    return c;
  }
  // Counts from the start of the bed, so a test that wants new loads compares with an earlier
  // count.
  std::size_t loadsOf(const std::string& path) const { return http.server.requestsTo("GET", path).size(); }

  HttpTestBed http;
  standin::EventStandin events;
  standin::CloudStandin cloud;
  bool cloudListening = false;
  EventChannelInputs inputs;
  FakeTimerSource timers;
  std::unique_ptr<UdpEventManager> manager;
  std::shared_ptr<StoreData> store = std::make_shared<StoreData>();
  // Built from http.storage and store, so it has to stay declared after both.
  std::unique_ptr<Holders> holders = std::make_unique<Holders>(HolderDeps{http.storage, store, {}, {}});
  std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
  ScriptedRightsGate gate;
  ScriptedBodyDialogs bodies;
  std::vector<TakingOrderParams> opened;
};

// A member the gate lets through.
inline Authorisation authorised() {
  Staff member;
  member.id = 7;
  member.firstName = "Mia";
  return Authorisation{true, member};
}

}  // namespace kelth::testing
