// Apart: it reads core/constants/enums.h, whose names clash with the UI's.
#include "core/constants/enums.h"
#include "ui/controls/body_dialogs.h"
#include "ui/pos/card_order/gift_card_deps.h"

namespace kelth {

QCoro::Task<GiftCardPreviewChoice> askGiftCardPreview(BodyDialogs& host, CardOrderPreviewDeps deps, CardOrder order) {
  const std::optional<OrderPreviewDialogSelection> answer =
      co_await showCardOrderPreview(host, std::move(deps), std::move(order), true);
  if (!answer) co_return GiftCardPreviewChoice::None;
  co_return *answer == OrderPreviewDialogSelection::VOID ? GiftCardPreviewChoice::Void : GiftCardPreviewChoice::TipAdjust;
}

}  // namespace kelth
