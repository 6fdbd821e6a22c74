/*
 * Picks the create request by kind, anything but GiftCard counting as a certificate, and reduces
 * its answer to yes or no; an exception from it reaches the caller.
 */
#include "payments/card_order/first_line.h"

#include "payments/card_order/card_order_service.h"

namespace kelth {

QCoro::Task<bool> createCardOrderForFirstLine(CardOrderService& cards, FirstLineKind kind, std::string staff) {
  const CardOrderService::CardOrderPtr created = kind == FirstLineKind::GiftCard
                                                     ? co_await cards.createGiftCardOrder(std::move(staff))
                                                     : co_await cards.createCertificateOrder(std::move(staff));
  co_return created != nullptr;
}

}  // namespace kelth
