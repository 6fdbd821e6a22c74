/*
 * Describes a reward level as a flat set of grants plus a list of in-store benefits. A grant such
 * as discount is a bool switch with separate fields for its text and rate. Each of these is
 * optional by itself, so a switch may be true while its rate is absent, and a reader has to check
 * both.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

// One in-store benefit of a reward level.
struct InStoreBenefit {
  std::optional<std::string> id;
  std::optional<std::string> description;
  std::optional<std::int64_t> limit;

  KELTH_RECORD(InStoreBenefit, KF("id", id), KF("description", description), KF("limit", limit))
};

// A reward level and what it grants.
struct RewardLv {
  std::optional<std::string> id;
  std::optional<std::string> companyID;
  // The one member of RewardLv that is not optional: a level built without a name holds an empty
  // text, not an absent value.
  std::string name;
  std::optional<std::int64_t> minPoints;
  std::optional<std::string> color;
  // Has three states: true, false and not given. Testing the optional alone only tells whether a
  // value is there, so use value_or(false) to read it as a switch.
  std::optional<bool> discount;
  std::optional<std::string> discountDesc;
  std::optional<double> discountPerc;
  std::optional<bool> multiplyPoints;
  std::optional<std::string> pointMultiplierDesc;
  std::optional<double> pointMultiplier;
  // The birthday reward has further switches of its own for an item discount, an order discount
  // and points, each with its own rate.
  std::optional<bool> bdayReward;
  std::optional<std::string> bdayRewardDesc;
  std::optional<bool> bdayRewardItemDisc;
  std::optional<double> bdayRewardItemDiscPerc;
  std::optional<double> bdayRewardItemDiscMax;
  std::optional<std::int64_t> bdayRewardItemLimit;
  std::optional<bool> bdayRewardOrderDisc;
  std::optional<double> bdayRewardOrderDiscPerc;
  std::optional<double> bdayRewardOrderDiscMax;
  std::optional<bool> bdayRewardPoint;
  std::optional<double> bdayRewardPointMultiplier;
  // One letter apart from inStoreBenefits: this is the switch, the other is the list.
  std::optional<bool> inStoreBenefit;
  // No record type describes these items, so code that reads one must check its shape and keys
  // itself.
  std::optional<std::vector<Json>> bdayRewardDiscItems;  // kept exactly as received
  // An absent list and an empty list are different values; test the optional before looping over
  // it.
  std::optional<std::vector<InStoreBenefit>> inStoreBenefits;

  KELTH_RECORD(RewardLv, KF("id", id), KF("companyID", companyID), KF("name", name),
               KF("minPoints", minPoints), KF("color", color), KF("discount", discount),
               KF("discountDesc", discountDesc), KF("discountPerc", discountPerc),
               KF("multiplyPoints", multiplyPoints), KF("pointMultiplierDesc", pointMultiplierDesc),
               KF("pointMultiplier", pointMultiplier), KF("bdayReward", bdayReward),
               KF("bdayRewardDesc", bdayRewardDesc), KF("bdayRewardItemDisc", bdayRewardItemDisc),
               KF("bdayRewardItemDiscPerc", bdayRewardItemDiscPerc),
               KF("bdayRewardItemDiscMax", bdayRewardItemDiscMax),
               KF("bdayRewardItemLimit", bdayRewardItemLimit),
               KF("bdayRewardOrderDisc", bdayRewardOrderDisc),
               KF("bdayRewardOrderDiscPerc", bdayRewardOrderDiscPerc),
               KF("bdayRewardOrderDiscMax", bdayRewardOrderDiscMax),
               KF("bdayRewardPoint", bdayRewardPoint),
               KF("bdayRewardPointMultiplier", bdayRewardPointMultiplier),
               KF("inStoreBenefit", inStoreBenefit), KF("bdayRewardDiscItems", bdayRewardDiscItems),
               KF("inStoreBenefits", inStoreBenefits))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::InStoreBenefit)
