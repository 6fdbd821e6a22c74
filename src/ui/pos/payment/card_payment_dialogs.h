#pragma once

// The card-order payment page's questions in the window: the number popup,
// the text-input and selection dialogs and the tip dialog on the page's
// dialogs, the alerts and busy overlay on the window's. Apart from the page
// because the number entry's types clash with the completion's enumerations.

#include <memory>

#include "ui/pos/payment/card_order/card_payment_page.h"

namespace kelth {

class BodyDialogs;
class Dialogs;
class StoreData;
class Translator;

// `host` must outlive the dialogs it opens (the page's scope); none: every
// question answers none.
std::shared_ptr<CardPaymentDialogs> makeBodyCardPaymentDialogs(BodyDialogs* host, std::shared_ptr<Dialogs> alerts,
                                                               std::shared_ptr<const StoreData> store,
                                                               std::shared_ptr<const Translator> translator);

}  // namespace kelth
