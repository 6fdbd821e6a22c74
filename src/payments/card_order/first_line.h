#pragma once

// The card order that the first gift-card or certificate line goes onto.
// The line requests add to whatever card order this terminal holds, so when
// the create gives no card order the line must not be sent: it would land on
// a card order made before (or on none).

#include <QCoroTask>

#include <string>

namespace kelth {

class CardOrderService;

enum class FirstLineKind { GiftCard, Certificate };

// Creates the card order of `kind` for `staff` (a nick name); true when the
// server answered one, so the first line may follow.
QCoro::Task<bool> createCardOrderForFirstLine(CardOrderService& cards, FirstLineKind kind, std::string staff);

}  // namespace kelth
