/*
 * Declares a customer profile with its phone numbers, addresses and reward membership. Customer is
 * the root: it holds phones and addresses through shared pointers and the membership by value. The
 * three types with a copyWith each have a nested Changes struct with one slot per member; a caller
 * fills the slots it needs and gets back a new object. Because copies share the phones and
 * addresses they point to, those are best replaced by changed copies of their own instead of being
 * edited in place.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"
#include "records/wire/reward_lv.h"

namespace kelth {

// One phone number of a customer.
struct PhoneNumber {
  std::optional<std::int64_t> id;
  std::optional<std::string> customerID;
  std::optional<std::string> companyID;
  std::optional<std::string> phone;  // stored without the input mask's separators
  // Kept apart from the phone, so code that shows or dials only the phone does not have to cut it
  // off.
  std::optional<std::string> extension;

  // The phone, then "x" and the extension when there is one ("5551234x12").
  std::string getFullPhoneNumber() const;

  // Each slot wraps the member's own type, optional included. The two layers keep "no change"
  // apart from "change to absent", which a single optional could not do.
  struct Changes {
    // The braces give each slot a default, so a caller sets only the members it wants to change.
    Change<std::optional<std::int64_t>> id{};
    Change<std::optional<std::string>> customerID{};
    Change<std::optional<std::string>> companyID{};
    Change<std::optional<std::string>> phone{};
    Change<std::optional<std::string>> extension{};
  };
  // Returns a newly allocated object on each call, even when no slot is set; the result is never
  // null.
  std::shared_ptr<PhoneNumber> copyWith(const Changes& changes) const;
  // An overload takes the place of a default argument: Changes has default member initializers,
  // and these cannot be used in a default argument while the enclosing class is still being
  // defined. A member function body is compiled after the class is complete, so Changes{} works
  // here.
  std::shared_ptr<PhoneNumber> copyWith() const { return copyWith(Changes{}); }

  KELTH_MUTABLE_RECORD(PhoneNumber, KF("id", id), KF("customerID", customerID),
                       KF("companyID", companyID), KF("phone", phone), KF("extension", extension))
};

// One address of a customer.
struct CustomerAddress {
  std::optional<std::int64_t> id;
  std::optional<std::string> customerID;
  std::optional<std::string> street;
  std::optional<std::string> city;
  std::optional<std::string> state;
  std::optional<std::string> postalCode;
  // Latitude and longitude are optional separately, so check both before using them as a point.
  std::optional<double> latitude;
  std::optional<double> longitude;
  // Comes first in the full address, ahead of the street, while address2 follows the street.
  std::optional<std::string> organization;
  std::optional<std::string> address2;
  std::optional<std::int64_t> index;  // position in the customer's list

  // "organization, street, address2, city, state postalCode"; the optional
  // organization and second line only when set, a missing part never "null".
  std::string getFullAddress() const;

  // Changing index alters only the stored number; it does not move the address within a customer's
  // list.
  struct Changes {
    Change<std::optional<std::int64_t>> id{};
    Change<std::optional<std::string>> customerID{};
    Change<std::optional<std::string>> street{};
    Change<std::optional<std::string>> city{};
    Change<std::optional<std::string>> state{};
    Change<std::optional<std::string>> postalCode{};
    Change<std::optional<double>> latitude{};
    Change<std::optional<double>> longitude{};
    Change<std::optional<std::string>> organization{};
    Change<std::optional<std::string>> address2{};
    Change<std::optional<std::int64_t>> index{};
  };
  std::shared_ptr<CustomerAddress> copyWith(const Changes& changes) const;
  // Gives a plain duplicate with its own identity, for the same reason and in the same way as the
  // phone's overload.
  std::shared_ptr<CustomerAddress> copyWith() const { return copyWith(Changes{}); }

  KELTH_MUTABLE_RECORD(CustomerAddress, KF("id", id), KF("customerID", customerID),
                       KF("street", street), KF("city", city), KF("state", state),
                       KF("postalCode", postalCode), KF("latitude", latitude),
                       KF("longitude", longitude), KF("organization", organization),
                       KF("address2", address2), KF("index", index))
};

// A customer's reward membership.
struct CustomerMembership {
  // A plain string, so a missing customer shows as empty text, while the other ids here can be
  // absent.
  std::string customerID;
  std::optional<std::string> referralID;
  // Held as raw Json, so its type has to be checked before it is read.
  Json referralReference;
  std::optional<std::string> companyID;
  std::optional<std::string> branchID;
  // Points are whole numbers and amounts are doubles. The current values and lifetimePoints start
  // at zero.
  std::int64_t points = 0;
  double prepaidAmt = 0.0;
  std::int64_t lifetimePoints = 0;
  // Can be absent although prepaidAmt cannot, so do not take absence for a lifetime total of zero.
  // The two gift card amounts are optional in the same way.
  std::optional<double> lifetimePrepaidAmt;
  std::optional<double> giftCardAmt;
  std::optional<double> lifetimeGiftCardAmt;
  std::optional<std::string> rewardLvId;
  std::optional<DateTime> createDate;
  Json lastPurchaseDate;  // kept as sent, not parsed
  // The level itself, held by value next to its id. Either can be present without the other, so a
  // set rewardLvId does not mean that this can be read.
  std::optional<RewardLv> rewardLv;

  // Uses the plain record macro, where the phone, address and customer use the mutable one.
  KELTH_RECORD(CustomerMembership, KF("customerID", customerID), KF("referralID", referralID),
               KF("referralReference", referralReference), KF("companyID", companyID),
               KF("branchID", branchID), KF("points", points), KF("prepaidAmt", prepaidAmt),
               KF("lifetimePoints", lifetimePoints), KF("lifetimePrepaidAmt", lifetimePrepaidAmt),
               KF("giftCardAmt", giftCardAmt), KF("lifetimeGiftCardAmt", lifetimeGiftCardAmt),
               KF("rewardLvId", rewardLvId), KF("createDate", createDate),
               KF("lastPurchaseDate", lastPurchaseDate), KF("rewardLv", rewardLv))
};

// A customer profile kept by the cloud; edited at the terminal only by copy-with.
struct Customer {
  // Customer ids are text, which is why customerID is text in the phone, address and membership
  // records, although phones and addresses have integer ids themselves.
  std::optional<std::string> id;
  std::optional<std::string> companyID;
  // Both names start empty instead of absent, so getFullName can test this one with empty() alone.
  std::string fName;
  std::string lName;
  std::optional<DateTime> birthday;
  std::optional<std::string> gender;
  std::optional<std::string> branchID;
  std::optional<std::string> email;
  std::optional<DateTime> createDate;
  std::optional<DateTime> firstVisit;
  std::optional<std::int64_t> visits;
  // The Json members of this record keep values without a fixed C++ type. Check what such a value
  // holds before converting it.
  Json notes;
  std::optional<bool> isDeleted;
  std::optional<std::int64_t> imageId;
  Json lastBranchId;
  std::optional<DateTime> lastActive;
  std::optional<std::string> vipCardID;
  std::optional<std::string> customerLoginId;
  // The key text given to KF uses this same spelling. When renaming the member, leave the string
  // as it is, or the record's key changes with it.
  std::optional<bool> emailMarketingSubcription;
  std::optional<bool> smsMarketingSubcription;
  std::optional<std::string> orderChannel;
  std::optional<double> spending;
  std::optional<std::int64_t> spendingCount;
  // The house account values are independent optional members. Nothing in this type derives one
  // from another, so changing the balance leaves the available credit and the total limit as they
  // were.
  std::optional<double> houseAccountAvailableCredit;
  std::optional<double> houseAccountCurrentBalance;
  std::optional<bool> isHouseAccount;
  std::optional<bool> usingHouseAccount;
  std::optional<std::string> houseAccountNumber;
  std::optional<double> houseAccountTotalCreditLimit;
  // An integer, not a DateTime like houseAccountCreateDate. The same goes for
  // houseAccountReportDate and for paymentDueDate and reportDate further down.
  std::optional<std::int64_t> houseAccountPaymentDueDate;
  std::optional<std::int64_t> houseAccountReportDate;
  std::optional<bool> houseAccountStatus;
  std::optional<DateTime> houseAccountCreateDate;
  std::optional<DateTime> houseAccountLastPurchaseDate;
  std::optional<double> houseAccountTotalConsumptions;
  std::optional<std::int64_t> houseAccountOverduePaymentCount;
  std::optional<std::int64_t> houseAccountTotalPurchaseCount;
  Json referralCode;
  std::optional<bool> isMember;
  // Separate from houseAccountTotalCreditLimit, with its own key; nothing here keeps the two
  // equal.
  std::optional<double> creditLimit;
  std::optional<std::int64_t> paymentDueDate;
  std::optional<std::int64_t> reportDate;
  Json groups;
  Json branch;
  Json lastBranch;
  // Can be empty but not absent, and its pointers can be null. The order has meaning, because
  // getDefaultPhoneNumber takes the first usable entry.
  std::vector<std::shared_ptr<PhoneNumber>> phoneNumbers;
  // Unlike phoneNumbers, this list can be absent, which is a different state from empty. Test the
  // optional before looping, then each pointer before following it.
  std::optional<std::vector<std::shared_ptr<CustomerAddress>>> addresses;
  Json image;
  // Absent and empty are distinct here too, and each entry is raw Json.
  std::optional<std::vector<Json>> groupOptions;
  Json customerLogin;
  Json invoices;
  std::optional<std::int64_t> syncMongoStatus;
  std::optional<CustomerMembership> customerMembership;

  // "first last" trimmed at both ends; "" whenever the first name is empty.
  std::string getFullName() const;
  // The first stored phone text that is not empty, as stored; "" when none.
  std::string getDefaultPhoneNumber() const;

  // Lists and nested records are shared with the copy; their container is not.
  struct Changes {
    // The slots follow the members of Customer one for one. Nothing ties a slot to copyWith
    // automatically: without its applyChange line, a value set here would be ignored.
    Change<std::optional<std::string>> id{};
    Change<std::optional<std::string>> companyID{};
    // Has no optional inside, unlike most slots, because the member is a plain string; pass "" to
    // clear a name.
    Change<std::string> fName{};
    Change<std::string> lName{};
    Change<std::optional<DateTime>> birthday{};
    Change<std::optional<std::string>> gender{};
    Change<std::optional<std::string>> branchID{};
    Change<std::optional<std::string>> email{};
    Change<std::optional<DateTime>> createDate{};
    Change<std::optional<DateTime>> firstVisit{};
    Change<std::optional<std::int64_t>> visits{};
    Change<Json> notes{};
    Change<std::optional<bool>> isDeleted{};
    Change<std::optional<std::int64_t>> imageId{};
    Change<Json> lastBranchId{};
    Change<std::optional<DateTime>> lastActive{};
    Change<std::optional<std::string>> vipCardID{};
    Change<std::optional<std::string>> customerLoginId{};
    Change<std::optional<bool>> emailMarketingSubcription{};
    Change<std::optional<bool>> smsMarketingSubcription{};
    Change<std::optional<std::string>> orderChannel{};
    Change<std::optional<double>> spending{};
    Change<std::optional<std::int64_t>> spendingCount{};
    Change<std::optional<double>> houseAccountAvailableCredit{};
    Change<std::optional<double>> houseAccountCurrentBalance{};
    Change<std::optional<bool>> isHouseAccount{};
    Change<std::optional<bool>> usingHouseAccount{};
    Change<std::optional<std::string>> houseAccountNumber{};
    Change<std::optional<double>> houseAccountTotalCreditLimit{};
    Change<std::optional<std::int64_t>> houseAccountPaymentDueDate{};
    Change<std::optional<std::int64_t>> houseAccountReportDate{};
    Change<std::optional<bool>> houseAccountStatus{};
    Change<std::optional<DateTime>> houseAccountCreateDate{};
    Change<std::optional<DateTime>> houseAccountLastPurchaseDate{};
    Change<std::optional<double>> houseAccountTotalConsumptions{};
    Change<std::optional<std::int64_t>> houseAccountOverduePaymentCount{};
    Change<std::optional<std::int64_t>> houseAccountTotalPurchaseCount{};
    Change<Json> referralCode{};
    Change<std::optional<bool>> isMember{};
    Change<std::optional<double>> creditLimit{};
    Change<std::optional<std::int64_t>> paymentDueDate{};
    Change<std::optional<std::int64_t>> reportDate{};
    Change<Json> groups{};
    Change<Json> branch{};
    Change<Json> lastBranch{};
    // Takes a complete new list, with no way to add or alter a single phone. To add one, copy the
    // current vector, append to it and pass the result; a vector with only the new phone would
    // drop the others.
    Change<std::vector<std::shared_ptr<PhoneNumber>>> phoneNumbers{};
    // The value passed can be an absent list, an empty list or a filled one, and these give three
    // different results in the copy.
    Change<std::optional<std::vector<std::shared_ptr<CustomerAddress>>>> addresses{};
    Change<Json> image{};
    Change<std::optional<std::vector<Json>>> groupOptions{};
    Change<Json> customerLogin{};
    Change<Json> invoices{};
    Change<std::optional<std::int64_t>> syncMongoStatus{};
    // Replaces the membership as a whole. To raise points from 40 to 50, copy the current
    // membership, set points to 50 and pass that; a membership built from scratch would reset
    // prepaidAmt to 0.0.
    Change<std::optional<CustomerMembership>> customerMembership{};
  };
  std::shared_ptr<Customer> copyWith(const Changes& changes) const;
  // Duplicates the customer but not the phones and addresses, which both objects then point to.
  std::shared_ptr<Customer> copyWith() const { return copyWith(Changes{}); }

  // Each KF entry pairs a key text with a member, so a new member needs an entry here as well as
  // its declaration. The entries for vipCardID and houseAccountNumber carry an extra kSecretLast4
  // argument; keep it when moving or renaming them.
  KELTH_MUTABLE_RECORD(Customer, KF("id", id), KF("companyID", companyID), KF("fName", fName),
                       KF("lName", lName), KF("birthday", birthday), KF("gender", gender),
                       KF("branchID", branchID), KF("email", email), KF("createDate", createDate),
                       KF("firstVisit", firstVisit), KF("visits", visits), KF("notes", notes),
                       KF("isDeleted", isDeleted), KF("imageId", imageId),
                       KF("lastBranchId", lastBranchId), KF("lastActive", lastActive),
                       KF("vipCardID", vipCardID, kSecretLast4), KF("customerLoginId", customerLoginId),
                       KF("emailMarketingSubcription", emailMarketingSubcription),
                       KF("smsMarketingSubcription", smsMarketingSubcription),
                       KF("orderChannel", orderChannel), KF("spending", spending),
                       KF("spendingCount", spendingCount),
                       KF("houseAccountAvailableCredit", houseAccountAvailableCredit),
                       KF("houseAccountCurrentBalance", houseAccountCurrentBalance),
                       KF("isHouseAccount", isHouseAccount),
                       KF("usingHouseAccount", usingHouseAccount),
                       KF("houseAccountNumber", houseAccountNumber, kSecretLast4),
                       KF("houseAccountTotalCreditLimit", houseAccountTotalCreditLimit),
                       KF("houseAccountPaymentDueDate", houseAccountPaymentDueDate),
                       KF("houseAccountReportDate", houseAccountReportDate),
                       KF("houseAccountStatus", houseAccountStatus),
                       KF("houseAccountCreateDate", houseAccountCreateDate),
                       KF("houseAccountLastPurchaseDate", houseAccountLastPurchaseDate),
                       KF("houseAccountTotalConsumptions", houseAccountTotalConsumptions),
                       KF("houseAccountOverduePaymentCount", houseAccountOverduePaymentCount),
                       KF("houseAccountTotalPurchaseCount", houseAccountTotalPurchaseCount),
                       KF("referralCode", referralCode), KF("isMember", isMember),
                       KF("creditLimit", creditLimit), KF("paymentDueDate", paymentDueDate),
                       KF("reportDate", reportDate), KF("groups", groups), KF("branch", branch),
                       KF("lastBranch", lastBranch), KF("phoneNumbers", phoneNumbers),
                       KF("addresses", addresses), KF("image", image),
                       KF("groupOptions", groupOptions), KF("customerLogin", customerLogin),
                       KF("invoices", invoices), KF("syncMongoStatus", syncMongoStatus),
                       KF("customerMembership", customerMembership))
};

}  // namespace kelth
